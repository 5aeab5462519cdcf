/*
 * Passes reports on to the desktop's viewer, adding a chart of the current results when the caller
 * brings no picture; both ways of showing a report end in the same method.
 */
#include "forms/results_chart_report.h"

#include "forms/frm_picture.h"

namespace lumivia {

ReportPicture ResultsChartReportPicture(const Desktop& desktop, const SpacingChartData& data)
{
    return ReportPictureWithWindow(desktop, NamedFor(ResultsChartPicture(data), data.title), QStringLiteral("C&hart..."),
                                   QStringLiteral("Spacing Results Chart - ") + data.title);
}

void ChartingReportViewer::ShowReportViewer(const QString& reportPath, int helpContext)
{
    ShowReportWithPicture(reportPath, helpContext, ReportPicture());
}

void ChartingReportViewer::ShowReportWithPicture(const QString& reportPath, int helpContext,
                                                 const ReportPicture& picture)
{
    if (!desktop_.reports)
        return;
    const SpacingChartData data = data_ ? data_() : SpacingChartData();
    // A picture set by the caller wins over the chart. With none set and no results to draw, the
    // unset picture is passed on as it came.
    if (picture.IsSet() || !HasChartResults(data))
        desktop_.reports->ShowReportWithPicture(reportPath, helpContext, picture);
    else
        desktop_.reports->ShowReportWithPicture(reportPath, helpContext, ResultsChartReportPicture(desktop_, data));
}

} // namespace lumivia
