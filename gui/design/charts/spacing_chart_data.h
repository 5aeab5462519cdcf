#pragma once
// The results chart's data from a run's result rows: built apart from the forms, so that
// the command line draws the same chart without them.
#include "app_state.h"
#include "charts/results_chart.h"
#include "design_run.h"

#include <vector>

namespace lumivia {

// One series per pass (Normal, Oncoming), per I-table file in multi-file mode and per
// New Zealand surface and observer lane, in the order the rows came; the limits of the
// job's category and the country. A point is compliant only when every row of its spacing
// (of its I-table file) complies.
SpacingChartData MakeSpacingChartData(const std::vector<ResultRecord>& records, const AppState& state);

// True when at least one row has results to draw.
bool HasChartResults(const SpacingChartData& data);

} // namespace lumivia
