#include "engine_pool.h"

#include "scratch_files.h"

#include <QDir>
#include <QFile>
#include <QEventLoop>
#include <QProcess>
#include <QThread>
#include <QTimer>

#include <algorithm>

namespace lumivia {

namespace {

const QString kEmptyReportMarker = QStringLiteral(" ERROR - EMPTY FILE");

// One place to run a job: its folder, its process and its time limit.
struct Slot {
    QString folder;
    std::unique_ptr<QProcess> process;
    std::unique_ptr<QTimer> timer;
    int job = -1;
    bool timedOut = false;
};

} // namespace

int DefaultParallelJobs()
{
    return std::max(1, QThread::idealThreadCount());
}

EnginePool::EnginePool(QString enginePath, int parallel, int timeLimitMs)
    : enginePath_(std::move(enginePath)), parallel_(std::max(1, parallel)), timeLimitMs_(timeLimitMs),
      scratch_(std::make_unique<QTemporaryDir>(QDir::tempPath() + QStringLiteral("/lumivia-engine-XXXXXX")))
{
    if (scratch_->isValid())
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
                                           const std::function<bool()>& cancelled,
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
        if (result.Status != PoolJobStatus::TimedOut) {
            const QString report = slot.folder + QStringLiteral("/VELOUT");
            result.Results = ReadEngineResults(report);
            if (keepReports_) {
                QFile file(report);
                if (file.open(QIODevice::ReadOnly))
                    result.Report = file.readAll();
            }
        }
        slot.job = -1;
        --running;
        ++engineRuns_;
        if (finished)
            finished();
        if (!stop && cancelled && cancelled())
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
        // A run that leaves no report of its own leaves the marker, which reads as no results.
        WriteScratchLines(slot.folder + QStringLiteral("/VELOUT"), {kEmptyReportMarker});
        WriteScratchLines(slot.folder + QStringLiteral("/VELDAT"), jobs[static_cast<std::size_t>(slot.job)]);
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
