#include "engine_runner.h"

#include "file_helpers.h"
#include "scratch_files.h"
#include "text_file.h"

#include <QFile>

#include <cmath>

namespace lumivia {

namespace {

constexpr double kSecondsPerDay = 86400.0;

const QString kDefaultContact = QStringLiteral("the supplier of your copy of Lumivia");

} // namespace

bool RunAndWait(ProcessRunner& processes, Clock& clock, const QString& command,
                const QString& workingFolder, std::int32_t& limit)
{
    const double firstReading = clock.SecondsSinceMidnight();
    const double start = std::nearbyint(firstReading);
    double deadline = 0.0;
    bool overMidnight = false;
    if (limit > 0) {
        deadline = start + limit;
        if (deadline >= kSecondsPerDay) {
            deadline -= kSecondsPerDay;
            overMidnight = true;
        }
    }
    std::int32_t code = 0;
    const auto expired = [&] {
        const double now = clock.SecondsSinceMidnight();
        if (limit == 0 || !(now > deadline))
            return false;
        if (!overMidnight) {
            code = kTimedOutCode;
            return true;
        }
        // Before the clock wraps every reading lies above the early deadline. The wrap is
        // judged on the unrounded first reading: a start rounded up to 86400 would
        // otherwise take the next reading for a wrapped clock.
        if (now < firstReading) {
            code = kTimedOutOverMidnightCode;
            return true;
        }
        return false;
    };
    const ProcessResult result = processes.RunUntil(command, workingFolder, expired);
    if (result.status == ProcessResult::Status::StartFailed)
        return false;
    if (result.status == ProcessResult::Status::TimedOut)
        limit = code != 0 ? code : (overMidnight ? kTimedOutOverMidnightCode : kTimedOutCode);
    return true;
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

EngineRunStatus RunEngine(const Desktop& desktop, const ShellState& shell, const QString& jobPath,
                          const QString& supportContact)
{
    QFile::remove(shell.EngineInputPath);
    CopyScratchFile(jobPath, shell.EngineInputPath);
    std::int32_t limit = kEngineTimeLimit;
    const bool started = RunAndWait(*desktop.processes, *desktop.clock, shell.EnginePath,
                                    shell.AppPath, limit);
    if (limit == kTimedOutCode || limit == kTimedOutOverMidnightCode) {
        ShowEngineTimeOut(desktop, shell, limit, supportContact);
        return EngineRunStatus::TimedOut;
    }
    return started ? EngineRunStatus::Finished : EngineRunStatus::StartFailed;
}

} // namespace lumivia
