#include "max_spacing_run.h"

#include "engine_job_runner.h"
#include "engine_pool.h"
#include "uwlr.h"

namespace lumivia {

std::vector<LuminaireToSearch> SelectedLuminaires(AppState& state, const Desktop& desktop)
{
    ShellState& shell = state.Shell;
    const LuminaireState& lum = state.Luminaire;
    const auto uwlrOf = [&](const QString& path) {
        return ComputeUwlr(desktop, shell, shell.UwlrFilePrefix, path, lum.UpcastAngle).value_or(0.0f);
    };
    std::vector<LuminaireToSearch> luminaires;
    const MultiFileState& multi = state.MultiFile;
    if (multi.MultiFileMode != 0) {
        for (int i = 1; i <= multi.MultiFileCount && i < static_cast<int>(multi.MultiFileNames.size()); ++i) {
            const QString path = multi.MultiFileFolder + multi.MultiFileNames[static_cast<std::size_t>(i)];
            luminaires.push_back({path, path, lum.ITableLumNumber, uwlrOf(PathInAppFolder(shell.AppPath, path))});
        }
        return luminaires;
    }
    const QString path = PathInAppFolder(shell.AppPath, lum.CurrentITable);
    luminaires.push_back({lum.CurrentITable, path, lum.ITableLumNumber,
                          shell.CountryMode == 1 ? lum.UwlrPercent : uwlrOf(path)});
    return luminaires;
}

MaxSpacingOutcome RunMaxSpacingSearch(const AppState& state, const std::vector<LuminaireToSearch>& luminaires,
                                      int parallel, const std::function<bool()>& cancelled,
                                      const std::function<void(int, int)>& progress, int timeLimitMs)
{
    MaxSpacingOutcome outcome;
    outcome.Range = JobSearchRange(state.Job);
    if (state.Job.JobCategory < 1 || state.Job.JobCategory > 5) {
        outcome.Problem = QStringLiteral("the saved job has no lighting category V1-V5");
        return outcome;
    }
    std::vector<SearchTask> tasks;
    int most = 0;
    for (const LuminaireToSearch& lum : luminaires) {
        SearchTask task{JobSpacings(state, lum.Path, lum.LumNumber, lum.Uwlr), SpacingSearch(outcome.Range)};
        if (!task.Spacings.Problem().isEmpty()) {
            outcome.Problem = task.Spacings.Problem();
            return outcome;
        }
        most += task.Search.MostEvaluations() * task.Spacings.JobsPerSpacing();
        tasks.push_back(std::move(task));
    }
    EnginePool pool(state.Shell.EnginePath, parallel, timeLimitMs);
    if (!pool.Problem().isEmpty()) {
        outcome.Problem = pool.Problem();
        return outcome;
    }
    const int jobsPerSpacing = tasks.empty() ? 1 : tasks.front().Spacings.JobsPerSpacing();
    const SearchEnd end = RunSearches(tasks, pool, PointsPerRound(pool.Parallel(), jobsPerSpacing, static_cast<int>(tasks.size())),
                                      cancelled, [&] {
                                          if (progress)
                                              progress(pool.EngineRuns(), most);
                                      });
    outcome.EngineRuns = pool.EngineRuns();
    switch (end) {
    case SearchEnd::Done:
        outcome.End = MaxSpacingEnd::Done;
        break;
    case SearchEnd::Cancelled:
        outcome.End = MaxSpacingEnd::Cancelled;
        return outcome;
    case SearchEnd::TimedOut:
        outcome.End = MaxSpacingEnd::TimedOut;
        return outcome;
    }
    for (std::size_t i = 0; i < tasks.size(); ++i)
        outcome.Answers.push_back({luminaires[i].ITable, tasks[i].Search.Answer()});
    RankAnswers(outcome.Answers);
    return outcome;
}

} // namespace lumivia
