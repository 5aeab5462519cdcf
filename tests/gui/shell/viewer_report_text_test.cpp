#include "report_text.h"
#include "platform/fake_desktop.h"
#include "file_test_support.h"

#include <QBuffer>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace lumivia {
namespace {

TEST(ViewerReportHeader, CentresTheCompanyNameWithItsUnderline)
{
    // floor((79 - 13) / 2) - 3 = 30 blanks.
    EXPECT_EQ(ReportHeaderLines("Acme Lighting"),
              QStringList({" ", "@B" + QString(30, ' ') + "Acme Lighting", "@B" + QString(30, ' ') + QString(13, '*')}));
    for (int length : {72, 73, 79, 85}) {
        const QString name(length, 'N');
        const QStringList lines = ReportHeaderLines(name);
        const int n = length <= 73 ? (79 - length) / 2 - 3 : 0;
        EXPECT_EQ(lines[1], "@B" + QString(qMax(n, 0), ' ') + name) << length;
        EXPECT_EQ(lines[2].count('*'), length);
    }
}

TEST(ViewerReportFooter, StampAndColumns)
{
    const QDateTime morning(QDate(2011, 1, 9), QTime(7, 5, 3));
    EXPECT_EQ(RunStamp(morning), "Run:  9/ 1/2011 at 07:05:03");
    EXPECT_EQ(RunStamp(QDateTime(QDate(2026, 12, 15), QTime(23, 59, 0))), "Run: 15/12/2026 at 23:59:00");

    const QStringList lines = ReportFooterLines("5.04", "(Built: 21/5/11)", morning);
    ASSERT_EQ(lines.size(), 3);
    EXPECT_EQ(lines[0], "");
    EXPECT_EQ(lines[1], QString(75, '-'));
    EXPECT_TRUE(lines[2].startsWith("@ILumivia - Vers 5.04 (Built: 21/5/11) "));
    EXPECT_EQ(lines[2].size(), 75);  // the stamp ends in column 75, the mark counted
    EXPECT_TRUE(lines[2].endsWith("Run:  9/ 1/2011 at 07:05:03"));

    ShellState shell;
    shell.LeftMargin = 4;
    FakeDesktop fake;
    fake.SetNow(morning);
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    WriteReportHeader(buffer, shell);
    WriteReportFooter(buffer, shell, fake);
    EXPECT_TRUE(buffer.data().endsWith("07:05:03\r\n"));
    EXPECT_TRUE(buffer.data().startsWith(" \r\n@B"));

    auto printer = fake.StartDocument();
    WriteReportFooter(*printer, shell, fake);
    const auto& printed = fake.printedDocuments()[0].lines;
    ASSERT_EQ(printed.size(), 4u);
    EXPECT_EQ(printed[1].column, 4);
    EXPECT_EQ(printed[2].text, "Lumivia - Vers 5.04 (Built: 21/5/11)");
    EXPECT_EQ(printed[3].column, 75 - 27);
    EXPECT_FALSE(printed[2].italic);
}

class ViewerShowReport : public ::testing::Test {
protected:
    void SetUp() override
    {
        report = dir.filePath("report.txt");
        WriteBytes(report, "@BHeading\r\nline 2\r\n");
        multi.MultiFileMode = 1;
        multi.MultiResultsPath = dir.filePath("MultiResults.dat");
    }
    QTemporaryDir dir;
    QString report;
    MultiFileState multi;
    FakeDesktop fake;
};

TEST_F(ViewerShowReport, MultiFileModeAppendsInsteadOfShowing)
{
    ShowReport(fake.desktop(), multi, 97, report);
    ShowReport(fake.desktop(), multi, 97, report);
    EXPECT_TRUE(fake.shownReports().empty());
    EXPECT_EQ(ReadAll(multi.MultiResultsPath), "@BHeading\r\nline 2\r\n\f\r\n@BHeading\r\nline 2\r\n\f\r\n");
}

TEST_F(ViewerShowReport, ShowsTheViewerOtherwise)
{
    multi.MultiFileMode = 0;
    ShowReport(fake.desktop(), multi, 82, report);
    // Multi-file mode without a results file yet: the report is not lost.
    multi.MultiFileMode = 1;
    multi.MultiResultsPath.clear();
    ShowReport(fake.desktop(), multi, 382, report);
    ShowReportInViewer(fake.desktop(), 32, report);

    ASSERT_EQ(fake.shownReports().size(), 3u);
    EXPECT_EQ(fake.shownReports()[0].helpContext, 82);
    EXPECT_EQ(fake.shownReports()[1].helpContext, 382);
    EXPECT_EQ(fake.shownReports()[2].content, "@BHeading\r\nline 2\r\n");
}

} // namespace
} // namespace lumivia
