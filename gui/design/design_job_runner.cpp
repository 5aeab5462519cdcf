/*
 * Takes the jobs of a design calculation from their records through the engine to judged rows in
 * the report. CheckRunInputs comes before the first job; Prepare may then run planned jobs as a
 * batch and keep their reports in prepared_; Run serves one job, from a kept report or from the
 * engine, and RowWriter judges and writes the row. Both ways through Run leave their files at the
 * same shell paths. A fault of one job is gathered in the context and the run goes on, while a
 * return of false means that the program must end.
 */
#include "design_job_runner.h"

#include "engine_runner.h"
#include "file_helpers.h"
#include "itable_usable.h"
#include "job_tables.h"
#include "local_limits.h"
#include "message_catalogue.h"
#include "scratch_files.h"
#include "results_report.h"
#include "rtable_block.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>

namespace lumivia {

// The two parts are simply joined, so appPath must end with a separator. An empty path stays empty
// instead of turning into the application folder itself.
QString PathInAppFolder(const QString& appPath, const QString& path)
{
    if (path.isEmpty() || QFileInfo(path).isAbsolute())
        return path;
    return appPath + path;
}

// Stops at the first problem, with the I-tables checked before the R-tables. Messages name the
// path as the caller gave it, while the tests use the path resolved by PathInAppFolder.
RunOutcome CheckRunInputs(DesignRunContext& context, const QStringList& iTablePaths,
                          const std::vector<int>& rTables)
{
    const ShellState& shell = context.state.Shell;
    MessageService& messages = *context.desktop.messages;
    for (const QString& path : iTablePaths) {
        if (path.isEmpty() || !FileExists(PathInAppFolder(shell.AppPath, path))) {
            ShowError(messages, kMsgFileNotFound, 0, path);
            return RunOutcome::Refused;
        }
        if (const QString problem = ITableProblem(PathInAppFolder(shell.AppPath, path)); !problem.isEmpty()) {
            messages.Inform(kApplicationTitle, MessageIcon::Critical,
                            QStringLiteral("The I-table '") + path + QStringLiteral("' cannot be calculated: ") + problem);
            return RunOutcome::Refused;
        }
    }
    for (const int number : rTables) {
        // An R-table missing from the file only refuses this run, but a missing file or a number
        // out of range ends it. Only the latter two show their message here.
        switch (RequireRTable(messages, shell.RTablePath, number)) {
        case RTablePresence::Present:
            break;
        case RTablePresence::Absent:
            return RunOutcome::Refused;
        case RTablePresence::FileMissing:
        case RTablePresence::NumberOutOfRange:
            ShowError(messages, kMsgFileNotFound, 0, shell.RTablePath);
            return RunOutcome::Ended;
        }
    }
    return RunOutcome::Completed;
}

// The same text is kept once, so a fault that comes back with each row does not fill the list.
void RecordRunFault(DesignRunContext& context, const QString& fault)
{
    if (!context.faults.contains(fault))
        context.faults << fault;
}

// Seven faults give five lines and then "and 2 more"; no faults give an empty string.
QString RunFaultsText(const QStringList& faults)
{
    constexpr int kShown = 5;
    QStringList lines = faults.mid(0, kShown);
    if (faults.size() > kShown)
        lines << QStringLiteral("and %1 more").arg(faults.size() - kShown);
    return lines.join(u'\n');
}

DesignJobRunner::DesignJobRunner(DesignRunContext& context) : context_(context) {}

// The text names neither the pass nor the observers, so the same cause in several jobs of one
// spacing is recorded as a single fault.
void DesignJobRunner::Fault(const QString& iTablePath, float spacing, const QString& cause)
{
    RecordRunFault(context_, iTablePath + QStringLiteral(", spacing ") + QString::number(spacing, 'f', 2) +
                                 QStringLiteral(" m: ") + cause);
}

DesignJobRunner::~DesignJobRunner() = default;

// Used both to share table blocks between jobs and as the end of a prepared job's key, since jobs
// with equal records but different tables are different jobs. R-table 3 with luminaire number 1
// gives "3|1|" and then the path as the caller gave it.
QString DesignJobRunner::TablesKey(const RoadAndInstallation& road, const QString& iTablePath) const
{
    return QString::number(road.RTable) + u'|' + QString::number(context_.state.Luminaire.ITableLumNumber) +
           u'|' + iTablePath;
}

QStringList DesignJobRunner::JobRecords(const RoadAndInstallation& road,
                                        const std::vector<ObserverLine>& observers) const
{
    const AppState& state = context_.state;
    return EngineJobRecords(state.Job, state.Luminaire, state.Shell, road, observers);
}

JobTablesStatus DesignJobRunner::AppendTables(QStringList& job, const RoadAndInstallation& road,
                                              const QString& iTablePath) const
{
    const ShellState& shell = context_.state.Shell;
    return AppendJobTables(job, road.RTable, shell.RTablePath, PathInAppFolder(shell.AppPath, iTablePath),
                           context_.state.Luminaire.ITableLumNumber);
}

// Fills prepared_ and reports no failure itself: a job that cannot be prepared is left for Run.
// The batch is made on the first call that needs it and used again by later calls.
void DesignJobRunner::Prepare(const std::vector<PlannedJob>& jobs, RunProgress& progress,
                              const std::function<double(int done, int total)>& valueOf)
{
    if (!context_.PlansAhead() || jobs.empty())
        return;
    if (!engines_) {
        EngineChoice choice;
        choice.inProcess = context_.engineInProcess;
        choice.parallel = context_.parallelJobs;
        choice.enginePath = context_.state.Shell.EnginePath;
        choice.timeLimitMs = kEngineTimeLimit * 1000;
        choice.processes = context_.desktop.processes;
        choice.clock = context_.desktop.clock;
        engines_ = MakeEngineBatch(choice);
        // UsePrepared later writes the report's own bytes to the engine's output path, so the
        // values read from it are not enough.
        engines_->KeepReports(true);
    }
    // Without scratch folders every job simply runs in turn.
    if (!engines_->Problem().isEmpty())
        return;

    // The tables are read once for all the jobs that carry them.
    QHash<QString, std::optional<QStringList>> tables;
    std::vector<QStringList> lines;
    QStringList keys;
    QSet<QString> seen;
    for (const PlannedJob& planned : jobs) {
        const QString tablesKey = TablesKey(planned.road, planned.iTablePath);
        auto block = tables.find(tablesKey);
        if (block == tables.end()) {
            QStringList read;
            const bool written = AppendTables(read, planned.road, planned.iTablePath) == JobTablesStatus::Written;
            // A failed read is stored as an empty optional, so that the other jobs with the same
            // tables do not try it again.
            block = tables.insert(tablesKey, written ? std::optional<QStringList>(read) : std::nullopt);
        }
        if (!block.value())
            continue;  // left to the run itself, which says why
        QStringList job = JobRecords(planned.road, planned.observers);
        // Run builds its key in the same way, from the records without the tables and then
        // TablesKey. The two must stay alike, or no prepared job is ever found.
        const QString key = job.join(u'\n') + u'\n' + tablesKey;
        // prepared_ covers jobs kept from an earlier call, seen those already taken in this one.
        // Either way the engine would only repeat the same work.
        if (prepared_.contains(key) || seen.contains(key))
            continue;
        seen.insert(key);
        keys << key;
        // keys and lines grow together, and the loop over the results relies on the same index
        // standing for the same job in all three.
        lines.push_back(job + *block.value());
    }
    int done = 0;
    const int total = static_cast<int>(lines.size());
    // done is raised before valueOf is called, so with four jobs it is given 1 to 4 of 4 and the
    // last job reaches the full value.
    std::vector<EngineJobResult> results = engines_->Run(lines, &progress, [&] { progress.SetValue(valueOf(++done, total)); });
    // Jobs that did not run, after a cancel for example, are left out and go to the engine if Run
    // is asked for them. Jobs that timed out are kept, so that the time-out is shown when their
    // turn comes.
    for (std::size_t i = 0; i < results.size(); ++i)
        if (results[i].Status != EngineJobStatus::NotRun)
            prepared_.insert(keys[static_cast<qsizetype>(i)], {std::move(lines[i]), std::move(results[i])});
}

// Expects Run to have written the job to the work file already; it is copied to the engine's input
// path so that the files stand as after an engine run. The input is put in place before the
// time-out is reported.
bool DesignJobRunner::UsePrepared(const EngineJobResult& prepared)
{
    const ShellState& shell = context_.state.Shell;
    QFile::remove(shell.EngineInputPath);
    QString problem;
    if (!CopyScratchFile(shell.FileNames[kWorkFile], shell.EngineInputPath, &problem)) {
        ShowRunFileFault(context_.desktop, problem);
        return false;
    }
    if (prepared.Status == EngineJobStatus::TimedOut) {
        ShowEngineTimeOut(context_.desktop, shell, kTimedOutCode, context_.supportContact);
        return false;
    }
    if (!WriteScratchBytes(shell.EngineOutputPath, prepared.Report, &problem)) {
        ShowRunFileFault(context_.desktop, problem);
        return false;
    }
    return true;
}

// Puts the marker report in place, writes the job file, gets a report from prepared_ or from the
// engine, keeps a copy and reads the values. The marker has to come first: otherwise the report of
// the job before could be read as the answer to this one.
bool DesignJobRunner::Run(const QString& iTablePath, const RoadAndInstallation& road,
                          const std::vector<ObserverLine>& observers, float spacing, Pass keptAs,
                          EngineResults& results)
{
    AppState& state = context_.state;
    ShellState& shell = state.Shell;
    const Desktop& desktop = context_.desktop;

    // A run that leaves no report of its own leaves this one, which reads as no results.
    // A file of the run that cannot be written ends the run with the reason, rather than
    // as a report not found or a row of no results.
    QString problem;
    const auto cannotWrite = [&] {
        ShowRunFileFault(desktop, problem);
        return false;
    };
    if (!WriteScratchBytes(shell.EngineOutputPath, EmptyReportMarker(), &problem))
        return cannotWrite();
    QFile::remove(shell.EngineInputPath);
    // One build file (FileNames(1)) serves every job of the calculation, written afresh for
    // each. A new name per job would wait each time for the clock text it is made from to
    // change, up to a hundredth of a second: longer than the engine takes for most jobs.
    if (lastBuild_.isEmpty())
        lastBuild_ = shell.AppPath + MakeTempFileName(*desktop.clock, shell.LastTempStamp, shell.AppPath);
    else
        QFile::remove(lastBuild_);
    shell.FileNames[kWorkFile] = lastBuild_;

    // Holds only the job's own records at this point. The key is formed from them before
    // AppendTables adds the table blocks, as in Prepare.
    QStringList job = JobRecords(road, observers);
    QString fault;
    // What a prepared job's report says was read where it ran; the report left here is the same.
    std::optional<EngineResults> read;
    if (const auto found = prepared_.find(job.join(u'\n') + u'\n' + TablesKey(road, iTablePath));
        found != prepared_.end()) {
        // Moved out before the erase, which destroys the entry. A kept report serves one call, so
        // asking for the same job again runs the engine.
        const PreparedJob prepared = std::move(found.value());
        prepared_.erase(found);
        if (!WriteScratchLines(shell.FileNames[kWorkFile], prepared.job, &problem))
            return cannotWrite();
        if (!UsePrepared(prepared.result))
            return false;
        fault = prepared.result.Fault;
        // With this set, the report just written is not parsed a second time further down.
        read = prepared.result.Results;
    } else {
        switch (AppendTables(job, road, iTablePath)) {
        case JobTablesStatus::RTableMissing:
            ShowError(*desktop.messages, kMsgFileNotFound, 0, shell.RTablePath);
            QFile::remove(shell.FileNames[kWorkFile]);
            return false;
        case JobTablesStatus::ITableUnreadable:
            // The file went away during the run: this job cannot be given to the engine, and
            // the marker report gives its no-results row.
            break;
        case JobTablesStatus::Written: {
            if (!WriteScratchLines(shell.FileNames[kWorkFile], job, &problem))
                return cannotWrite();
            const EngineRunStatus status =
                RunEngine(desktop, shell, shell.FileNames[kWorkFile], context_.supportContact, &fault);
            // These two outcomes end the run. After any other, a fault given by RunEngine stands,
            // and only without one is the report itself examined for a fault.
            if (status == EngineRunStatus::TimedOut || status == EngineRunStatus::InputNotWritten)
                return false;
            else if (fault.isEmpty())
                fault = EngineReportFaultOf(shell.EngineOutputPath);
            break;
        }
        }
    }

    // The marker was written at the start, so a report that is absent here was removed in the
    // meantime and there is nothing to read.
    if (!FileExists(shell.EngineOutputPath)) {
        ShowError(*desktop.messages, kMsgFileNotFoundCannotContinue, 0, shell.EngineOutputPath);
        return false;
    }
    const QString kept = shell.AppPath + KeptReportName(iTablePath, spacing, keptAs);
    // Copied before the fault is looked at, so the report of a job that failed is kept as well.
    CopyScratchFile(shell.EngineOutputPath, kept);
    results = read ? *read : ReadEngineResults(shell.EngineOutputPath);
    // The values are cleared and the status goes back to NoGlareLine. The method still returns
    // true, because a fault of one job does not stop the others.
    if (!fault.isEmpty()) {
        // What a failed engine left is not an answer, even where it reads as one.
        results = EngineResults{};
        Fault(iTablePath, spacing, fault);
    }
    return true;
}

// Without results the verdict stays empty, and the results chart counts anything but YES as
// failing its spacing. On false nothing has been written or recorded for the row.
bool RowWriter::Write(float spacing, bool oncoming, int lane, const QString& label, bool hasResults,
                      const RowValues& values, float uwlr)
{
    ResultRecord record{iTablePath, spacing, oncoming, lane, label, hasResults, values, uwlr, QString()};
    QString row;
    if (!hasResults) {
        row = NoResultsRow(spacing);
    } else {
        const int category = context.state.Job.JobCategory;
        const auto compliance = CheckJobCompliance(context.state.Job, values, uwlr, countryMode);
        if (!compliance) {
            context.desktop.messages->Inform(kApplicationTitle, MessageIcon::Critical,
                                             CategoryEndingMessage(category));
            return false;
        }
        record.Verdict = compliance->Verdict;
        row = countryMode == 1 ? NewZealandResultRow(spacing, oncoming, lane, label, values, uwlr, record.Verdict)
                               : AustralianResultRow(spacing, oncoming, values, uwlr, record.Verdict);
    }
    Lines({row});
    verdicts.push_back({spacing, record.Verdict});
    // verdicts gets every row for the summary, whereas the full records are kept only when the
    // context supplies a list for them.
    if (context.records)
        context.records->push_back(record);
    return true;
}

// A report that cannot be written is recorded as a fault and does not stop the calculation, so
// Write returns true after it. Repeated failures with the same text are listed once.
void RowWriter::Lines(const QStringList& lines) const
{
    if (const QString problem = AppendReportFileLines(reportPath, lines); !problem.isEmpty())
        RecordRunFault(context, problem);
}

} // namespace lumivia
