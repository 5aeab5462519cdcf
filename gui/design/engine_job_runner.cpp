#include "engine_job_runner.h"

#include "engine_runner.h"
#include "file_helpers.h"
#include "job_tables.h"
#include "message_catalogue.h"
#include "scratch_files.h"
#include "results_report.h"
#include "rtable_block.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace lumivia {

namespace {

const QString kEmptyReportMarker = QStringLiteral(" ERROR - EMPTY FILE");

} // namespace

QString PathInAppFolder(const QString& appPath, const QString& path)
{
    if (path.isEmpty() || QFileInfo(path).isAbsolute())
        return path;
    return appPath + path;
}

RunOutcome CheckRunInputs(DesignRunContext& context, const QStringList& iTablePaths,
                          const std::vector<int>& rTables)
{
    const ShellState& shell = context.state.Shell;
    MessageService& messages = *context.desktop.messages;
    for (const QString& path : iTablePaths) {
        if (path.isEmpty() || !FileExists(PathInAppFolder(shell.AppPath, path))) {
            ShowError(messages, 1, 0, path);
            return RunOutcome::Refused;
        }
    }
    for (const int number : rTables) {
        switch (RequireRTable(messages, shell.RTablePath, number)) {
        case RTablePresence::Present:
            break;
        case RTablePresence::Absent:
            return RunOutcome::Refused;
        case RTablePresence::FileMissing:
        case RTablePresence::NumberOutOfRange:
            ShowError(messages, 1, 0, shell.RTablePath);
            return RunOutcome::Ended;
        }
    }
    return RunOutcome::Completed;
}

bool EngineJobRunner::Run(const QString& iTablePath, const RoadAndInstallation& road,
                          const std::vector<ObserverLine>& observers, float spacing, Pass keptAs,
                          EngineResults& results)
{
    AppState& state = context_.state;
    ShellState& shell = state.Shell;
    const Desktop& desktop = context_.desktop;

    // A run that leaves no report of its own leaves this one, which reads as no results.
    WriteScratchLines(shell.EngineOutputPath, {kEmptyReportMarker});
    QFile::remove(shell.EngineInputPath);
    // Only the last job file is kept (FileNames(1) names it).
    if (!lastBuild_.isEmpty())
        QFile::remove(lastBuild_);
    shell.FileNames[1] = shell.AppPath + MakeTempFileName(*desktop.clock, shell.LastTempStamp, shell.AppPath);
    lastBuild_ = shell.FileNames[1];

    QStringList job = EngineJobRecords(state.Job, state.Luminaire, shell, road, observers);
    switch (AppendJobTables(job, road.RTable, shell.RTablePath, PathInAppFolder(shell.AppPath, iTablePath),
                            state.Luminaire.ITableLumNumber)) {
    case JobTablesStatus::RTableMissing:
        ShowError(*desktop.messages, 1, 0, shell.RTablePath);
        QFile::remove(shell.FileNames[1]);
        return false;
    case JobTablesStatus::ITableUnreadable:
        // The file went away during the run: this job cannot be given to the engine, and
        // the marker report gives its no-results row.
        break;
    case JobTablesStatus::Written:
        if (WriteScratchLines(shell.FileNames[1], job) &&
            RunEngine(desktop, shell, shell.FileNames[1], context_.supportContact) == EngineRunStatus::TimedOut)
            return false;
        break;
    }

    if (!FileExists(shell.EngineOutputPath)) {
        ShowError(*desktop.messages, 15, 0, shell.EngineOutputPath);
        return false;
    }
    const QString kept = shell.AppPath + KeptReportName(iTablePath, spacing, keptAs);
    CopyScratchFile(shell.EngineOutputPath, kept);
    results = ReadEngineResults(shell.EngineOutputPath);
    return true;
}

bool RowWriter::Write(float spacing, bool oncoming, int lane, const QString& label, bool hasResults,
                      const RowValues& values, float uwlr)
{
    ResultRecord record{iTablePath, spacing, oncoming, lane, label, hasResults, values, uwlr, QString()};
    QString row;
    if (!hasResults) {
        row = NoResultsRow(spacing);
    } else {
        const auto compliance = CheckComplianceAUS(*context.desktop.messages, context.state.Job.JobCategory,
                                                   values, uwlr, countryMode);
        if (!compliance)
            return false;
        record.Verdict = compliance->Verdict;
        row = countryMode == 1 ? NewZealandResultRow(spacing, oncoming, lane, label, values, uwlr, record.Verdict)
                               : AustralianResultRow(spacing, oncoming, values, uwlr, record.Verdict);
    }
    Lines({row});
    if (context.records)
        context.records->push_back(record);
    return true;
}

void RowWriter::Lines(const QStringList& lines) const
{
    AppendReportFileLines(reportPath, lines);
}

} // namespace lumivia
