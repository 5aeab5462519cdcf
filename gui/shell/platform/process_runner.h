#pragma once
// Starting an external program and waiting for it with a time limit.
#include <QString>

#include <functional>
#include <memory>

namespace lumivia {

struct ProcessResult {
    enum class Status {
        StartFailed,  // the program could not be started at all
        TimedOut,     // still running at the time limit; it has been killed
        Crashed,      // ended abnormally (signal)
        Exited        // ended normally; exitCode holds its status
    };
    Status status = Status::StartFailed;
    int exitCode = 0;
    QString errorText;  // the platform's reason, for start failures
};

// A program started without waiting for it (see ProcessRunner::Start).
class StartedProcess {
public:
    virtual ~StartedProcess() = default;
    // True once the program has ended or could not be started; Result then says how.
    virtual bool Ended() const = 0;
    virtual ProcessResult Result() const = 0;
    // Ends the program and waits until it has gone; Result then answers TimedOut.
    virtual void Kill() = 0;
};

class ProcessRunner {
public:
    virtual ~ProcessRunner() = default;
    // Starts program (no shell, no arguments) in workingFolder and waits up to
    // timeLimitSeconds, processing window events while it waits so that the
    // user interface stays responsive.
    virtual ProcessResult RunAndWait(const QString& program, const QString& workingFolder,
                                     double timeLimitSeconds) = 0;
    // The same wait with the caller's own time rule: `expired` is asked on every pass of
    // the wait, after window events were processed; when it answers true the program is
    // killed and TimedOut returned.
    virtual ProcessResult RunUntil(const QString& program, const QString& workingFolder,
                                   const std::function<bool()>& expired) = 0;
    // Starts program (no shell, no arguments) in workingFolder and returns at once; the
    // caller watches it with WaitForAny and its own clock. Several may run at once.
    virtual std::unique_ptr<StartedProcess> Start(const QString& program, const QString& workingFolder) = 0;
    // Processes window events until a program started here ends or `milliseconds` pass.
    virtual void WaitForAny(int milliseconds) = 0;
};

} // namespace lumivia
