#pragma once
// Several engine jobs at once. Each running job has a scratch folder of its own (outside the
// application folder), so that concurrent engines never share a VELDAT or a VELOUT, and the
// application folder's own pair is left to the ordinary single run.
#include "compliance.h"
#include "run_progress.h"

#include <QByteArray>
#include <QLockFile>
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
    NotRun,       // the batch was cancelled (or a job timed out) before this job started
};

struct PoolJobResult {
    PoolJobStatus Status = PoolJobStatus::NotRun;
    EngineResults Results;
    // The engine's report file as it was left (only when the pool keeps reports).
    QByteArray Report;
    // Why the job gave no report of the engine's to read (see EngineProcessFault and
    // EngineReportFault); empty when it did.
    QString Fault;
};

// The number of engine jobs to run at once when nothing says otherwise: the processors.
int DefaultParallelJobs();

// The most engines a run starts at once: more only make each job wait longer for a processor
// (and for the time limit), four for every processor.
int MostParallelJobs();

// Removes the scratch folders of pools whose program has gone (killed, or crashed) from the
// system's temporary folder; a folder still in use keeps its owner's lock and is left. Returns
// how many were removed.
int RemoveAbandonedEngineFolders();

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
    // in job order. Window events are processed while the engines run. A cancel request of
    // `progress` (when given) is looked at whenever a job ends: once made no further job is
    // started, the running ones are finished, and the rest come back NotRun. A job that times
    // out stops the batch the same way: an engine that hangs on one job hangs on the next,
    // and each would cost the whole time limit. `finished` is told each ended job.
    std::vector<PoolJobResult> Run(const std::vector<QStringList>& jobs, const RunProgress* progress = nullptr,
                                   const std::function<void()>& finished = {});

    // Engine runs made so far.
    int EngineRuns() const { return engineRuns_; }

private:
    QString enginePath_;
    int parallel_;
    int timeLimitMs_;
    std::unique_ptr<QTemporaryDir> scratch_;
    // Held while the pool lives, so that a later start can tell a folder in use from one
    // left by a killed program.
    std::unique_ptr<QLockFile> owner_;
    int engineRuns_ = 0;
    bool keepReports_ = false;
};

} // namespace lumivia
