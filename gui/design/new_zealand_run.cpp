// The New Zealand calculation run: for every spacing both NZ road surfaces, each pass as two
// engine runs (observers across the whole carriageway, and on their own lane centres), one
// report row per observer lane.
#include "design_run.h"

#include "engine_job_runner.h"
#include "file_helpers.h"
#include "report_text.h"
#include "results_report.h"

namespace lumivia {

namespace {

struct NzSurface {
    int table;
    const char* label;
};

// NZ N4, then NZ R2.
constexpr NzSurface kSurfaces[] = {{10, "NZN4 "}, {5, " NZR2"}};

class NewZealandRun {
public:
    NewZealandRun(DesignRunContext& context, RunProgress& progress)
        : context_(context), progress_(progress), engine_(context)
    {
    }

    RunOutcome Run();

private:
    enum class PassEnd { Done, NoResults, Ended };
    PassEnd RunSurface(RowWriter& rows, float s, const NzSurface& surface);
    PassEnd RunPass(RowWriter& rows, float s, const NzSurface& surface, Pass pass);
    // Every engine job of the run, run ahead when several engines may run at once.
    void Prepare(const QString& path, int count, int maximum);
    void Step()
    {
        progress_.SetValue(++counter_);
    }

    DesignRunContext& context_;
    RunProgress& progress_;
    EngineJobRunner engine_;
    int counter_ = 0;
};

RunOutcome NewZealandRun::Run()
{
    AppState& state = context_.state;
    ShellState& shell = state.Shell;
    JobState& job = state.Job;
    if (job.CalcStateNZ == 0)
        job.CalcStateNZ = -1;
    const QString path = state.Luminaire.CurrentITable;
    std::vector<int> tables;
    for (const NzSurface& surface : kSurfaces)
        tables.push_back(surface.table);
    const RunOutcome checked = CheckRunInputs(context_, {path}, tables);
    if (checked != RunOutcome::Completed) {
        job.CalcStateNZ = 0;
        return checked;
    }

    const QString reportPath = shell.FileNames[6];
    if (const QString problem = StartResultsReport(reportPath, ResultsHeaderLines(state, 1, path)); !problem.isEmpty())
        RecordRunFault(context_, problem);
    const int count = SpacingCount(job);
    const int perSpacing = OncomingPassApplies(job) ? 8 : 4;
    const int maximum = perSpacing * count;
    progress_.SetCaption(QStringLiteral("Calculating:"));
    progress_.SetRange(0, maximum);
    progress_.SetValue(0);
    progress_.SetVisible(true);
    job.JobMode = 3;
    job.JobCarriagewayWidth = static_cast<float>(job.JobLanes) * job.JobLaneWidth;
    DeleteFileIfExists(shell.AppPath + QStringLiteral("VELOUT-*.*"));

    RowWriter rows{context_, reportPath, path, 1};
    Prepare(path, count, maximum);
    bool aborted = false;
    bool ended = false;
    for (int k = 0; k < count && !ended; ++k) {
        const float s = SpacingAt(job, k);
        for (const NzSurface& surface : kSurfaces) {
            const PassEnd end = RunSurface(rows, s, surface);
            if (end == PassEnd::Ended)
                ended = true;
            if (end != PassEnd::Done)
                break;  // a report without results ends the spacing, both surfaces
            Step();
        }
        if (ended)
            break;
        counter_ = perSpacing * (k + 1);
        progress_.SetValue(counter_);
        rows.Lines({QStringLiteral(" ")});
        if (job.CalcStateNZ == 1) {
            rows.Lines(AbortLines(context_.desktop.clock->Now().time()));
            aborted = true;
            break;
        }
    }

    progress_.SetValue(maximum);
    progress_.SetCaption(QString());
    progress_.SetVisible(false);
    job.CalcStateNZ = 0;
    if (ended)
        return RunOutcome::Ended;
    if (aborted)
        return RunOutcome::Aborted;
    if (const QString problem = FinishResultsReport(reportPath, shell, 1, *context_.desktop.clock); !problem.isEmpty())
        RecordRunFault(context_, problem);
    ShowReport(context_.desktop, state.MultiFile, 97, reportPath);
    return RunOutcome::Completed;
}

void NewZealandRun::Prepare(const QString& path, int count, int maximum)
{
    if (context_.parallelJobs <= 1)
        return;
    const JobState& job = context_.state.Job;
    std::vector<PlannedJob> jobs;
    for (int k = 0; k < count; ++k) {
        const float s = SpacingAt(job, k);
        for (const NzSurface& surface : kSurfaces) {
            for (const Pass pass : {Pass::Normal, Pass::Oncoming}) {
                if (pass == Pass::Oncoming && !OncomingPassApplies(job))
                    continue;
                const RoadAndInstallation road = JobRoadValues(job, 1, static_cast<float>(surface.table), s, pass);
                for (const ObserverLayout layout : {ObserverLayout::FullWidth, ObserverLayout::LaneCentre})
                    jobs.push_back({path, road, NewZealandObservers(job, layout)});
            }
        }
    }
    engine_.Prepare(
        jobs, [&job] { return job.CalcStateNZ == 1; },
        [this, maximum](int done, int total) { progress_.SetValue(done * maximum / total); });
}

NewZealandRun::PassEnd NewZealandRun::RunSurface(RowWriter& rows, float s, const NzSurface& surface)
{
    const PassEnd normal = RunPass(rows, s, surface, Pass::Normal);
    if (normal != PassEnd::Done || !OncomingPassApplies(context_.state.Job))
        return normal;
    Step();
    return RunPass(rows, s, surface, Pass::Oncoming);
}

NewZealandRun::PassEnd NewZealandRun::RunPass(RowWriter& rows, float s, const NzSurface& surface, Pass pass)
{
    const AppState& state = context_.state;
    const JobState& job = state.Job;
    const QString label = QString::fromLatin1(surface.label);
    const RoadAndInstallation road = JobRoadValues(job, 1, static_cast<float>(surface.table), s, pass);
    const bool oncoming = pass == Pass::Oncoming;
    const float uwlr = state.Luminaire.UwlrPercent;

    // Every kept copy of a New Zealand run is named "m-Normal".
    EngineResults a;
    if (!engine_.Run(rows.iTablePath, road, NewZealandObservers(job, ObserverLayout::FullWidth), s, Pass::Normal, a))
        return PassEnd::Ended;
    if (a.Status != EngineResultStatus::Read)
        return rows.Write(s, oncoming, 0, label, false, {}, uwlr) ? PassEnd::NoResults : PassEnd::Ended;
    Step();
    EngineResults b;
    if (!engine_.Run(rows.iTablePath, road, NewZealandObservers(job, ObserverLayout::LaneCentre), s, Pass::Normal, b))
        return PassEnd::Ended;
    if (b.Status != EngineResultStatus::Read)
        return rows.Write(s, oncoming, 0, label, false, {}, uwlr) ? PassEnd::NoResults : PassEnd::Ended;

    for (int lane = 1; lane <= ObserverLaneCount(job); ++lane) {
        const RowValues values{ResultEntry(a.Lbar, lane), ResultEntry(a.Uo, lane),
                               ResultEntry(a.Esl, lane),  ResultEntry(a.Esr, lane),
                               ResultEntry(a.TI, lane),   ResultEntry(b.Ul, lane)};
        if (!rows.Write(s, oncoming, lane, label, true, values, uwlr))
            return PassEnd::Ended;
    }
    return PassEnd::Done;
}

} // namespace

RunOutcome RunNewZealandCalculation(DesignRunContext& context, RunProgress& progress)
{
    return NewZealandRun(context, progress).Run();
}

} // namespace lumivia
