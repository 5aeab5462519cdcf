#pragma once
// The engine's code run in this process on worker threads: each job's text goes in, its
// report's text comes out, with no file and no process between. Jobs are written (for
// RunWritten) and reports read in the workers too. The workers are started with the first
// batch and wait between batches, so that a search's many small batches do not each start
// and end threads.
#include "engine_batch.h"

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

namespace lumivia {

class InProcessEngineBatch final : public EngineBatch {
public:
    // enginePath: the engine program the faults name; parallel: worker threads (at least 1).
    InProcessEngineBatch(QString enginePath, int parallel);
    ~InProcessEngineBatch() override;
    InProcessEngineBatch(const InProcessEngineBatch&) = delete;
    InProcessEngineBatch& operator=(const InProcessEngineBatch&) = delete;

    QString Problem() const override { return QString(); }
    std::vector<EngineJobResult> RunEncoded(const std::vector<QByteArray>& jobs, const RunProgress* progress = nullptr,
                                            const std::function<void()>& finished = {}) override;
    std::vector<std::vector<EngineJobResult>> RunWritten(const std::vector<JobWriter>& units,
                                                         const RunProgress* progress = nullptr,
                                                         const std::function<void()>& finished = {}) override;

private:
    // One batch as the workers share it; every member under mutex_ but the slots of a unit
    // being written or a job being run, which only the worker holding it touches.
    struct Batch {
        const std::vector<JobWriter>* units = nullptr;
        std::vector<std::vector<EngineJobResult>> results;
        std::vector<std::vector<QByteArray>> written;
        std::vector<char> isWritten;
        std::deque<std::pair<std::size_t, std::size_t>> ready;  // (unit, job) written, not yet taken
        std::size_t nextUnit = 0;
        std::size_t busy = 0;   // units being written and jobs being run
        std::size_t ended = 0;  // jobs ended
        bool stop = false;      // cancelled: nothing more is taken
        bool Done() const { return busy == 0 && (stop || (ready.empty() && nextUnit == units->size())); }
    };

    void Work();
    EngineJobResult RunOne(const QByteArray& job) const;

    QString enginePath_;
    std::mutex mutex_;
    std::condition_variable workChanged_;  // a batch begun, a unit written, a batch stopped, the end
    std::condition_variable doneChanged_;  // a job ended or the batch done: for the calling thread
    Batch* batch_ = nullptr;
    bool quit_ = false;
    std::vector<std::thread> workers_;
};

} // namespace lumivia
