#include "platform/qt/qt_system.h"

#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QLockFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTime>
#include <QTimer>

#include <algorithm>

namespace lumivia {

double SystemClock::SecondsSinceMidnight()
{
    return QTime::currentTime().msecsSinceStartOfDay() / 1000.0;
}

QDateTime SystemClock::Now()
{
    return QDateTime::currentDateTime();
}

ProcessResult QtProcessRunner::RunAndWait(const QString& program, const QString& workingFolder,
                                          double timeLimitSeconds)
{
    const double start = clock_.SecondsSinceMidnight();
    return RunUntil(program, workingFolder, [this, start, timeLimitSeconds] {
        return ElapsedSeconds(start, clock_.SecondsSinceMidnight()) >= timeLimitSeconds;
    });
}

ProcessResult QtProcessRunner::RunUntil(const QString& program, const QString& workingFolder,
                                        const std::function<bool()>& expired)
{
    QProcess process;
    process.setProgram(program);
    process.setArguments({});
    process.setWorkingDirectory(workingFolder);
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process.setStandardOutputFile(QProcess::nullDevice());
    process.start();
    if (!process.waitForStarted(10000)) {
        ProcessResult failed{ProcessResult::Status::StartFailed, 0, process.errorString()};
        if (process.state() != QProcess::NotRunning) {
            process.kill();
            process.waitForFinished(2000);
        }
        return failed;
    }

    // Blocks in short slices (no busy loop) and returns as soon as the program ends.
    while (!process.waitForFinished(25)) {
        if (process.state() == QProcess::NotRunning)
            break;
        // Keep the window responsive: a Cancel press is seen by the caller afterwards.
        QCoreApplication::processEvents();
        if (expired()) {
            process.kill();
            process.waitForFinished(5000);
            return {ProcessResult::Status::TimedOut, 0, QString()};
        }
    }
    if (process.exitStatus() == QProcess::CrashExit)
        return {ProcessResult::Status::Crashed, process.exitCode(), process.errorString()};
    return {ProcessResult::Status::Exited, process.exitCode(), QString()};
}

class QtStartedProcess final : public StartedProcess {
public:
    QtStartedProcess(QtProcessRunner& runner, const QString& program, const QString& workingFolder)
        : runner_(runner)
    {
        process_.setProgram(program);
        process_.setArguments({});
        process_.setWorkingDirectory(workingFolder);
        process_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        process_.setStandardOutputFile(QProcess::nullDevice());
        QObject::connect(&process_, &QProcess::finished, [this] { End(); });
        QObject::connect(&process_, &QProcess::errorOccurred, [this](QProcess::ProcessError error) {
            if (error == QProcess::FailedToStart) {
                startFailed_ = true;
                End();
            }
        });
        process_.start();
    }
    ~QtStartedProcess() override
    {
        if (process_.state() != QProcess::NotRunning) {
            process_.disconnect();
            process_.kill();
            process_.waitForFinished(5000);
        }
    }
    bool Ended() const override { return ended_; }
    ProcessResult Result() const override
    {
        if (killed_)
            return {ProcessResult::Status::TimedOut, 0, QString()};
        if (startFailed_)
            return {ProcessResult::Status::StartFailed, 0, process_.errorString()};
        if (!ended_ || process_.exitStatus() == QProcess::CrashExit)
            return {ProcessResult::Status::Crashed, process_.exitCode(), process_.errorString()};
        return {ProcessResult::Status::Exited, process_.exitCode(), QString()};
    }
    void Kill() override
    {
        if (ended_)
            return;
        killed_ = true;
        process_.kill();
        process_.waitForFinished(5000);
        End();
    }

private:
    void End()
    {
        if (ended_)
            return;
        ended_ = true;
        runner_.ProcessEnded();
    }

    QtProcessRunner& runner_;
    QProcess process_;
    bool ended_ = false;
    bool startFailed_ = false;
    bool killed_ = false;
};

std::unique_ptr<StartedProcess> QtProcessRunner::Start(const QString& program, const QString& workingFolder)
{
    return std::make_unique<QtStartedProcess>(*this, program, workingFolder);
}

void QtProcessRunner::ProcessEnded()
{
    ++endedUnseen_;
    if (waiting_)
        waiting_->quit();
}

void QtProcessRunner::WaitForAny(int milliseconds)
{
    if (endedUnseen_ == 0) {
        QEventLoop loop;
        QTimer::singleShot(std::max(0, milliseconds), &loop, &QEventLoop::quit);
        waiting_ = &loop;
        loop.exec();
        waiting_ = nullptr;
    } else {
        QCoreApplication::processEvents();
    }
    endedUnseen_ = 0;
}

QtInstanceLock::QtInstanceLock(const QString& lockName, const QString& folder)
{
    QString dir = folder;
    if (dir.isEmpty())
        dir = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (dir.isEmpty())
        dir = QDir::tempPath();
    path_ = QDir(dir).filePath(lockName);
    lock_ = std::make_unique<QLockFile>(path_);
}

QtInstanceLock::~QtInstanceLock() = default;

bool QtInstanceLock::TryAcquire()
{
    // A lock left by a crashed instance is stale (its process is gone) and is taken over.
    return lock_->isLocked() || lock_->tryLock(0);
}

} // namespace lumivia
