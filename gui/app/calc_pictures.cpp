#include "calc_pictures.h"

#include "charts/ranking_chart_data.h"
#include "charts/spacing_chart_data.h"
#include "picture_file.h"
#include "platform/qt/qt_printing.h"
#include "viewer_logic.h"

#include <QApplication>
#include <QDir>

#include <optional>

namespace lumivia {
namespace {

std::unique_ptr<QCoreApplication> MakeApplication(int& argc, char** argv)
{
    return std::make_unique<QApplication>(argc, argv);
}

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

QString WritePdf(const AppState& state, const QString& reportPath, const QStringList& reportLines,
                 const std::optional<Picture>& picture, const QString& path)
{
    ViewerSettings settings = MakeViewerSettings(state.Shell, reportPath, 97);
    if (picture)
        settings.Picture = AsReportPicture(*picture, QString(), {});
    QtPrintService printing;
    const std::unique_ptr<PrinterDocument> document = printing.StartPdfDocument(path);
    if (!document || !document->IsValid() || !PrintReportDocument(*document, reportLines, settings))
        return QStringLiteral("the file could not be written");
    return QString();
}

QString WriteRunPdf(const std::vector<ResultRecord>& records, const AppState& state, const QString& reportPath,
                    const QStringList& reportLines, const QString& path)
{
    const SpacingChartData data = MakeSpacingChartData(records, state);
    return WritePdf(state, reportPath, reportLines,
                    HasChartResults(data) ? std::optional<Picture>(ResultsChartPicture(data)) : std::nullopt, path);
}

QString WriteRankingChart(const std::vector<LuminaireAnswer>& answers, const AppState& state, RankBy by,
                          const QString& path)
{
    return SavePicture(RankingChartPicture(MakeRankingChartData(answers, state, RankingQuantityOf(by))), path);
}

QString WriteRankingPdf(const std::vector<LuminaireAnswer>& answers, const AppState& state, RankBy by,
                        const QString& reportPath, const QStringList& reportLines, const QString& path)
{
    return WritePdf(state, reportPath, reportLines,
                    RankingChartPicture(MakeRankingChartData(answers, state, RankingQuantityOf(by))), path);
}

constexpr CalcPictures kPictures{MakeApplication, CheckPictureTargets, WriteRunChart,
                                 WriteRunPdf,     WriteRankingChart,   WriteRankingPdf};

} // namespace
} // namespace lumivia

extern "C" Q_DECL_EXPORT const lumivia::CalcPictures* LumiviaCalcPictures()
{
    return &lumivia::kPictures;
}
