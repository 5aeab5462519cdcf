#include "calc_pictures.h"

#include "charts/spacing_chart_data.h"
#include "picture_file.h"
#include "platform/qt/qt_printing.h"
#include "viewer_logic.h"

#include <QDir>

namespace lumivia {

QString CheckPictureTargets(const QString& chartPath, const QString& pdfPath)
{
    if (!chartPath.isEmpty() && PictureFormatOf(chartPath) == PictureFormat::Unknown)
        return QDir::toNativeSeparators(chartPath) + QStringLiteral(": the chart's format follows the extension: .png, .svg or .pdf");
    if (!pdfPath.isEmpty() && PictureFormatOf(pdfPath) != PictureFormat::Pdf)
        return QDir::toNativeSeparators(pdfPath) + QStringLiteral(": the report is written as a .pdf file");
    return QString();
}

QString WriteRunChart(const std::vector<ResultRecord>& records, const AppState& state, const QString& path)
{
    const SpacingChartData data = MakeSpacingChartData(records, state);
    if (!HasChartResults(data))
        return QStringLiteral("the run gave no results to chart");
    return SavePicture(ResultsChartPicture(data), path);
}

QString WriteRunPdf(const std::vector<ResultRecord>& records, const AppState& state, const QString& reportPath,
                    const QStringList& reportLines, const QString& path)
{
    ViewerSettings settings = MakeViewerSettings(state.Shell, reportPath, 97);
    const SpacingChartData data = MakeSpacingChartData(records, state);
    if (HasChartResults(data))
        settings.Picture = AsReportPicture(ResultsChartPicture(data), QString(), {});
    QtPrintService printing;
    const std::unique_ptr<PrinterDocument> document = printing.StartPdfDocument(path);
    if (!document || !document->IsValid() || !PrintReportDocument(*document, reportLines, settings))
        return QStringLiteral("the file could not be written");
    return QString();
}

} // namespace lumivia
