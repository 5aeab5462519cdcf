// The Australian calculation run: one report per I-table file, one or two engine runs per
// spacing, and in multi-file mode the collected (and for one spacing, condensed) results.
#include "design_run.h"

#include "design_job_runner.h"
#include "file_helpers.h"
#include "max_spacing_run.h"
#include "multi_files.h"
#include "report_text.h"
#include "results_report.h"
#include "run_luminaires.h"
#include "spacing_plan.h"
#include "uwlr.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cmath>

namespace lumivia {

namespace {

enum class SpacingEnd { Done, Ended };

// Whether a file can be written at `path`; the trial file is removed again.
bool CanWrite(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    file.close();
    file.remove();
    return true;
}

// Where a multi-file run collects its reports: MultiResults.dat in the I-tables' folder, or,
// when that folder cannot take it, the application folder (else the temporary folder), told
// once, so that the results are still collected and shown instead of each file's report
// opening a viewer of its own.
QString CollectedResultsPath(const Desktop& desktop, const ShellState& shell, const QString& folder)
{
    const QString name = QStringLiteral("MultiResults.dat");
    const QString inFolder = folder + name;
    DeleteFileIfExists(inFolder);
    if (CanWrite(inFolder))
        return inFolder;
    const QString cannot = QStringLiteral("The results of the multi-file run cannot be written to '") + name +
                           QStringLiteral("' in the folder '") + folder + QStringLiteral("'.");
    for (const QString& elsewhere :
         {shell.AppPath + name, QDir::toNativeSeparators(QDir::temp().filePath(QStringLiteral("Lumivia-") + name))}) {
        if (elsewhere == inFolder)
            continue;
        DeleteFileIfExists(elsewhere);
        if (CanWrite(elsewhere)) {
            desktop.messages->Inform(kApplicationTitle, MessageIcon::Warning,
                                     cannot + kLineBreak + kLineBreak + QStringLiteral("They are collected in '") +
                                         elsewhere + QStringLiteral("' instead."));
            return elsewhere;
        }
    }
    desktop.messages->Inform(kApplicationTitle, MessageIcon::Warning,
                             cannot + kLineBreak + kLineBreak +
                                 QStringLiteral("Each file's report is shown on its own instead."));
    return inFolder;
}

QString FileCaption(const QString& file, int i, int n)
{
    if (n == 1)
        return QStringLiteral("Processing file: ") + FileTitle(file);
    return QStringLiteral("Processing file:") + QStringLiteral(" %1").arg(i) + QStringLiteral(" of") +
           QStringLiteral(" %1").arg(n) + QStringLiteral(" [ ") + file + QStringLiteral(" ]");
}

class AustralianRun {
public:
    AustralianRun(DesignRunContext& context, RunProgress& progress)
        : context_(context), progress_(progress), engine_(context)
    {
    }

    RunOutcome Run();

private:
    // The luminaires of the run with the tables to open; Refused (reason shown) when one
    // cannot be taken.
    RunOutcome TakeLuminaires(const QStringList& named, std::vector<RunLuminaire>& luminaires);
    // Runs every spacing of one file; false when the program must end.
    bool RunFile(const RunLuminaire& luminaire, const QString& file, int i, int n, float uwlr, bool& aborted);
    SpacingEnd RunSpacing(RowWriter& rows, const QString& path, int k, int count);
    // One pass: the engine run and its row. hasResults tells whether the report was read.
    bool RunPass(RowWriter& rows, float s, const PlannedPass& pass, bool& hasResults);
    // Every engine job of the file, run ahead when several engines may run at once.
    void PrepareFile(const QString& path, int count);

    DesignRunContext& context_;
    RunProgress& progress_;
    DesignJobRunner engine_;
    ConvertedTables ownTables_;
};

RunOutcome AustralianRun::TakeLuminaires(const QStringList& named, std::vector<RunLuminaire>& luminaires)
{
    const AppState& state = context_.state;
    ConvertedTables& tables = context_.tables ? *context_.tables : ownTables_;
    QStringList problems;
    if (state.MultiFile.MultiFileMode != 0) {
        // Every file with its own flux and power; the current luminaire's description counts
        // for its own file only.
        RunLuminaires resolved = ResolveRunLuminaires(state, named, &state.Luminaire, tables);
        luminaires = std::move(resolved.Luminaires);
        problems = resolved.Problems;
    } else {
        // One luminaire: the description is its own.
        const QString& name = named.front();
        const ConvertedTables::Opened opened =
            tables.Open(IsPhotometryFile(name) ? PathInAppFolder(state.Shell.AppPath, name) : name);
        if (!opened.problem.isEmpty())
            problems << opened.problem;
        LuminaireFigures figures;
        figures.Flux = state.Luminaire.LumFlux;
        figures.FluxFrom = FigureSource::Description;
        if (state.Luminaire.InputPower > 0.0f) {
            figures.InputPower = state.Luminaire.InputPower;
            figures.PowerFrom = FigureSource::Description;
        }
        luminaires.push_back({name, opened.table, figures});
    }
    if (problems.isEmpty())
        return RunOutcome::Completed;
    context_.desktop.messages->Inform(kApplicationTitle, MessageIcon::Critical,
                                      QStringLiteral("The calculation cannot run:") + kLineBreak +
                                          problems.join(kLineBreak));
    return RunOutcome::Refused;
}

RunOutcome AustralianRun::Run()
{
    AppState& state = context_.state;
    JobState& job = state.Job;
    MultiFileState& multi = state.MultiFile;
    const bool multiMode = multi.MultiFileMode != 0;
    if (job.CalcState == 0)
        job.CalcState = -1;

    QStringList files;
    QString folder;
    if (multiMode) {
        for (int i = 1; i <= multi.MultiFileCount && i < static_cast<int>(multi.MultiFileNames.size()); ++i)
            files << multi.MultiFileNames[static_cast<std::size_t>(i)];
        folder = multi.MultiFileFolder;
    } else {
        files << state.Luminaire.CurrentITable;
    }
    QStringList named;
    for (const QString& file : files)
        named << folder + file;
    std::vector<RunLuminaire> luminaires;
    RunOutcome checked = files.isEmpty() ? RunOutcome::Completed : TakeLuminaires(named, luminaires);
    QStringList paths;
    for (const RunLuminaire& luminaire : luminaires)
        paths << luminaire.Table;
    if (checked == RunOutcome::Completed)
        checked = CheckRunInputs(context_, paths, PlannedRTables(job, 0));
    if (checked != RunOutcome::Completed) {
        job.CalcState = 0;
        return checked;
    }
    // Every file's UWLR before anything runs: one that cannot be had refuses the run, as a
    // row with a UWLR of 0 would pass the UWLR limit without being checked against it.
    std::vector<float> uwlrs;
    for (const QString& path : paths) {
        const QString table = PathInAppFolder(state.Shell.AppPath, path);
        const std::optional<float> uwlr = ComputeUwlr(context_.desktop, state.Shell, state.Shell.UwlrFilePrefix,
                                                      table, state.Luminaire.UpcastAngle);
        if (!uwlr) {
            context_.desktop.messages->Inform(kApplicationTitle, MessageIcon::Critical,
                                              QStringLiteral("The calculation cannot run: ") + UwlrProblem(table));
            job.CalcState = 0;
            return RunOutcome::Refused;
        }
        uwlrs.push_back(*uwlr);
    }

    if (multiMode)
        multi.MultiResultsPath = CollectedResultsPath(context_.desktop, state.Shell, folder);
    DeleteFileIfExists(state.Shell.AppPath + QStringLiteral("VELOUT-*.*"));
    progress_.SetVisible(true);

    bool aborted = false;
    bool ended = false;
    // Each file of a multi-file run lends its flux and power to the description while it runs.
    const LuminaireState described = state.Luminaire;
    for (int i = 0; i < files.size() && !aborted; ++i) {
        if (!RunFile(luminaires[static_cast<std::size_t>(i)], files[i], i + 1, static_cast<int>(files.size()),
                     uwlrs[static_cast<std::size_t>(i)], aborted)) {
            ended = true;
            break;
        }
    }
    state.Luminaire.LumFlux = described.LumFlux;
    state.Luminaire.InputPower = described.InputPower;

    progress_.SetVisible(false);
    progress_.SetCaption(QString());
    progress_.SetStep(0, 0);
    job.CalcState = 0;
    if (ended)
        return RunOutcome::Ended;
    // Nothing collected (nowhere to write, or Cancel during the first file): no viewer of a
    // file that is not there.
    if (multiMode && QFileInfo(multi.MultiResultsPath).isFile()) {
        if (SpacingCount(job) == 1)
            CondenseMultiResultsFile(multi.MultiResultsPath);
        ShowReportInViewer(context_.desktop, 3100, multi.MultiResultsPath);
    }
    return aborted ? RunOutcome::Aborted : RunOutcome::Completed;
}

bool AustralianRun::RunFile(const RunLuminaire& luminaire, const QString& file, int i, int n, float uwlr,
                            bool& aborted)
{
    AppState& state = context_.state;
    ShellState& shell = state.Shell;
    JobState& job = state.Job;
    const QString reportPath = shell.FileNames[kSpacingResultsFile];
    const bool multiMode = state.MultiFile.MultiFileMode != 0;

    progress_.SetCaption(FileCaption(file, i, n));
    const QString path = luminaire.Named;
    state.Luminaire.UwlrPercent = uwlr;
    QString figures;
    if (multiMode) {
        state.Luminaire.LumFlux = luminaire.Figures.Flux.value_or(state.Luminaire.LumFlux);
        state.Luminaire.InputPower = luminaire.Figures.InputPower;
        figures = FiguresText(luminaire.Figures);
    }
    if (const QString problem = StartResultsReport(reportPath, ResultsHeaderLines(state, 0, path, figures));
        !problem.isEmpty())
        RecordRunFault(context_, problem);
    progress_.SetRange(job.JobSpacingFrom, job.JobSpacingUpto + job.JobSpacingStep + 0.01);
    job.JobLaneWidth = job.JobCarriagewayWidth;
    job.JobLanes = 1;
    job.JobMode = 3;

    RowWriter rows{context_, reportPath, path, 0};
    const int count = SpacingCount(job);
    PrepareFile(luminaire.Table, count);
    for (int k = 0; k < count; ++k) {
        if (RunSpacing(rows, luminaire.Table, k, count) == SpacingEnd::Ended)
            return false;
        if (progress_.CancelRequested()) {
            rows.Lines(AbortLines(context_.desktop.clock->Now().time()));
            aborted = true;
            break;
        }
    }
    progress_.SetValue(job.JobSpacingUpto + job.JobSpacingStep);
    if (aborted)
        return true;
    if (const QString problem = FinishResultsReport(reportPath, shell, 0, rows.verdicts, *context_.desktop.clock); !problem.isEmpty())
        RecordRunFault(context_, problem);
    ShowReport(context_.desktop, state.MultiFile, 97, reportPath);
    return true;
}

SpacingEnd AustralianRun::RunSpacing(RowWriter& rows, const QString& path, int k, int count)
{
    const JobState& job = context_.state.Job;
    const float s = SpacingAt(job, k);
    const std::vector<PlannedPass> passes = SpacingPlan(job, 0, path).Surfaces(s).front();
    progress_.SetStep(k + 1, count);
    progress_.SetValue(s);
    bool hasResults = false;
    if (!RunPass(rows, s, passes.front(), hasResults))
        return SpacingEnd::Ended;
    // A report that could not be read ends the spacing's passes.
    if (!hasResults || passes.size() < 2)
        return SpacingEnd::Done;
    progress_.SetValue(s + job.JobSpacingStep / 2.0f);
    if (!RunPass(rows, s, passes[1], hasResults))
        return SpacingEnd::Ended;
    if (k != count - 1)
        rows.Lines({QStringLiteral(" ")});
    return SpacingEnd::Done;
}

void AustralianRun::PrepareFile(const QString& path, int count)
{
    if (!context_.PlansAhead())
        return;
    const JobState& job = context_.state.Job;
    const SpacingPlan plan(job, 0, path);
    std::vector<PlannedJob> jobs;
    for (int k = 0; k < count; ++k) {
        const std::vector<PlannedJob> spacing = plan.Jobs(SpacingAt(job, k));
        jobs.insert(jobs.end(), spacing.begin(), spacing.end());
    }
    engine_.Prepare(jobs, progress_, [&job, count](int done, int total) {
        return static_cast<double>(SpacingAt(job, std::min(count - 1, done * count / total)));
    });
}

bool AustralianRun::RunPass(RowWriter& rows, float s, const PlannedPass& pass, bool& hasResults)
{
    const AppState& state = context_.state;
    const PlannedJob& planned = pass.jobs.front();
    EngineResults results;
    if (!engine_.Run(planned.iTablePath, planned.road, planned.observers, s, pass.pass, results))
        return false;
    hasResults = results.Status == EngineResultStatus::Read;
    return rows.Write(s, pass.pass == Pass::Oncoming, 0, QString(), hasResults,
                      PassRows(state.Job, 0, {results}).front(), state.Luminaire.UwlrPercent);
}

} // namespace

RunOutcome RunAustralianCalculation(DesignRunContext& context, RunProgress& progress)
{
    return AustralianRun(context, progress).Run();
}

} // namespace lumivia
