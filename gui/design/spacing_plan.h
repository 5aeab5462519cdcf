#pragma once
// The engine jobs of one spacing, planned once for the ordinary run, the multi-file run and
// the largest-spacing search: the passes, in New Zealand mode both road surfaces and both
// observer layouts, the road values of each job; and the report rows its results give.
#include "app_state.h"
#include "compliance.h"
#include "job_values.h"

#include <QString>

#include <vector>

namespace lumivia {

// A job the engine is given: what the job file is written from besides the job itself.
struct PlannedJob {
    QString iTablePath;
    RoadAndInstallation road;
    std::vector<ObserverLine> observers;
};

// One pass of one road surface: its engine jobs (Australia: one; New Zealand: observers
// across the carriageway, then on their lane centres) and what its rows are labelled.
struct PlannedPass {
    Pass pass = Pass::Normal;
    QString label;  // "NZN4 " or " NZR2" in New Zealand mode, empty in Australian mode
    std::vector<PlannedJob> jobs;
};

// New Zealand mode calculates both NZ surfaces: NZ N4, then NZ R2.
struct NzSurface {
    int table;
    const char* label;
};
inline constexpr NzSurface kNzSurfaces[] = {{10, "NZN4 "}, {5, " NZR2"}};

// The R-tables a run of the job needs.
std::vector<int> PlannedRTables(const JobState& job, int countryMode);

// The plan of a job for one I-table file. The job must be set as the runs set it before
// their first job (JobMode, the widths and lanes of its country).
class SpacingPlan {
public:
    SpacingPlan(const JobState& job, int countryMode, QString iTablePath);

    // The surfaces of one spacing in run order, each with its passes in order.
    std::vector<std::vector<PlannedPass>> Surfaces(float spacing) const;
    // Every job of a spacing, in run order.
    std::vector<PlannedJob> Jobs(float spacing) const;
    int JobsPerSpacing() const;

private:
    std::vector<Pass> Passes() const;

    const JobState& job_;
    int countryMode_;
    QString iTablePath_;
};

// The report rows of one pass from the results of its jobs (in the plan's order): one row
// in Australian mode; one per observer lane in New Zealand mode, all but Ul from the
// carriageway-wide job, Ul from the lane-centre job.
std::vector<RowValues> PassRows(const JobState& job, int countryMode, const std::vector<EngineResults>& results);

} // namespace lumivia
