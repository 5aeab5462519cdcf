#include "in_process_engine_batch.h"

#include "engine_entry.h"
#include "engine_runner.h"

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

// A unit of the batch: its writer, its jobs once written, their results.
struct InProcessEngineBatch::Unit {
    std::size_t number = 0;  // in the order fed
    JobWriter write;
    std::vector<QByteArray> jobs;
    std::vector<EngineJobResult> results;
    bool written = false;
    std::size_t left = 0;  // its jobs written and not yet ended
};

std::vector<std::vector<EngineJobResult>> InProcessEngineBatch::RunWritten(const std::vector<JobWriter>& units,
                                                                           const RunProgress* progress,
                                                                           const std::function<void()>& finished)
{
    std::deque<Unit> batch;
    for (const JobWriter& write : units)
        batch.push_back(Unit{batch.size(), write, {}, {}, false, 0});
    RunUnits(batch, nullptr, progress, finished);
    // What was never written comes back as not run; what was written and not run is NotRun
    // already.
    std::vector<std::vector<EngineJobResult>> results(units.size());
    for (std::size_t u = 0; u < units.size(); ++u) {
        if (batch[u].written)
            results[u] = std::move(batch[u].results);
        else
            results[u].assign(1, EngineJobResult{});
    }
    return results;
}

void InProcessEngineBatch::RunFed(const UnitFeeder& feed, const RunProgress* progress,
                                  const std::function<void()>& finished)
{
    std::deque<Unit> batch;
    RunUnits(batch, &feed, progress, finished);
}

void InProcessEngineBatch::RunUnits(std::deque<Unit>& units, const UnitFeeder* feed, const RunProgress* progress,
                                    const std::function<void()>& finished)
{
    if (feed)
        for (JobWriter& write : (*feed)(nullptr))
            units.push_back(Unit{units.size(), std::move(write), {}, {}, false, 0});
    if (units.empty())
        return;

    // Everything below under `mutex` but the writing and the engine runs themselves, which work
    // on a unit's own slots, reached through a pointer taken under the lock (a deque's elements
    // stay where they are as it grows). The threads start after the batch is set up and are
    // joined before its results are read.
    std::mutex mutex;
    std::condition_variable workChanged;  // a unit written, fed or ended, or a worker gone
    std::deque<std::pair<Unit*, std::size_t>> ready;  // (unit, job) written, not yet taken
    std::size_t nextUnit = 0;
    std::size_t writing = 0;
    std::size_t running = 0;
    // What the calling thread shares with the workers while they run is atomic, and its timed
    // wait takes a mutex of its own: not every thread checker follows a mutex through a timed
    // wait. A cancel needs no wake-up: a worker waits only for another's writing or running,
    // which ends.
    std::atomic<bool> stop{false};
    std::mutex doneMutex;
    std::condition_variable doneChanged;
    std::atomic<std::size_t> ended{0};
    std::atomic<std::size_t> workersLeft{0};

    // A unit's last job has ended (or it had none): its jobs' texts go, and the feeder hears
    // of it and may add more; a fed unit's results go once it has.
    const auto unitEnded = [&](Unit& unit) {
        unit.jobs = {};
        if (!feed)
            return;
        if (!stop.load()) {
            const EndedUnit done{unit.number, unit.results};
            for (JobWriter& write : (*feed)(&done))
                units.push_back(Unit{units.size(), std::move(write), {}, {}, false, 0});
        }
        unit.results = {};
    };

    // Each worker runs a written job when there is one, else writes the next unit: a unit's
    // jobs are spread over the workers as soon as they are written. A worker leaves when
    // nothing is left to write or run and nobody is still writing or running (whose end could
    // feed more).
    const auto work = [&] {
        std::unique_lock lock(mutex);
        for (;;) {
            workChanged.wait(lock, [&] {
                return stop.load() || !ready.empty() || nextUnit < units.size() || (writing == 0 && running == 0);
            });
            if (stop.load())
                break;
            if (!ready.empty()) {
                const auto [unit, job] = ready.front();
                ready.pop_front();
                ++running;
                lock.unlock();
                EngineJobResult result = RunOne(unit->jobs[job]);
                lock.lock();
                --running;
                unit->results[job] = std::move(result);
                ++ended;
                if (--unit->left == 0)
                    unitEnded(*unit);
                workChanged.notify_all();
                continue;
            }
            if (nextUnit < units.size()) {
                Unit* unit = &units[nextUnit++];
                ++writing;
                lock.unlock();
                std::vector<QByteArray> jobs = unit->write();
                unit->write = nullptr;
                lock.lock();
                --writing;
                unit->jobs = std::move(jobs);
                unit->written = true;
                unit->left = unit->jobs.size();
                unit->results.resize(unit->jobs.size());
                for (std::size_t job = 0; job < unit->jobs.size(); ++job)
                    ready.emplace_back(unit, job);
                if (unit->jobs.empty())
                    unitEnded(*unit);
                workChanged.notify_all();
                continue;
            }
            break;
        }
        // Whoever waits for this worker's writing or running sees that it is gone.
        workChanged.notify_all();
        lock.unlock();
        if (--workersLeft == 0) {
            { const std::lock_guard doneLock(doneMutex); }
            doneChanged.notify_one();
        }
    };

    // Fed batches grow as they run, so they get every worker.
    const std::size_t workers =
        feed ? static_cast<std::size_t>(parallel_) : std::min<std::size_t>(static_cast<std::size_t>(parallel_), units.size());
    std::vector<std::thread> threads;
    threads.reserve(workers);
    workersLeft = workers;
    for (std::size_t w = 0; w < workers; ++w)
        threads.emplace_back(work);

    // The calling thread tells of ended jobs, looks for a cancel request and keeps the window's
    // events going. It is woken when the workers are gone and otherwise looks every 20 ms: a
    // job ends in well under a millisecond, and waking for each would take a processor from
    // the workers.
    std::size_t told = 0;
    const auto tell = [&](std::size_t upto) {
        for (; told < upto; ++told) {
            ++engineRuns_;
            if (finished)
                finished();
        }
    };
    for (;;) {
        bool gone = false;
        {
            std::unique_lock lock(doneMutex);
            gone = doneChanged.wait_for(lock, std::chrono::milliseconds(20), [&] { return workersLeft.load() == 0; });
        }
        tell(ended.load());
        // The window's events (a Cancel press among them) are seen at least once a batch, however
        // quickly its jobs end.
        if (QCoreApplication::instance())
            QCoreApplication::processEvents();
        if (gone)
            break;
        if (progress && progress->CancelRequested())
            stop = true;
    }
    // The jobs already taken end before the batch does.
    for (std::thread& thread : threads)
        thread.join();
    tell(ended.load());
}

} // namespace lumivia
