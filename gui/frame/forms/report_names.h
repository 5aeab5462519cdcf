#pragma once
// The names the save dialogs offer for a report and for a job: made from the job's name for
// the job's results, from the luminaire's for its I-table reports.
#include "app_state.h"

#include <QString>

namespace lumivia {

// Without extension: "MAIN ROAD NORTH - results" (spacing results, multi-file results, the
// largest compliant spacing, an engine report), "Lum3 - I-table" (the I-table reports),
// "R-table", "curve spacing"; "report" for any other.
QString ReportFileBase(const AppState& state, int helpContext);

// A job file's name: "MAIN ROAD NORTH.lvj" ("job.lvj" for a job without a name).
QString JobFileName(const JobState& job);

} // namespace lumivia
