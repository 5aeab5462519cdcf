/*
 * Turns the saved job and the chosen luminaires into ranked answers. SelectedLuminaires settles
 * what is searched, giving each table its path, UWLR and figures, or an empty list and a problem
 * text. RunMaxSpacingSearch then builds one SearchTask per luminaire and hands them together to
 * one engine batch. Tasks, problems and luminaires keep the same index throughout, which is how an
 * answer finds its luminaire again at the end.
 */
#include "max_spacing_run.h"

#include "design_job_runner.h"
#include "engine_batch.h"
#include "itable_usable.h"
#include "on_threads.h"
#include "uwlr.h"

#include <optional>

namespace lumivia {

QString UwlrProblem(const QString& path)
{
    return QStringLiteral("the UWLR of ") + path + QStringLiteral(" cannot be calculated");
}

std::vector<LuminaireToSearch> SelectedLuminaires(AppState& state, const Desktop& desktop, ConvertedTables& tables,
                                                  QString& problem)
{
    ShellState& shell = state.Shell;
    const LuminaireState& lum = state.Luminaire;
    problem.clear();
    std::vector<LuminaireToSearch> luminaires;
    const auto add = [&](const QString& iTable, const QString& path, std::optional<float> uwlr,
                         const LuminaireFigures& figures) {
        // A missing UWLR does not stop the loop over the files; only the first such file is named,
        // and the list is emptied at the end.
        if (!uwlr) {
            if (problem.isEmpty())
                problem = UwlrProblem(path);
            return;
        }
        luminaires.push_back({iTable, path, lum.ITableLumNumber, *uwlr, figures});
    };
    const auto uwlrOf = [&](const QString& path) {
        return ComputeUwlr(desktop, shell, shell.UwlrFilePrefix, path, lum.UpcastAngle);
    };
    const MultiFileState& multi = state.MultiFile;
    if (multi.MultiFileMode != 0) {
        QStringList named;
        // Names start at slot 1. The size test covers a count beyond the stored names:
        // AcceptMultiFileSelection leaves the count at 201 when it refuses a selection as too
        // long, and with 201 slots the loop stops at 200.
        for (int i = 1; i <= multi.MultiFileCount && i < static_cast<int>(multi.MultiFileNames.size()); ++i)
            named << multi.MultiFileFolder + multi.MultiFileNames[static_cast<std::size_t>(i)];
        const RunLuminaires resolved = ResolveRunLuminaires(state, named, &lum, tables);
        if (!resolved.Ok()) {
            problem = resolved.Problems.join(u'\n');
            return {};
        }
        for (const RunLuminaire& luminaire : resolved.Luminaires)
            add(luminaire.Named, luminaire.Table, uwlrOf(PathInAppFolder(shell.AppPath, luminaire.Table)),
                luminaire.Figures);
    } else {
        const QString path = PathInAppFolder(shell.AppPath, lum.CurrentITable);
        LuminaireFigures figures;
        figures.Flux = lum.LumFlux;
        figures.FluxFrom = FigureSource::Description;
        // A power of zero or less stays unset, so it counts as unknown and no energy figures are
        // worked out from it.
        if (lum.InputPower > 0.0f) {
            figures.InputPower = lum.InputPower;
            figures.PowerFrom = FigureSource::Description;
        }
        add(lum.CurrentITable, path, shell.CountryMode == 1 ? std::optional<float>(lum.UwlrPercent) : uwlrOf(path),
            figures);
    }
    if (!problem.isEmpty())
        luminaires.clear();
    return luminaires;
}

MaxSpacingOutcome RunMaxSpacingSearch(const AppState& state, const std::vector<LuminaireToSearch>& luminaires,
                                      const EngineChoice& engines, RunProgress* progress)
{
    // The outcome starts as Refused, so an early return only has to fill in Problem.
    MaxSpacingOutcome outcome;
    outcome.Range = JobSearchRange(state.Job);
    if (state.Job.JobCategory < 1 || state.Job.JobCategory > 5) {
        outcome.Problem = QStringLiteral("the saved job has no lighting category V1-V5");
        return outcome;
    }
    // Each luminaire's table checked and its jobs' blocks encoded, on the engines' threads;
    // the first luminaire at fault, in the given order, refuses the search.
    const int count = static_cast<int>(luminaires.size());
    std::vector<std::optional<SearchTask>> prepared(luminaires.size());
    std::vector<QString> problems(luminaires.size());
    // Each call writes only to its own index of prepared and problems, so the threads need no lock
    // for them.
    OnThreads(count, engines.parallel, [&](int i) {
        const LuminaireToSearch& lum = luminaires[static_cast<std::size_t>(i)];
        QString& problem = problems[static_cast<std::size_t>(i)];
        if (problem = ITableProblem(lum.Path); !problem.isEmpty()) {
            problem = lum.ITable + QStringLiteral(": ") + problem;
            return;
        }
        SearchTask task{JobSpacings(state, lum.Path, lum.LumNumber, lum.Uwlr,
                                    lum.Figures.Flux.value_or(state.Luminaire.LumFlux)),
                        SpacingSearch(outcome.Range), lum.ITable};
        // On a problem the prepared slot stays empty; the loop below looks at problems first and
        // so never dereferences an empty slot.
        if (problem = task.Spacings.Problem(); problem.isEmpty())
            prepared[static_cast<std::size_t>(i)] = std::move(task);
    });
    std::vector<SearchTask> tasks;
    int most = 0;
    for (std::size_t i = 0; i < luminaires.size(); ++i) {
        if (!problems[i].isEmpty()) {
            outcome.Problem = problems[i];
            return outcome;
        }
        // Upper bound of engine runs for the progress range: two luminaires with at most 10
        // evaluations of 4 jobs each give 2 x 10 x 4 = 80.
        most += prepared[i]->Search.MostEvaluations() * prepared[i]->Spacings.JobsPerSpacing();
        tasks.push_back(std::move(*prepared[i]));
    }
    const std::unique_ptr<EngineBatch> batch = MakeEngineBatch(engines);
    EngineBatch& pool = *batch;
    if (!pool.Problem().isEmpty()) {
        outcome.Problem = pool.Problem();
        return outcome;
    }
    // front() needs at least one task, hence the 1 for an empty list.
    const int jobsPerSpacing = tasks.empty() ? 1 : tasks.front().Spacings.JobsPerSpacing();
    if (progress)
        progress->SetRange(0, most);
    const SearchEnd end = RunSearches(
        tasks, pool, PointsPerRound(pool.Parallel(), jobsPerSpacing, static_cast<int>(tasks.size())), progress,
        &outcome.Problem);
    // Taken before the switch so that a cancelled, timed out or failed search also reports its
    // runs.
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
    case SearchEnd::Failed:
        outcome.End = MaxSpacingEnd::Failed;
        return outcome;
    }
    for (std::size_t i = 0; i < tasks.size(); ++i)
        outcome.Answers.push_back({luminaires[i].ITable, tasks[i].Search.Answer(), luminaires[i].Figures});
    RankAnswers(outcome.Answers);
    return outcome;
}

} // namespace lumivia
