#include "engine_pool.h"

#include "engine_runner.h"
#include "scratch_files.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QEventLoop>
#include <QProcess>
#include <QThread>
#include <QTimer>

#include <algorithm>

#include <unistd.h>

namespace lumivia {

namespace {

const QString kEmptyReportMarker = QStringLiteral(" ERROR - EMPTY FILE");
const QString kFolderPattern = QStringLiteral("lumivia-engine-");
const QString kOwnerLock = QStringLiteral("owner.lck");

// One place to run a job: its folder, its process and its time limit.
struct Slot {
    QString folder;
    std::unique_ptr<QProcess> process;
    std::unique_ptr<QTimer> timer;
    int job = -1;
    bool timedOut = false;
    QString fault;  // set before the process ends when the job could not be given to it
};

} // namespace

int DefaultParallelJobs()
{
    return std::max(1, QThread::idealThreadCount());
}

int MostParallelJobs()
{
    return 4 * DefaultParallelJobs();
}

int RemoveAbandonedEngineFolders()
{
    int removed = 0;
    const QDir temp(QDir::tempPath());
    const QFileInfoList folders =
        temp.entryInfoList({kFolderPattern + u'*'}, QDir::Dirs | QDir::NoDotAndDotDot | QDir::NoSymLinks);
    const QDateTime dayAgo = QDateTime::currentDateTime().addDays(-1);
    for (const QFileInfo& folder : folders) {
        // Another user's folders are theirs to clear.
        if (folder.isSymLink() || folder.ownerId() != static_cast<uint>(::getuid()))
            continue;
        const QString lockPath = folder.filePath() + u'/' + kOwnerLock;
        bool abandoned = false;
        if (QFileInfo::exists(lockPath)) {
            QLockFile owner(lockPath);
            owner.setStaleLockTime(0);
            abandoned = owner.tryLock(0);
            if (abandoned)
                owner.unlock();
        } else {
            // A folder without an owner's lock is being made now, or is a day old and forgotten.
            abandoned = folder.lastModified() < dayAgo;
        }
        if (abandoned && QDir(folder.filePath()).removeRecursively())
            ++removed;
    }
    return removed;
}

EnginePool::EnginePool(QString enginePath, int parallel, int timeLimitMs)
    : enginePath_(std::move(enginePath)), parallel_(std::max(1, parallel)), timeLimitMs_(timeLimitMs),
      scratch_(std::make_unique<QTemporaryDir>(QDir::tempPath() + u'/' + kFolderPattern + QStringLiteral("XXXXXX")))
{
    if (!scratch_->isValid())
        return;
    owner_ = std::make_unique<QLockFile>(scratch_->filePath(kOwnerLock));
    owner_->setStaleLockTime(0);
    owner_->tryLock(0);
    for (int i = 0; i < parallel_; ++i)
        QDir(scratch_->path()).mkdir(QString::number(i));
}

EnginePool::~EnginePool() = default;

QString EnginePool::Problem() const
{
    if (!scratch_->isValid())
        return QStringLiteral("cannot make a scratch folder: ") + scratch_->errorString();
    return QString();
}

std::vector<PoolJobResult> EnginePool::Run(const std::vector<QStringList>& jobs,
                                           const RunProgress* progress,
                                           const std::function<void()>& finished)
{
    std::vector<PoolJobResult> results(jobs.size());
    if (jobs.empty() || !Problem().isEmpty())
        return results;

    QEventLoop loop;
    std::size_t next = 0;
    int running = 0;
    int queued = 0;  // starts asked for and not yet made
    bool stop = false;
    std::vector<Slot> places(static_cast<std::size_t>(std::min<std::size_t>(parallel_, jobs.size())));

    std::function<void(Slot&)> startNext;
    const auto ended = [&](Slot& slot, PoolJobStatus status) {
        slot.timer->stop();
        PoolJobResult& result = results[static_cast<std::size_t>(slot.job)];
        result.Status = slot.timedOut ? PoolJobStatus::TimedOut : status;
        if (result.Status == PoolJobStatus::TimedOut) {
            result.Fault = QStringLiteral("the engine '") + enginePath_ + QStringLiteral("' did not finish within its time limit");
            stop = true;
        } else {
            const QString report = slot.folder + QStringLiteral("/VELOUT");
            result.Results = ReadEngineResults(report);
            QFile file(report);
            const QByteArray bytes = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
            if (keepReports_)
                result.Report = bytes;
            ProcessResult process;
            process.status = status == PoolJobStatus::StartFailed ? ProcessResult::Status::StartFailed
                             : slot.process->exitStatus() == QProcess::CrashExit ? ProcessResult::Status::Crashed
                                                                                  : ProcessResult::Status::Exited;
            process.exitCode = slot.process->exitCode();
            if (status == PoolJobStatus::StartFailed)
                process.errorText = slot.process->errorString();
            result.Fault = !slot.fault.isEmpty() ? slot.fault : EngineProcessFault(enginePath_, process);
            if (result.Fault.isEmpty())
                result.Fault = EngineReportFault(bytes);
            // What a failed engine left is not an answer, even where it reads as one.
            if (!result.Fault.isEmpty())
                result.Results = EngineResults{};
        }
        slot.job = -1;
        --running;
        ++engineRuns_;
        if (finished)
            finished();
        if (!stop && progress && progress->CancelRequested())
            stop = true;
        // The next job starts from the event loop, not from inside the process's own signal.
        ++queued;
        QMetaObject::invokeMethod(
            &loop,
            [&, s = &slot] {
                --queued;
                startNext(*s);
                if (running == 0 && queued == 0)
                    loop.quit();
            },
            Qt::QueuedConnection);
    };
    startNext = [&](Slot& slot) {
        if (stop || next >= jobs.size())
            return;
        slot.job = static_cast<int>(next++);
        slot.timedOut = false;
        slot.fault.clear();
        // A run that leaves no report of its own leaves the marker, which reads as no results.
        const QString report = slot.folder + QStringLiteral("/VELOUT");
        const QString job = slot.folder + QStringLiteral("/VELDAT");
        QFile::remove(job);
        if (!WriteScratchLines(report, {kEmptyReportMarker}) ||
            !WriteScratchLines(job, jobs[static_cast<std::size_t>(slot.job)]))
            // The engine then finds no job (or no marker to replace) and the job is a fault,
            // not a report of another job.
            slot.fault = QStringLiteral("the engine's job file cannot be written in the scratch folder '") +
                         QDir::toNativeSeparators(slot.folder) + QStringLiteral("' (is the disk full?)");
        ++running;
        slot.timer->start(timeLimitMs_);
        slot.process->start();
    };

    for (std::size_t i = 0; i < places.size(); ++i) {
        Slot& slot = places[i];
        slot.folder = scratch_->path() + QLatin1Char('/') + QString::number(i);
        slot.process = std::make_unique<QProcess>();
        slot.process->setProgram(enginePath_);
        slot.process->setWorkingDirectory(slot.folder);
        slot.process->setStandardOutputFile(QProcess::nullDevice());
        slot.process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        slot.timer = std::make_unique<QTimer>();
        slot.timer->setSingleShot(true);
        QObject::connect(slot.timer.get(), &QTimer::timeout, slot.process.get(), [&slot] {
            slot.timedOut = true;
            slot.process->kill();
        });
        QObject::connect(slot.process.get(), &QProcess::finished, &loop,
                         [&ended, &slot] { ended(slot, PoolJobStatus::Finished); });
        QObject::connect(slot.process.get(), &QProcess::errorOccurred, &loop, [&ended, &slot](QProcess::ProcessError e) {
            if (e == QProcess::FailedToStart)
                ended(slot, PoolJobStatus::StartFailed);
        });
    }
    for (Slot& slot : places)
        startNext(slot);
    if (running > 0 || queued > 0)
        loop.exec();
    return results;
}

} // namespace lumivia
