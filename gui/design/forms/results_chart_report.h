#pragma once
// The spacing results report with its chart: the chart's data from a run's result rows,
// and a report viewer that hands the chart to the viewer with every report of the run.
#include "app_state.h"
#include "charts/spacing_chart_data.h"
#include "design_run.h"
#include "platform/desktop.h"

#include <functional>
#include <vector>

namespace lumivia {

// The results chart as the report's picture.
ReportPicture ResultsChartReportPicture(const Desktop& desktop, const SpacingChartData& data);

// Shows the reports of a run through `inner` with the chart of the rows so far.
class ChartingReportViewer final : public ReportViewer {
public:
    ChartingReportViewer(const Desktop& desktop, std::function<SpacingChartData()> data)
        : desktop_(desktop), data_(std::move(data))
    {
    }
    void ShowReportViewer(const QString& reportPath, int helpContext) override;
    void ShowReportWithPicture(const QString& reportPath, int helpContext, const ReportPicture& picture) override;

private:
    Desktop desktop_;  // with the program's own viewer
    std::function<SpacingChartData()> data_;
};

} // namespace lumivia
