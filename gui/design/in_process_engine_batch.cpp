#include "in_process_engine_batch.h"

#include "engine_entry.h"
#include "engine_runner.h"

#include <QCoreApplication>

#include <algorithm>
#include <chrono>

namespace lumivia {

InProcessEngineBatch::InProcessEngineBatch(QString enginePath, int parallel)
    : EngineBatch(parallel), enginePath_(std::move(enginePath))
{
}

InProcessEngineBatch::~InProcessEngineBatch()
{
    {
        const std::lock_guard lock(mutex_);
        quit_ = true;
    }
    workChanged_.notify_all();
    for (std::thread& worker : workers_)
        worker.join();
}

EngineJobResult InProcessEngineBatch::RunOne(const QByteArray& job) const
{
    std::string report;
    std::string diagnostics;
    const int status =
        engine::RunJobText(std::string_view(job.constData(), static_cast<std::size_t>(job.size())), report, diagnostics);
    // A run that wrote nothing leaves the marker, as the program leaves it in its file.
    const QByteArray bytes =
        report.empty() ? EmptyReportMarker() : QByteArray(report.data(), static_cast<qsizetype>(report.size()));
    ProcessResult endedAs;
    endedAs.status = ProcessResult::Status::Exited;
    endedAs.exitCode = status;
    return Ended(EngineJobStatus::Finished, bytes, EngineProcessFault(enginePath_, endedAs));
}

void InProcessEngineBatch::Work()
{
    std::unique_lock lock(mutex_);
    for (;;) {
        // A worker runs a written job when there is one, else writes the next unit: a unit's
        // jobs are spread over the workers as soon as they are written.
        workChanged_.wait(lock, [&] {
            return quit_ || (batch_ && !batch_->stop && (!batch_->ready.empty() || batch_->nextUnit < batch_->units->size()));
        });
        if (quit_)
            return;
        Batch& batch = *batch_;
        if (!batch.ready.empty()) {
            const auto [unit, job] = batch.ready.front();
            batch.ready.pop_front();
            ++batch.busy;
            lock.unlock();
            EngineJobResult result = RunOne(batch.written[unit][job]);
            lock.lock();
            batch.results[unit][job] = std::move(result);
            ++batch.ended;
        } else {
            const std::size_t unit = batch.nextUnit++;
            ++batch.busy;
            lock.unlock();
            std::vector<QByteArray> jobs = (*batch.units)[unit]();
            lock.lock();
            batch.written[unit] = std::move(jobs);
            batch.isWritten[unit] = 1;
            batch.results[unit].resize(batch.written[unit].size());
            for (std::size_t job = 0; job < batch.written[unit].size(); ++job)
                batch.ready.emplace_back(unit, job);
            if (batch.written[unit].size() > 1)
                workChanged_.notify_all();
        }
        --batch.busy;
        if (batch.Done())
            doneChanged_.notify_one();
    }
}

std::vector<EngineJobResult> InProcessEngineBatch::RunEncoded(const std::vector<QByteArray>& jobs,
                                                              const RunProgress* progress,
                                                              const std::function<void()>& finished)
{
    std::vector<JobWriter> units;
    units.reserve(jobs.size());
    for (const QByteArray& job : jobs)
        units.emplace_back([&job] { return std::vector<QByteArray>{job}; });
    return OneJobUnits(std::move(units), progress, finished);
}

std::vector<std::vector<EngineJobResult>> InProcessEngineBatch::RunWritten(const std::vector<JobWriter>& units,
                                                                           const RunProgress* progress,
                                                                           const std::function<void()>& finished)
{
    if (units.empty())
        return {};
    Batch batch;
    batch.units = &units;
    batch.results.resize(units.size());
    batch.written.resize(units.size());
    batch.isWritten.assign(units.size(), 0);
    {
        const std::lock_guard lock(mutex_);
        while (workers_.size() < static_cast<std::size_t>(parallel_))
            workers_.emplace_back([this] { Work(); });
        batch_ = &batch;
    }
    workChanged_.notify_all();

    // The calling thread tells of ended jobs, looks for a cancel request and keeps the window's
    // events going. It is woken when the batch is done and otherwise looks every 20 ms: a job
    // ends in well under a millisecond, and waking for each would take a processor from the
    // workers.
    std::size_t told = 0;
    const auto tell = [&](std::size_t upto) {
        for (; told < upto; ++told) {
            ++engineRuns_;
            if (finished)
                finished();
        }
    };
    for (;;) {
        bool done = false;
        std::size_t ended = 0;
        {
            std::unique_lock lock(mutex_);
            done = doneChanged_.wait_for(lock, std::chrono::milliseconds(20), [&] { return batch.Done(); });
            ended = batch.ended;
        }
        tell(ended);
        // The window's events (a Cancel press among them) are seen at least once a batch, however
        // quickly its jobs end.
        if (QCoreApplication::instance())
            QCoreApplication::processEvents();
        if (done)
            break;
        if (progress && progress->CancelRequested()) {
            const std::lock_guard lock(mutex_);
            batch.stop = true;
        }
    }
    {
        const std::lock_guard lock(mutex_);
        batch_ = nullptr;
    }
    // What was never written comes back as not run; what was written and not run is NotRun
    // already.
    for (std::size_t unit = 0; unit < units.size(); ++unit)
        if (!batch.isWritten[unit])
            batch.results[unit].assign(1, EngineJobResult{});
    return std::move(batch.results);
}

} // namespace lumivia
