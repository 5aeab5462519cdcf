#include "forms/frm_viewer.h"
#include "platform/fake_desktop.h"

#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace lumivia {
namespace {

class ViewerForm : public ::testing::Test {
protected:
    void SetUp() override
    {
        settings.ReportFilePath = dir.filePath("report.txt");
        settings.ReportHelpContext = 82;
        settings.HelpFilePath = dir.filePath("Lumivia-Help.html");
        settings.MainTitle = "CORVANE - V Category Lighting - AS/NZS 1158.1.1:2005";
        QFile file(settings.ReportFilePath);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        for (int i = 0; i < 80; ++i)
            file.write(i == 0 ? "@BHeading\r\n" : "line\r\n");
    }
    QTemporaryDir dir;
    ViewerSettings settings;
    FakeDesktop fake;
};

TEST_F(ViewerForm, ShowsTheReportWithoutMarksAndItsPageEstimate)
{
    FrmViewer viewer(fake.desktop(), settings);
    const QStringList lines = viewer.displayedLines();
    ASSERT_EQ(lines.size(), 80);
    EXPECT_EQ(lines[0], "Heading");
    EXPECT_EQ(viewer.pageEstimateText(), "[ 2 page/s approximately, if printed ]");
    EXPECT_EQ(viewer.windowTitle(), settings.MainTitle);
    auto* close = viewer.findChild<QPushButton*>("cmdClose");
    ASSERT_NE(close, nullptr);
    EXPECT_TRUE(close->isDefault());
    EXPECT_EQ(close->text(), "&Close");
}

TEST_F(ViewerForm, ButtonsComeBackAfterCancelledActionsAndHelpOpensAtTheReport)
{
    FrmViewer viewer(fake.desktop(), settings);
    fake.QueuePrintChoice(std::nullopt);
    EXPECT_EQ(viewer.Print(), ViewerActionResult::Cancelled);
    EXPECT_TRUE(viewer.buttonsEnabled());
    fake.QueueFile(std::nullopt);
    EXPECT_EQ(viewer.SaveAs(), ViewerActionResult::Cancelled);
    EXPECT_TRUE(viewer.buttonsEnabled());

    viewer.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&viewer));
    QTest::keyClick(&viewer, Qt::Key_F1);
    ASSERT_FALSE(fake.dialogs().empty());
    EXPECT_EQ(fake.dialogs().back().kind, FakeDialog::Kind::Help);
    EXPECT_EQ(fake.dialogs().back().number, 82);
}

TEST_F(ViewerForm, APdfThatCannotBeWrittenIsReportedAndTheButtonsComeBack)
{
    FrmViewer viewer(fake.desktop(), settings);
    fake.SetPrinterValid(false);
    fake.QueueFile(dir.filePath("x.pdf"));
    EXPECT_EQ(viewer.ExportPdf(), ViewerActionResult::Failed);
    ASSERT_EQ(fake.messages().size(), 1u);
    EXPECT_EQ(fake.messages()[0].title, "Lumivia");
    EXPECT_EQ(fake.messages()[0].icon, MessageIcon::Critical);
    EXPECT_EQ(fake.messages()[0].buttons, MessageButtons::Ok);
    EXPECT_EQ(fake.messages()[0].text, "The report could not be written to " + dir.filePath("x.pdf") + ".");
    EXPECT_EQ(fake.log(), QStringList({"save: Export PDF", "pdf: " + dir.filePath("x.pdf"),
                                       "message: " + fake.messages()[0].text}));
    EXPECT_TRUE(viewer.buttonsEnabled());
}

TEST_F(ViewerForm, PlacedBesideTheMainWindowAndWiderInNewZealandMode)
{
    QWidget main;
    main.setGeometry(100, 120, 633, 567);
    FrmViewer australia(fake.desktop(), settings, &main);
    EXPECT_EQ(australia.width(), 633 + 13);  // 200 twips at 96 dpi
    EXPECT_EQ(australia.height(), 567);
    settings.CountryMode = 1;
    FrmViewer newZealand(fake.desktop(), settings, &main);
    EXPECT_EQ(newZealand.width(), 633 + 93);  // 1400 twips
}

TEST_F(ViewerForm, MissingReportShowsTheNoDetailsPage)
{
    settings.ReportFilePath = dir.filePath("none.txt");
    FrmViewer viewer(fake.desktop(), settings);
    EXPECT_EQ(viewer.displayedLines().size(), 11);
    EXPECT_EQ(viewer.pageEstimateText(), "[ 1 page/s approximately, if printed ]");
}

} // namespace
} // namespace lumivia
