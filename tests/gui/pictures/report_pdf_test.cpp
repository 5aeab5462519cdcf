// A report that carries a picture: the viewer offers it, and the PDF of the report holds
// the report's lines page by page (read back through Qt PDF) and the picture after them.
#include "charts/results_chart.h"
#include "forms/frm_picture.h"
#include "forms/frm_viewer.h"
#include "platform/fake_desktop.h"
#include "platform/qt/qt_printing.h"
#include "viewer_logic.h"

#include <QFile>
#include <QPdfDocument>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace lumivia {
namespace {

SpacingChartData Chart()
{
    SpacingChartData data;
    data.title = QStringLiteral("PDF JOB");
    data.category = QStringLiteral("V4");
    data.lavLimit = 0.5;
    data.uoLimit = 0.33;
    data.ulLimit = 0.5;
    data.tiLimit = 20;
    data.series = {{QStringLiteral("Normal"), {{30, true, 0.8, 0.4, 0.6, 10, true}, {40, true, 0.6, 0.3, 0.5, 12, false}}}};
    return data;
}

struct ReportWithPicture : ::testing::Test {
    QTemporaryDir dir;
    FakeDesktop fake;
    ViewerSettings settings;
    // Three pages of report, the second and third begun by form feeds.
    QStringList report;

    void SetUp() override
    {
        for (int page = 1; page <= 3; ++page) {
            if (page > 1)
                report << QStringLiteral("\f");
            report << QStringLiteral("@BSPACING RESULTS PART %1").arg(page);
            for (int k = 1; k <= 8; ++k)
                report << QStringLiteral("  %1.0 m   %2   YES").arg(20 + 10 * page + k).arg(0.5 + 0.01 * k, 0, 'f', 2);
        }
        QFile file(dir.filePath("report.txt"));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(report.join(QStringLiteral("\r\n")).toLatin1() + "\r\n");
        file.close();
        settings.ReportFilePath = dir.filePath("report.txt");
        settings.AppPath = dir.path() + QLatin1Char('/');
        settings.PrintFontName = QStringLiteral("Courier New");
        settings.PrintFontSize = 10;
        settings.Picture = ReportPictureWithWindow(fake.desktop(), ResultsChartPicture(Chart()),
                                                   QStringLiteral("C&hart..."), QStringLiteral("Chart"));
    }

    // The report's lines of each printed page, as they should read: the page heading, then
    // the lines without their marks.
    std::vector<QStringList> ExpectedPages() const
    {
        std::vector<QStringList> pages{{QStringLiteral("Page 1")}};
        for (const QString& line : report) {
            if (line.contains(QChar(u'\f'))) {
                pages.push_back({QStringLiteral("Page %1").arg(pages.size() + 1)});
                continue;
            }
            const QString text = StripReportMarks(line).simplified();
            if (!text.isEmpty())
                pages.back() << text;
        }
        return pages;
    }
};

// A page's text as Qt PDF reads it, blanks run together (the text of a page comes back
// as one run, its lines joined by blanks).
std::string PdfPageText(QPdfDocument& pdf, int page)
{
    return pdf.getAllText(page).text().simplified().toStdString();
}

TEST_F(ReportWithPicture, PdfHoldsTheReportPageByPageAndThePictureAfterIt)
{
    QtPrintService printing;
    Desktop desktop = fake.desktop();
    desktop.printing = &printing;
    fake.QueueFile(dir.filePath("results.pdf"));
    ASSERT_EQ(ExportReportPdf(desktop, settings).result, ViewerActionResult::Done);

    QPdfDocument pdf;
    ASSERT_EQ(pdf.load(dir.filePath("results.pdf")), QPdfDocument::Error::None);
    const std::vector<QStringList> expected = ExpectedPages();
    ASSERT_EQ(pdf.pageCount(), static_cast<int>(expected.size()) + 1);
    for (int page = 0; page < static_cast<int>(expected.size()); ++page)
        EXPECT_EQ(PdfPageText(pdf, page), expected[page].join(u' ').toStdString()) << "page " << page + 1;
    const QString chartText = pdf.getAllText(pdf.pageCount() - 1).text();
    EXPECT_TRUE(chartText.contains(QStringLiteral("Spacing results: PDF JOB")));
    EXPECT_TRUE(chartText.contains(QStringLiteral("Overall uniformity")));

    // The scripted printer sees the same: the picture on a page after the report's three.
    fake.QueueFile(dir.filePath("again.pdf"));
    ASSERT_EQ(ExportReportPdf(fake.desktop(), settings).result, ViewerActionResult::Done);
    ASSERT_EQ(fake.printedDocuments().size(), 1u);
    EXPECT_EQ(fake.printedDocuments()[0].picturePages, std::vector<int>{4});
}

TEST_F(ReportWithPicture, ViewerOffersThePictureOnlyWhenTheReportCarriesOne)
{
    FrmViewer with(fake.desktop(), settings);
    ASSERT_NE(with.pictureButton(), nullptr);
    EXPECT_EQ(with.pictureButton()->text(), "C&hart...");
    ViewerSettings plain = settings;
    plain.Picture = ReportPicture();
    FrmViewer without(fake.desktop(), plain);
    EXPECT_EQ(without.pictureButton(), nullptr);

    // The picture window saves what it shows.
    FrmPicture window(fake.desktop(), ResultsChartPicture(Chart()), QStringLiteral("Chart"));
    fake.QueueFile(dir.filePath("chart.svg"));
    EXPECT_EQ(window.SavePictureAs(), PictureSaveResult::Saved);
    EXPECT_TRUE(QFile::exists(dir.filePath("chart.svg")));
}

} // namespace
} // namespace lumivia
