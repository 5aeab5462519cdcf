#pragma once
// Several engine jobs at once. Each running job has a scratch folder of its own (outside the
// application folder), so that concurrent engines never share a VELDAT or a VELOUT, and the
// application folder's own pair is left to the ordinary single run.
#include "compliance.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <functional>
#include <memory>
#include <vector>

namespace lumivia {

enum class PoolJobStatus {
    Finished,     // the engine ended; its report (or the marker left in its place) was read
    StartFailed,  // the engine could not be started; the marker report was read
    TimedOut,     // still running at the time limit; it was killed
    NotRun,       // the batch was cancelled before this job started
};

struct PoolJobResult {
    PoolJobStatus Status = PoolJobStatus::NotRun;
    EngineResults Results;
    // The engine's report file as it was left (only when the pool keeps reports).
    QByteArray Report;
};

// The number of engine jobs to run at once when nothing says otherwise: the processors.
int DefaultParallelJobs();

class EnginePool {
public:
    // enginePath: the engine program; parallel: jobs at once (at least 1); timeLimitMs: the
    // limit of one engine run.
    EnginePool(QString enginePath, int parallel, int timeLimitMs = 20000);
    ~EnginePool();
    EnginePool(const EnginePool&) = delete;
    EnginePool& operator=(const EnginePool&) = delete;

    // Empty when the scratch folders could be made, otherwise why not.
    QString Problem() const;
    int Parallel() const { return parallel_; }
    // Keep each job's report file in its result besides the values read from it.
    void KeepReports(bool keep) { keepReports_ = keep; }

    // Runs every job (the lines of a complete engine job file) and returns their results
    // in job order. Window events are processed while the engines run. `cancelled` is asked
    // whenever a job ends: once it answers true no further job is started, the running
    // ones are finished, and the rest come back NotRun. `finished` is told each ended job.
    std::vector<PoolJobResult> Run(const std::vector<QStringList>& jobs,
                                   const std::function<bool()>& cancelled = {},
                                   const std::function<void()>& finished = {});

    // Engine runs made so far.
    int EngineRuns() const { return engineRuns_; }

private:
    QString enginePath_;
    int parallel_;
    int timeLimitMs_;
    std::unique_ptr<QTemporaryDir> scratch_;
    int engineRuns_ = 0;
    bool keepReports_ = false;
};

} // namespace lumivia
