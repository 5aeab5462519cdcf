#include "in_process_engine_batch.h"

#include "engine_entry.h"
#include "engine_runner.h"
#include "scratch_files.h"

#include <QCoreApplication>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

namespace lumivia {

InProcessEngineBatch::InProcessEngineBatch(QString enginePath, int parallel)
    : EngineBatch(parallel), enginePath_(std::move(enginePath))
{
}

std::vector<EngineJobResult> InProcessEngineBatch::Run(const std::vector<QStringList>& jobs,
                                                       const RunProgress* progress,
                                                       const std::function<void()>& finished)
{
    std::vector<EngineJobResult> results(jobs.size());
    if (jobs.empty())
        return results;

    std::atomic<std::size_t> next{0};
    std::atomic<bool> stop{false};
    std::mutex mutex;
    std::condition_variable doneChanged;
    // Atomic besides being changed under the mutex: the wait's predicate reads it, and not every
    // thread checker sees the mutex taken again after a timed wait.
    std::atomic<std::size_t> ended{0};

    // Each worker takes the next job, encodes it, runs the engine on it and reads the report:
    // everything of a job but the caller's own bookkeeping happens here.
    const auto work = [&] {
        for (;;) {
            if (stop.load())
                return;
            const std::size_t i = next.fetch_add(1);
            if (i >= jobs.size())
                return;
            const QByteArray job = ScratchLineBytes(jobs[i]);
            std::string report;
            std::string diagnostics;
            const int status = engine::RunJobText(std::string_view(job.constData(), static_cast<std::size_t>(job.size())),
                                                  report, diagnostics);
            // A run that wrote nothing leaves the marker, as the program leaves it in its file.
            const QByteArray bytes = report.empty() ? EmptyReportMarker()
                                                    : QByteArray(report.data(), static_cast<qsizetype>(report.size()));
            ProcessResult endedAs;
            endedAs.status = ProcessResult::Status::Exited;
            endedAs.exitCode = status;
            results[i] = Ended(EngineJobStatus::Finished, bytes, EngineProcessFault(enginePath_, endedAs));
            {
                const std::lock_guard lock(mutex);
                ++ended;
            }
            doneChanged.notify_one();
        }
    };

    const std::size_t workers = std::min<std::size_t>(static_cast<std::size_t>(parallel_), jobs.size());
    std::vector<std::thread> threads;
    threads.reserve(workers);
    for (std::size_t w = 0; w < workers; ++w)
        threads.emplace_back(work);

    // The calling thread tells of each ended job, looks for a cancel request and keeps the
    // window's events going.
    std::size_t told = 0;
    const auto tell = [&](std::size_t upto) {
        for (; told < upto; ++told) {
            ++engineRuns_;
            if (finished)
                finished();
        }
    };
    for (;;) {
        std::size_t now = 0;
        {
            std::unique_lock lock(mutex);
            doneChanged.wait_for(lock, std::chrono::milliseconds(20), [&] { return ended > told; });
            now = ended;
        }
        tell(now);
        // The window's events (a Cancel press among them) are seen at least once a batch, however
        // quickly its jobs end.
        if (QCoreApplication::instance())
            QCoreApplication::processEvents();
        if (progress && progress->CancelRequested())
            stop = true;
        if (stop.load() || now == jobs.size())
            break;
    }
    // The jobs already taken end before the batch does.
    for (std::thread& thread : threads)
        thread.join();
    tell(ended.load());
    return results;
}

} // namespace lumivia
