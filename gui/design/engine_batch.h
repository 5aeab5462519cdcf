#pragma once
// Running many engine jobs at once. Two runners stand behind one interface: the engine as a
// program, one process per job in scratch folders of its own (ProcessEngineBatch), and the
// engine's code in this process on worker threads (InProcessEngineBatch). Both give each job
// the report the engine wrote, byte for byte the same, and what was read from it.
#include "compliance.h"
#include "run_progress.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

namespace lumivia {

class Clock;
class ProcessRunner;

enum class EngineJobStatus {
    Finished,     // the engine ended; its report (or the marker left in its place) was read
    StartFailed,  // the engine could not be started; the marker report was read
    TimedOut,     // still running at the time limit; it was killed
    NotRun,       // the batch was cancelled (or a job timed out) before this job started
};

struct EngineJobResult {
    EngineJobStatus Status = EngineJobStatus::NotRun;
    EngineResults Results;
    // The engine's report file as it was left (only when the runner keeps reports).
    QByteArray Report;
    // Why the job gave no report of the engine's to read (see EngineProcessFault and
    // EngineReportFault); empty when it did.
    QString Fault;
};

// What stands in an engine's report file when the engine wrote nothing: it reads as no
// results.
QByteArray EmptyReportMarker();

// The number of engine jobs to run at once when nothing says otherwise: the processors.
int DefaultParallelJobs();

// The most engines a run starts at once: more only make each job wait longer for a processor
// (and for the time limit), four for every processor.
int MostParallelJobs();

class EngineBatch {
public:
    virtual ~EngineBatch() = default;

    // Empty when the runner can run jobs, otherwise why not.
    virtual QString Problem() const = 0;
    int Parallel() const { return parallel_; }
    // Keep each job's report file in its result besides the values read from it.
    void KeepReports(bool keep) { keepReports_ = keep; }

    // Runs every job (the bytes of a complete engine job file, as ScratchLineBytes writes its
    // lines) and returns their results in job order. Window events are processed while the
    // engines run. A cancel request of `progress` (when given) is looked at while they run
    // (the engine program's runs: whenever a job ends; the in-process engine's: every 20 ms):
    // once made no further job is started, the running ones are finished, and the rest come
    // back NotRun. A job that times out stops the batch the same way: an engine that hangs on
    // one job hangs on the next, and each would cost the whole time limit. `finished` is told
    // each ended job, on the calling thread (the in-process engine's in bursts, as it looks).
    virtual std::vector<EngineJobResult> RunEncoded(const std::vector<QByteArray>& jobs,
                                                    const RunProgress* progress = nullptr,
                                                    const std::function<void()>& finished = {}) = 0;
    // The same for jobs given as their lines, each encoded where it runs.
    std::vector<EngineJobResult> Run(const std::vector<QStringList>& jobs, const RunProgress* progress = nullptr,
                                     const std::function<void()>& finished = {});

    // The same for jobs written where they run: each unit's writer gives its jobs (a spacing's
    // jobs, say), and its results come back together in job order. The engine program runs
    // take every unit's jobs written on the calling thread first; the in-process engine writes
    // them on its worker threads, so that writing one unit's jobs overlaps the engine's work on
    // another's. A unit left unwritten or unrun by a cancel or a time-out comes back with at
    // least one NotRun result. A writer must not touch anything the calling thread changes
    // while the batch runs.
    using JobWriter = std::function<std::vector<QByteArray>()>;
    virtual std::vector<std::vector<EngineJobResult>> RunWritten(const std::vector<JobWriter>& units,
                                                                 const RunProgress* progress = nullptr,
                                                                 const std::function<void()>& finished = {});

    // Units handed out as the engines come free, to a caller that chooses what to run next
    // from what has ended (the largest-compliant-spacing searches). `feed` gives the units to
    // add: first with nothing ended, then each time a unit has ended, with the unit's number
    // (in the order fed, from 0) and its results in job order. It is called one call at a time
    // under the batch's lock, by the calling thread first and then by the workers, and must not
    // wait for anything. The batch ends when every unit fed has ended and feed gave nothing
    // more, or once a cancel request of `progress` is seen: the jobs running then end, units not
    // yet run are dropped, and a unit left with a job unrun is not fed back. A time-out stops
    // the batch the same way. The in-process engine starts each unit as soon as a worker comes
    // free; the engine program's runs take the units in rounds, each round every unit fed
    // while the last one ran.
    struct EndedUnit {
        std::size_t unit;
        const std::vector<EngineJobResult>& results;
    };
    using UnitFeeder = std::function<std::vector<JobWriter>(const EndedUnit* ended)>;
    virtual void RunFed(const UnitFeeder& feed, const RunProgress* progress = nullptr,
                        const std::function<void()>& finished = {});

    // Engine runs made so far.
    int EngineRuns() const { return engineRuns_; }

protected:
    explicit EngineBatch(int parallel);
    // Runs units of one job each and returns their results as a plain list.
    std::vector<EngineJobResult> OneJobUnits(std::vector<JobWriter> units, const RunProgress* progress,
                                             const std::function<void()>& finished);
    // The result of a job whose engine ended, from the report it left (`report`, the marker
    // when it wrote nothing) and why it gave none of its own (`fault`, empty when it ended
    // normally).
    EngineJobResult Ended(EngineJobStatus status, const QByteArray& report, QString fault) const;

    int parallel_;
    bool keepReports_ = false;
    int engineRuns_ = 0;
};

// How a run's engine jobs are run.
struct EngineChoice {
    bool inProcess = true;  // the engine's code on worker threads, or the engine program
    int parallel = 1;       // jobs at once
    QString enginePath;     // the engine program; faults name it either way
    int timeLimitMs = 20000;
    ProcessRunner* processes = nullptr;  // for the program: how it is started and watched
    Clock* clock = nullptr;              // and the clock of its time limit
};

std::unique_ptr<EngineBatch> MakeEngineBatch(const EngineChoice& choice);

} // namespace lumivia
