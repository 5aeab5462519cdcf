#pragma once
// One engine run of a design calculation: the marker report, the job file, the engine, the
// kept copy of its report and the values read from it.
#include "compliance.h"
#include "design_run.h"
#include "engine_batch.h"
#include "job_tables.h"
#include "job_values.h"
#include "results_report.h"
#include "run_progress.h"
#include "spacing_plan.h"

#include <QHash>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

namespace lumivia {

// A path as the program opens it: relative paths are taken in the application folder.
QString PathInAppFolder(const QString& appPath, const QString& path);

// The checks before the first engine run: every I-table file is there and every R-table
// the run needs is in the R-table file. Shows the reason and returns Refused (or Ended for
// a missing R-table file) when the run cannot go ahead; Completed when it can.
RunOutcome CheckRunInputs(DesignRunContext& context, const QStringList& iTablePaths,
                          const std::vector<int>& rTables);

class DesignJobRunner {
public:
    explicit DesignJobRunner(DesignRunContext& context);
    ~DesignJobRunner();
    DesignJobRunner(const DesignJobRunner&) = delete;
    DesignJobRunner& operator=(const DesignJobRunner&) = delete;

    // When the run plans ahead (DesignRunContext::PlansAhead), runs the planned jobs ahead,
    // parallelJobs at once (in scratch folders, or in this process) and keeps their reports. Run then
    // takes the kept report of the same job instead of running the engine, and goes on
    // exactly as after an engine run (job file, VELOUT, kept copy), so a job the plan
    // missed simply runs as before. A cancel request of `progress` is looked at as jobs end
    // (no further job starts); its value is set to valueOf(jobs ended, jobs) as each ends.
    void Prepare(const std::vector<PlannedJob>& jobs, RunProgress& progress,
                 const std::function<double(int done, int total)>& valueOf);

    // Runs one job; false when the program must end (message shown). The kept copy of the
    // report is named after `keptAs`.
    bool Run(const QString& iTablePath, const RoadAndInstallation& road,
             const std::vector<ObserverLine>& observers, float spacing, Pass keptAs,
             EngineResults& results);

private:
    // An engine job file: the job's own records, then the R-table and I-table blocks.
    QStringList JobRecords(const RoadAndInstallation& road, const std::vector<ObserverLine>& observers) const;
    JobTablesStatus AppendTables(QStringList& job, const RoadAndInstallation& road, const QString& iTablePath) const;
    // What decides the table blocks of a job.
    QString TablesKey(const RoadAndInstallation& road, const QString& iTablePath) const;
    // Puts a prepared job's report where the engine would have left it; false after a
    // time-out (message shown).
    bool UsePrepared(const EngineJobResult& prepared);
    // Records why a job gave no answer of the engine's.
    void Fault(const QString& iTablePath, float spacing, const QString& cause);

    DesignRunContext& context_;
    QString lastBuild_;
    std::unique_ptr<EngineBatch> engines_;
    struct PreparedJob {
        QStringList job;
        EngineJobResult result;
    };
    QHash<QString, PreparedJob> prepared_;  // by the job's records and TablesKey
};

// Judges one row against the category and the job's local limits and writes it to the
// report (and the context's records). A report that could not be read gives the no-results
// row. False when the program must end.
struct RowWriter {
    DesignRunContext& context;
    QString reportPath;
    QString iTablePath;
    int countryMode = 0;
    // Every row written, for the summary by spacing.
    std::vector<RowVerdict> verdicts{};

    bool Write(float spacing, bool oncoming, int lane, const QString& label, bool hasResults,
               const RowValues& values, float uwlr);
    void Lines(const QStringList& lines) const;
};

} // namespace lumivia
