#pragma once
// A design calculation run: every spacing of the job (and in multi-file mode every chosen
// I-table file) through the engine, each result judged and written to the spacing results
// report, which is shown when the run completes. The job forms and lumivia-calc both run
// a job through these two functions.
#include "app_state.h"
#include "compliance.h"
#include "platform/desktop.h"
#include "run_progress.h"

#include <QString>

#include <vector>

namespace lumivia {

class ConvertedTables;

enum class RunOutcome {
    Completed,  // every spacing ran; the report was shown (or collected in multi-file mode)
    Aborted,    // Cancel was seen after a spacing; the report stops with the abort line
    Refused,    // nothing was run: the reason has been shown
    Ended,      // a condition that ends the program (message shown): the caller must end it
};

// One result row as data, for callers that want the rows besides the report.
struct ResultRecord {
    QString ITablePath;
    float Spacing = 0.0f;
    bool Oncoming = false;
    int Lane = 0;             // New Zealand observer lane; 0 in Australian mode
    QString RTableLabel;      // "NZN4 " or " NZR2" in New Zealand mode
    bool HasResults = false;  // false: the no-results row
    RowValues Values;
    float Uwlr = 0.0f;
    QString Verdict;
};

struct DesignRunContext {
    AppState& state;
    const Desktop& desktop;
    // Named in the engine time-out message (see SupportContact).
    QString supportContact;
    // When set, every row is also added here.
    std::vector<ResultRecord>* records = nullptr;
    // Engines at once: above 1 the jobs of a run are made ahead on that many engines (see
    // DesignJobRunner::Prepare); the files and rows are those of the one-at-a-time run.
    int parallelJobs = 1;
    // The engine's code in this process on parallelJobs worker threads, rather than the
    // engine program: the jobs are then always made ahead (even one at a time), and the files
    // and rows are still those of the one-at-a-time run.
    bool engineInProcess = false;
    // Whether the jobs of a run are made ahead (see DesignJobRunner::Prepare).
    bool PlansAhead() const { return engineInProcess || parallelJobs > 1; }
    // The I-tables of the run's IES and EULUMDAT files (run_luminaires.h); when none is given
    // the run converts them itself, refusing a file whose lamp lumens need a choice.
    ConvertedTables* tables = nullptr;
    // What went wrong in a run that still went on: an engine that could not start, crashed,
    // failed or wrote no report of its own (its rows say "NO RESULTS"), a report file that
    // could not be written in full. Each names the file, the spacing and the cause; a run with
    // any is not a clean result, whatever its outcome.
    QStringList faults{};
};

// Adds a fault to the run's list; the same cause for a later job is counted, not repeated.
void RecordRunFault(DesignRunContext& context, const QString& fault);

// The run's faults for a message or standard error: the first few in full, then how many more.
QString RunFaultsText(const QStringList& faults);

// The Australian run (JobState::CalcState), over CurrentITable or the files of multi-file
// mode. In multi-file mode each file is calculated with its own lamp flux and input power
// (ResolveRunLuminaires), and a file whose flux no place knows refuses the run before
// anything runs, naming it. A cancel request of `progress` is looked at after every spacing.
RunOutcome RunAustralianCalculation(DesignRunContext& context, RunProgress& progress);

// The New Zealand run (JobState::CalcStateNZ) over CurrentITable with both NZ road surfaces.
RunOutcome RunNewZealandCalculation(DesignRunContext& context, RunProgress& progress);

} // namespace lumivia
