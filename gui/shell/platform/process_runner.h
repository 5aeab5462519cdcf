#pragma once
// Starting an external program and waiting for it with a time limit.
#include <QString>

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

class ProcessRunner {
public:
    virtual ~ProcessRunner() = default;
    // Starts program (no shell, no arguments) in workingFolder and waits up to
    // timeLimitSeconds, processing window events while it waits so that the
    // user interface stays responsive.
    virtual ProcessResult RunAndWait(const QString& program, const QString& workingFolder,
                                     double timeLimitSeconds) = 0;
};

} // namespace lumivia
