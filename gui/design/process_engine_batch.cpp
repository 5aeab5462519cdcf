#include "process_engine_batch.h"

#include "engine_runner.h"
#include "platform/clock.h"
#include "platform/process_runner.h"
#include "scratch_files.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

#include <unistd.h>

namespace lumivia {

namespace {

const QString kFolderPattern = QStringLiteral("lumivia-engine-");
const QString kOwnerLock = QStringLiteral("owner.lck");
// The longest wait for an engine to end before the time limits are looked at again.
constexpr int kWatchSliceMs = 50;

// One place to run a job: its folder, its process and when it started.
struct Slot {
    QString folder;
    std::unique_ptr<StartedProcess> process;
    double started = 0.0;
    int job = -1;
    QString fault;  // set before the process starts when the job could not be given to it
};

} // namespace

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

ProcessEngineBatch::ProcessEngineBatch(ProcessRunner& processes, Clock& clock, QString enginePath, int parallel,
                                       int timeLimitMs)
    : EngineBatch(parallel), processes_(processes), clock_(clock), enginePath_(std::move(enginePath)),
      timeLimitMs_(timeLimitMs),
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

ProcessEngineBatch::~ProcessEngineBatch() = default;

QString ProcessEngineBatch::Problem() const
{
    if (!scratch_->isValid())
        return QStringLiteral("cannot make a scratch folder: ") + scratch_->errorString();
    return QString();
}

std::vector<EngineJobResult> ProcessEngineBatch::RunEncoded(const std::vector<QByteArray>& jobs,
                                                            const RunProgress* progress,
                                                            const std::function<void()>& finished)
{
    std::vector<EngineJobResult> results(jobs.size());
    if (jobs.empty() || !Problem().isEmpty())
        return results;

    std::size_t next = 0;
    bool stop = false;
    std::vector<Slot> places(static_cast<std::size_t>(std::min<std::size_t>(parallel_, jobs.size())));
    for (std::size_t i = 0; i < places.size(); ++i)
        places[i].folder = scratch_->path() + QLatin1Char('/') + QString::number(i);

    const auto start = [&](Slot& slot) {
        slot.job = static_cast<int>(next++);
        slot.fault.clear();
        // A run that leaves no report of its own leaves the marker, which reads as no results.
        const QString report = slot.folder + QStringLiteral("/VELOUT");
        const QString job = slot.folder + QStringLiteral("/VELDAT");
        QFile::remove(job);
        if (!WriteScratchBytes(report, EmptyReportMarker()) ||
            !WriteScratchBytes(job, jobs[static_cast<std::size_t>(slot.job)]))
            // The engine then finds no job (or no marker to replace) and the job is a fault,
            // not a report of another job.
            slot.fault = QStringLiteral("the engine's job file cannot be written in the scratch folder '") +
                         QDir::toNativeSeparators(slot.folder) + QStringLiteral("' (is the disk full?)");
        slot.started = clock_.MonotonicSeconds();
        slot.process = processes_.Start(enginePath_, slot.folder);
    };
    const auto end = [&](Slot& slot) {
        const ProcessResult ended = slot.process->Result();
        slot.process.reset();
        EngineJobResult& result = results[static_cast<std::size_t>(slot.job)];
        slot.job = -1;
        ++engineRuns_;
        if (ended.status == ProcessResult::Status::TimedOut) {
            result.Status = EngineJobStatus::TimedOut;
            result.Fault = EngineProcessFault(enginePath_, ended);
            stop = true;
        } else {
            QFile file(slot.folder + QStringLiteral("/VELOUT"));
            const QByteArray report = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
            QString fault = !slot.fault.isEmpty() ? slot.fault : EngineProcessFault(enginePath_, ended);
            result = Ended(ended.status == ProcessResult::Status::StartFailed ? EngineJobStatus::StartFailed
                                                                              : EngineJobStatus::Finished,
                           report, std::move(fault));
        }
        if (finished)
            finished();
        if (!stop && progress && progress->CancelRequested())
            stop = true;
    };

    const double limit = timeLimitMs_ / 1000.0;
    for (;;) {
        int running = 0;
        for (Slot& slot : places) {
            if (slot.job >= 0 && slot.process->Ended())
                end(slot);
            if (slot.job < 0 && !stop && next < jobs.size())
                start(slot);
            if (slot.job >= 0)
                ++running;
        }
        if (running == 0)
            break;
        // Measured on the monotonic clock: the local time may wrap at midnight or jump an hour
        // during a run, and neither may end a working engine nor keep a hanging one waited for.
        const double now = clock_.MonotonicSeconds();
        double wait = kWatchSliceMs / 1000.0;
        for (Slot& slot : places) {
            if (slot.job < 0 || slot.process->Ended())
                continue;
            if (now - slot.started >= limit)
                slot.process->Kill();
            else
                wait = std::min(wait, limit - (now - slot.started));
        }
        if (std::none_of(places.begin(), places.end(),
                         [](const Slot& slot) { return slot.job >= 0 && slot.process->Ended(); }))
            processes_.WaitForAny(std::max(1, static_cast<int>(wait * 1000.0 + 0.5)));
    }
    return results;
}

} // namespace lumivia
