#include "engine_runner.h"

#include "file_helpers.h"
#include "scratch_files.h"
#include "text_file.h"

#include <QFile>

namespace lumivia {

namespace {

const QString kDefaultContact = QStringLiteral("the supplier of your copy of Lumivia");

} // namespace

bool RunAndWait(ProcessRunner& processes, Clock& clock, const QString& command,
                const QString& workingFolder, std::int32_t& limit, ProcessResult* ended)
{
    // Measured on the monotonic clock: the local time may wrap at midnight or jump an hour
    // (daylight saving) during a run, and neither may end a working engine nor keep a
    // hanging one waited for.
    const double start = clock.MonotonicSeconds();
    const auto expired = [&] { return limit != 0 && clock.MonotonicSeconds() - start > limit; };
    const ProcessResult result = processes.RunUntil(command, workingFolder, expired);
    if (ended)
        *ended = result;
    if (result.status == ProcessResult::Status::StartFailed)
        return false;
    if (result.status == ProcessResult::Status::TimedOut)
        limit = kTimedOutCode;
    return true;
}

QString EngineProcessFault(const QString& enginePath, const ProcessResult& ended)
{
    const QString engine = QStringLiteral("the engine '") + enginePath + u'\'';
    switch (ended.status) {
    case ProcessResult::Status::StartFailed:
        return engine + QStringLiteral(" could not be started") +
               (ended.errorText.isEmpty() ? QString() : QStringLiteral(": ") + ended.errorText);
    case ProcessResult::Status::TimedOut:
        return engine + QStringLiteral(" did not finish within its time limit");
    case ProcessResult::Status::Crashed:
        return engine + QStringLiteral(" crashed");
    case ProcessResult::Status::Exited:
        break;
    }
    if (ended.exitCode == 0)
        return QString();
    return engine + QStringLiteral(" failed (exit code ") + QString::number(ended.exitCode) + u')';
}

QString SupportContact(const QString& appPath)
{
    const auto lines = ReadTextLines(appPath + QStringLiteral("Lumivia-Support.cfg"));
    if (lines) {
        for (const QString& line : *lines)
            if (!line.trimmed().isEmpty())
                return line.trimmed();
    }
    return kDefaultContact;
}

QString EngineTimeOutMessage(const QString& enginePath, std::int32_t code, const QString& contact)
{
    return QStringLiteral("Program '") + enginePath + QStringLiteral("' timed out! (") +
           QString::number(code) + QStringLiteral(")") + kLineBreak + kLineBreak +
           QStringLiteral("Please report this problem to the developer: contact ") + contact +
           QStringLiteral(".");
}

void ShowEngineTimeOut(const Desktop& desktop, const ShellState& shell, std::int32_t code,
                       const QString& supportContact)
{
    desktop.messages->Inform(kApplicationTitle, MessageIcon::Critical,
                             EngineTimeOutMessage(shell.EnginePath, code, supportContact));
}

QString RunFileFaultText(const QString& problem)
{
    return QStringLiteral("The calculation cannot continue: ") + problem + u'.';
}

void ShowRunFileFault(const Desktop& desktop, const QString& problem)
{
    desktop.messages->Inform(kApplicationTitle, MessageIcon::Critical, RunFileFaultText(problem));
}

EngineRunStatus RunEngine(const Desktop& desktop, const ShellState& shell, const QString& jobPath,
                          const QString& supportContact, QString* fault)
{
    QFile::remove(shell.EngineInputPath);
    // Without its job the engine would leave no report, and the run would be told only that.
    if (QString problem; !CopyScratchFile(jobPath, shell.EngineInputPath, &problem)) {
        ShowRunFileFault(desktop, problem);
        return EngineRunStatus::InputNotWritten;
    }
    std::int32_t limit = kEngineTimeLimit;
    ProcessResult ended;
    const bool started = RunAndWait(*desktop.processes, *desktop.clock, shell.EnginePath,
                                    shell.AppPath, limit, &ended);
    if (fault)
        *fault = EngineProcessFault(shell.EnginePath, ended);
    if (limit == kTimedOutCode || limit == kTimedOutOverMidnightCode) {
        ShowEngineTimeOut(desktop, shell, limit, supportContact);
        return EngineRunStatus::TimedOut;
    }
    return started ? EngineRunStatus::Finished : EngineRunStatus::StartFailed;
}

} // namespace lumivia
