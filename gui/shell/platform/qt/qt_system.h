#pragma once
// The system clock, the process runner and the single-instance lock: Qt Core only, so that
// the command-line programs need no graphics libraries to start.
#include "platform/clock.h"
#include "platform/instance_lock.h"
#include "platform/process_runner.h"

#include <memory>

class QEventLoop;
class QLockFile;

namespace lumivia {

class SystemClock final : public Clock {
public:
    double SecondsSinceMidnight() override;
    QDateTime Now() override;
};

// Runs a program with QProcess and waits on the given clock, so that a test can drive
// the time limit; a wait across midnight still counts the right time.
class QtProcessRunner final : public ProcessRunner {
public:
    explicit QtProcessRunner(Clock& clock) : clock_(clock) {}
    ProcessResult RunAndWait(const QString& program, const QString& workingFolder,
                             double timeLimitSeconds) override;
    ProcessResult RunUntil(const QString& program, const QString& workingFolder,
                           const std::function<bool()>& expired) override;
    // The programs started here must end (or be dropped) before the runner goes.
    std::unique_ptr<StartedProcess> Start(const QString& program, const QString& workingFolder) override;
    void WaitForAny(int milliseconds) override;

private:
    friend class QtStartedProcess;
    void ProcessEnded();

    Clock& clock_;
    QEventLoop* waiting_ = nullptr;
    int endedUnseen_ = 0;  // programs that ended while nobody waited
};

// A lock file in the user's runtime (or temporary) folder.
class QtInstanceLock final : public InstanceLock {
public:
    // lockName: the lock file's name; tests pass their own.
    explicit QtInstanceLock(const QString& lockName = QStringLiteral("lumivia.lock"),
                            const QString& folder = QString());
    ~QtInstanceLock() override;
    bool TryAcquire() override;
    QString path() const { return path_; }

private:
    QString path_;
    std::unique_ptr<QLockFile> lock_;
};

} // namespace lumivia
