// The New Zealand calculation run: for every spacing both NZ road surfaces, each pass as two
// engine runs (observers across the whole carriageway, and on their own lane centres), one
// report row per observer lane.
#include "design_run.h"

#include "design_job_runner.h"
#include "file_helpers.h"
#include "report_text.h"
#include "results_report.h"
#include "run_luminaires.h"
#include "spacing_plan.h"

namespace lumivia {

namespace {

// Run walks the spacings, RunSurface the passes of one road surface and RunPass the engine jobs of
// one pass. The lower two hand a PassEnd up, and counter_ follows the finished jobs for the
// progress bar.
class NewZealandRun {
public:
    NewZealandRun(DesignRunContext& context, RunProgress& progress)
        : context_(context), progress_(progress), engine_(context)
    {
    }

    RunOutcome Run();

private:
    // Done: the rows are written. NoResults: a no-results row stands in their place and the rest
    // of the spacing is skipped. Ended: an engine run or a row write returned false, and the whole
    // run stops.
    enum class PassEnd { Done, NoResults, Ended };
    PassEnd RunSurface(RowWriter& rows, float s, const std::vector<PlannedPass>& passes);
    PassEnd RunPass(RowWriter& rows, float s, const PlannedPass& pass);
    // Every engine job of the run, run ahead when several engines may run at once.
    void Prepare(const SpacingPlan& plan, int count, int maximum);
    // Called between jobs, with the last job of a pass left to the caller. A surface with two
    // passes of two jobs steps once in each RunPass, once in RunSurface and once in Run, 4 in all.
    void Step()
    {
        progress_.SetValue(++counter_);
    }

    DesignRunContext& context_;
    RunProgress& progress_;
    DesignJobRunner engine_;
    int counter_ = 0;
};

RunOutcome NewZealandRun::Run()
{
    AppState& state = context_.state;
    ShellState& shell = state.Shell;
    JobState& job = state.Job;
    // A state that is already set is kept; each return from Run puts it back to 0.
    if (job.CalcStateNZ == 0)
        job.CalcStateNZ = -1;
    const QString path = state.Luminaire.CurrentITable;
    // An IES or EULUMDAT file is calculated through its converted I-table, named as it is.
    ConvertedTables ownTables;
    ConvertedTables& tables = context_.tables ? *context_.tables : ownTables;
    const ConvertedTables::Opened opened =
        tables.Open(IsPhotometryFile(path) ? PathInAppFolder(shell.AppPath, path) : path);
    if (!opened.problem.isEmpty()) {
        context_.desktop.messages->Inform(kApplicationTitle, MessageIcon::Critical,
                                          QStringLiteral("The calculation cannot run:") + kLineBreak + opened.problem);
        job.CalcStateNZ = 0;
        return RunOutcome::Refused;
    }
    const QString table = opened.table;
    const RunOutcome checked = CheckRunInputs(context_, {table}, PlannedRTables(job, 1));
    if (checked != RunOutcome::Completed) {
        job.CalcStateNZ = 0;
        return checked;
    }

    const QString reportPath = shell.FileNames[kSpacingResultsFile];
    // The heading is given the user's file, not the converted table. A report that cannot be
    // started is recorded as a fault and the run goes on.
    if (const QString problem = StartResultsReport(reportPath, ResultsHeaderLines(state, 1, path)); !problem.isEmpty())
        RecordRunFault(context_, problem);
    const int count = SpacingCount(job);
    // Two surfaces with two engine runs per pass make 4, and the oncoming pass doubles that; 5
    // spacings with it give a maximum of 40.
    const int perSpacing = OncomingPassApplies(job) ? 8 : 4;
    const int maximum = perSpacing * count;
    progress_.SetCaption(QStringLiteral("Calculating:"));
    progress_.SetRange(0, maximum);
    progress_.SetValue(0);
    progress_.SetVisible(true);
    job.JobMode = 3;
    // Set before the plan is built from the job: 2 lanes of 3.5 m give 7 m.
    job.JobCarriagewayWidth = static_cast<float>(job.JobLanes) * job.JobLaneWidth;
    DeleteFileIfExists(shell.AppPath + QStringLiteral("VELOUT-*.*"));

    RowWriter rows{context_, reportPath, path, 1};
    const SpacingPlan plan(job, 1, table);
    Prepare(plan, count, maximum);
    bool aborted = false;
    bool ended = false;
    for (int k = 0; k < count && !ended; ++k) {
        const float s = SpacingAt(job, k);
        progress_.SetStep(k + 1, count);
        for (const std::vector<PlannedPass>& surface : plan.Surfaces(s)) {
            const PassEnd end = RunSurface(rows, s, surface);
            if (end == PassEnd::Ended)
                ended = true;
            if (end != PassEnd::Done)
                break;  // a report without results ends the spacing, both surfaces
            Step();
        }
        if (ended)
            break;
        // Brings the bar to the end of the spacing even when missing results cut it short: with 8
        // jobs per spacing, the second one ends at 16.
        counter_ = perSpacing * (k + 1);
        progress_.SetValue(counter_);
        rows.Lines({QStringLiteral(" ")});
        // This loop looks for a cancel request only between spacings, so the abort lines follow a
        // spacing's rows and its blank line.
        if (progress_.CancelRequested()) {
            rows.Lines(AbortLines(context_.desktop.clock->Now().time()));
            aborted = true;
            break;
        }
    }

    progress_.SetValue(maximum);
    progress_.SetCaption(QString());
    progress_.SetStep(0, 0);
    progress_.SetVisible(false);
    job.CalcStateNZ = 0;
    // Ended and aborted runs return before the report is finished and shown.
    if (ended)
        return RunOutcome::Ended;
    if (aborted)
        return RunOutcome::Aborted;
    if (const QString problem = FinishResultsReport(reportPath, shell, 1, rows.verdicts, *context_.desktop.clock); !problem.isEmpty())
        RecordRunFault(context_, problem);
    ShowReport(context_.desktop, state.MultiFile, 97, reportPath);
    return RunOutcome::Completed;
}

void NewZealandRun::Prepare(const SpacingPlan& plan, int count, int maximum)
{
    if (!context_.PlansAhead())
        return;
    const JobState& job = context_.state.Job;
    std::vector<PlannedJob> jobs;
    for (int k = 0; k < count; ++k) {
        const std::vector<PlannedJob> spacing = plan.Jobs(SpacingAt(job, k));
        jobs.insert(jobs.end(), spacing.begin(), spacing.end());
    }
    // Multiplied before dividing, since done / total in integers would be 0 until the last job: 10
    // of 80 jobs on a range of 40 gives 5.
    engine_.Prepare(jobs, progress_, [maximum](int done, int total) { return static_cast<double>(done * maximum / total); });
}

NewZealandRun::PassEnd NewZealandRun::RunSurface(RowWriter& rows, float s, const std::vector<PlannedPass>& passes)
{
    // The list of passes must not be empty. A first pass without results also drops the second.
    const PassEnd normal = RunPass(rows, s, passes.front());
    if (normal != PassEnd::Done || passes.size() < 2)
        return normal;
    Step();
    return RunPass(rows, s, passes[1]);
}

NewZealandRun::PassEnd NewZealandRun::RunPass(RowWriter& rows, float s, const PlannedPass& pass)
{
    const AppState& state = context_.state;
    const bool oncoming = pass.pass == Pass::Oncoming;
    const float uwlr = state.Luminaire.UwlrPercent;

    // Observers across the carriageway, then on their lane centres; a job without results
    // ends the pass with the no-results row. Every kept copy of a New Zealand run is named
    // "m-Normal".
    std::vector<EngineResults> results;
    for (const PlannedJob& planned : pass.jobs) {
        if (!results.empty())
            Step();
        EngineResults& r = results.emplace_back();
        if (!engine_.Run(planned.iTablePath, planned.road, planned.observers, s, Pass::Normal, r))
            return PassEnd::Ended;
        // Missing results in the second job also discard those of the first, as rows are only made
        // once all jobs are read. This row carries lane 0; rows with results count from 1.
        if (r.Status != EngineResultStatus::Read)
            return rows.Write(s, oncoming, 0, pass.label, false, {}, uwlr) ? PassEnd::NoResults : PassEnd::Ended;
    }
    int lane = 0;
    for (const RowValues& values : PassRows(state.Job, 1, results))
        if (!rows.Write(s, oncoming, ++lane, pass.label, true, values, uwlr))
            return PassEnd::Ended;
    return PassEnd::Done;
}

} // namespace

RunOutcome RunNewZealandCalculation(DesignRunContext& context, RunProgress& progress)
{
    return NewZealandRun(context, progress).Run();
}

} // namespace lumivia
