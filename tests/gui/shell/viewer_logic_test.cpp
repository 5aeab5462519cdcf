#include "viewer_logic.h"
#include "platform/fake_desktop.h"
#include "file_test_support.h"
#include "platform/qt/qt_printing.h"

#include <QPdfDocument>
#include <QPdfSelection>

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace lumivia {
namespace {

QStringList Lines(int count, int formFeedAt = -1)
{
    QStringList lines;
    for (int i = 0; i < count; ++i)
        lines.append(i == formFeedAt ? QStringLiteral("\f") : QStringLiteral("line %1").arg(i));
    return lines;
}

TEST(ViewerPageEstimate, CountsFormFeedsAndFullPages)
{
    const struct {
        const char* what;
        QStringList lines;
        int pages;
    } cases[] = {
        {"empty report", {}, 1},
        {"72 lines", Lines(72), 1},
        {"73 lines", Lines(73), 2},
        {"145 lines", Lines(145), 2},
        {"146 lines", Lines(146), 3},
        {"form feed first", Lines(10, 0), 1},
        {"form feed first, 73 lines", Lines(73, 0), 2},
        {"form feed at line 5", Lines(10, 5), 2},
        {"form feed inside text", {"a", "b\fc"}, 2},
    };
    for (const auto& c : cases)
        EXPECT_EQ(EstimatePages(c.lines), c.pages) << c.what;
    EXPECT_EQ(PageEstimateText(2), "[ 2 page/s approximately, if printed ]");
}

TEST(ViewerContentLoad, RemovesMarksAndShowsTheNoDetailsPage)
{
    QTemporaryDir dir;
    const QString report = dir.filePath("r.txt");
    WriteBytes(report, "@BBold\r\n@b@iboth\r\n@Iitalic\r\n@I@Bkept B\r\nplain \xE9\nlast\r\n");
    const ViewerContent content = LoadViewerContent(report);
    EXPECT_TRUE(content.found);
    EXPECT_EQ(content.lines, QStringList({"Bold", "both", "italic", "@Bkept B", QString::fromUtf8("plain é"), "last"}));
    EXPECT_EQ(content.pageCount, 1);

    const ViewerContent missing = LoadViewerContent(dir.filePath("none.txt"));
    EXPECT_FALSE(missing.found);
    ASSERT_EQ(missing.lines.size(), 11);
    EXPECT_EQ(missing.lines[0], " ");
    EXPECT_EQ(missing.lines[10], "                      NO DETAILS AVAILABLE FOR DISPLAY !!!");
    EXPECT_EQ(missing.pageCount, 1);
}

class ViewerActions : public ::testing::Test {
protected:
    void SetUp() override
    {
        settings.ReportFilePath = dir.filePath("report.txt");
        settings.AppPath = dir.path() + "/";
        settings.LeftMargin = 2;
        settings.PrintFontName = "Arial";
        settings.PrintFontSize = 12;
        settings.DefaultName = "MAIN ROAD NORTH - results";
        WriteBytes(settings.ReportFilePath, "\f\r\n@BTitle\r\nbody\r\n\f\r\n@b@iNotes\r\n");
    }
    QString Path(const char* name) const { return dir.filePath(name); }

    QTemporaryDir dir;
    ViewerSettings settings;
    FakeDesktop fake;
};

TEST_F(ViewerActions, PrintToFileAppendsEveryCopyWithHeadingsAndMarks)
{
    const QString out = Path("printed");
    WriteBytes(out + ".txt", "before\r\n");
    fake.QueuePrintChoice(PrintChoice{2, true});
    fake.QueueFile(out);  // no "." in the name: ".txt" is added
    EXPECT_EQ(PrintReport(fake.desktop(), settings), ViewerActionResult::Done);

    const QByteArray heading1 = QByteArray(72, ' ') + "Page 1\r\n";
    const QByteArray heading2 = QByteArray(72, ' ') + "Page 2\r\n";
    const QByteArray copy = heading1 + "  @BTitle\r\n  body\r\n\f\r\n" + heading2 + "  \r\n  @b@iNotes\r\n\f\r\n";
    EXPECT_EQ(ReadAll(out + ".txt"), "before\r\n" + copy + copy);

    ASSERT_EQ(fake.dialogs().size(), 2u);
    EXPECT_EQ(fake.dialogs()[0].number, 1);  // one copy preset
    const FileDialogRequest& request = fake.dialogs()[1].request;
    EXPECT_EQ(request.title, "Print Display To File");
    EXPECT_EQ(request.presetName, "MAIN ROAD NORTH - results.txt");
    EXPECT_EQ(request.kind, FileKind::Reports);
    EXPECT_EQ(request.filter, "Text files (*.txt)|*.txt|All files (*.*)|*.*");
    EXPECT_TRUE(request.overwritePrompt);
    EXPECT_TRUE(fake.printedDocuments().empty());
}

TEST_F(ViewerActions, PrinterGetsOneCopyWithStylesAndPages)
{
    fake.QueuePrintChoice(PrintChoice{3, false});
    EXPECT_EQ(PrintReport(fake.desktop(), settings), ViewerActionResult::Done);
    ASSERT_EQ(fake.printedDocuments().size(), 1u);  // copies are left to the printer
    const FakePrintedDocument& doc = fake.printedDocuments()[0];
    EXPECT_EQ(doc.fontFamily, "Arial");
    EXPECT_EQ(doc.pointSize, 12);
    EXPECT_TRUE(doc.portrait);
    EXPECT_TRUE(doc.ended);
    EXPECT_EQ(doc.pageCount, 2);

    ASSERT_EQ(doc.lines.size(), 6u);
    EXPECT_EQ(doc.lines[0].text, "Page 1");
    EXPECT_EQ(doc.lines[0].column, 72);
    EXPECT_EQ(doc.lines[1].text, "Title");
    EXPECT_TRUE(doc.lines[1].bold);
    EXPECT_FALSE(doc.lines[1].italic);
    EXPECT_EQ(doc.lines[1].column, 2);
    EXPECT_FALSE(doc.lines[2].bold);
    EXPECT_EQ(doc.lines[3].text, "Page 2");
    EXPECT_EQ(doc.lines[3].page, 2);
    EXPECT_EQ(doc.lines[5].text, "Notes");
    EXPECT_TRUE(doc.lines[5].bold);
    EXPECT_TRUE(doc.lines[5].italic);
}

TEST_F(ViewerActions, CancelledOrFailedPrintingWritesNothing)
{
    fake.QueuePrintChoice(std::nullopt);
    EXPECT_EQ(PrintReport(fake.desktop(), settings), ViewerActionResult::Cancelled);
    fake.QueuePrintChoice(PrintChoice{1, true});
    fake.QueueFile(std::nullopt);
    EXPECT_EQ(PrintReport(fake.desktop(), settings), ViewerActionResult::Cancelled);
    fake.QueuePrintChoice(PrintChoice{1, false});
    fake.SetPrinterValid(false);
    EXPECT_EQ(PrintReport(fake.desktop(), settings), ViewerActionResult::Failed);
    fake.QueuePrintChoice(PrintChoice{1, true});
    fake.QueueFile(Path("no-such-folder/out.txt"));
    EXPECT_EQ(PrintReport(fake.desktop(), settings), ViewerActionResult::Failed);
    EXPECT_TRUE(fake.messages().empty());
    EXPECT_EQ(fake.unscriptedAnswers(), 0);
}

TEST_F(ViewerActions, SaveAsAnswersDecideAppendOverwriteOrAbort)
{
    const QString target = Path("saved.txt");
    const QByteArray plain = "\f\r\nTitle\r\nbody\r\n\f\r\nNotes\r\n";

    fake.QueueFile(target);  // new file
    EXPECT_EQ(SaveReportAs(fake.desktop(), settings), ViewerActionResult::Done);
    EXPECT_EQ(ReadAll(target), plain);
    EXPECT_TRUE(fake.messages().empty());

    fake.QueueFile(" " + target + " ");  // the name is trimmed
    fake.QueueMessageAnswer(MessageAnswer::Yes);
    EXPECT_EQ(SaveReportAs(fake.desktop(), settings), ViewerActionResult::Done);
    EXPECT_EQ(ReadAll(target), plain + plain);

    fake.QueueFile(target);
    fake.QueueMessageAnswer(MessageAnswer::Cancel);
    EXPECT_EQ(SaveReportAs(fake.desktop(), settings), ViewerActionResult::Cancelled);
    EXPECT_EQ(ReadAll(target), plain + plain);

    fake.QueueFile(target);
    fake.QueueMessageAnswer(MessageAnswer::No);
    EXPECT_EQ(SaveReportAs(fake.desktop(), settings), ViewerActionResult::Done);
    EXPECT_EQ(ReadAll(target), plain);

    ASSERT_EQ(fake.messages().size(), 3u);
    const FakeMessage& question = fake.messages()[0];
    EXPECT_EQ(question.title, "File exists");
    EXPECT_EQ(question.icon, MessageIcon::Question);
    EXPECT_EQ(question.buttons, MessageButtons::YesNoCancel);
    EXPECT_EQ(question.text, target + " already exists - Do you want to Append to the file ?\n\n\n"
                                      "Select 'No' to Overwrite file\n\nSelect 'Cancel' to Abort");
    const FileDialogRequest& request = fake.dialogs()[0].request;
    EXPECT_EQ(request.title, "Save output into text file");
    EXPECT_EQ(request.presetName, "MAIN ROAD NORTH - results.txt");
    EXPECT_EQ(request.kind, FileKind::Reports);
    EXPECT_EQ(request.filter, "Text Files (*.txt)|*.txt|Data Files (*.dat)|*.dat|All Files (*.*)|*.*");
    EXPECT_TRUE(request.hideReadOnly);
    EXPECT_EQ(fake.unscriptedAnswers(), 0);
}

TEST_F(ViewerActions, MissingReportSavesAndPrintsNothing)
{
    settings.ReportFilePath = Path("gone.txt");
    const QString target = Path("keep.txt");
    WriteBytes(target, "keep me\r\n");
    fake.QueueFile(target);
    fake.QueueMessageAnswer(MessageAnswer::No);
    EXPECT_EQ(SaveReportAs(fake.desktop(), settings), ViewerActionResult::NoReport);
    EXPECT_EQ(ReadAll(target), "keep me\r\n");

    fake.QueuePrintChoice(PrintChoice{1, false});
    EXPECT_EQ(PrintReport(fake.desktop(), settings), ViewerActionResult::NoReport);
    EXPECT_TRUE(fake.printedDocuments().empty());
}

TEST_F(ViewerActions, UnwritableSaveTargetIsReported)
{
    fake.QueueFile(Path("no-such-folder/out.txt"));
    EXPECT_EQ(SaveReportAs(fake.desktop(), settings), ViewerActionResult::Failed);
    ASSERT_EQ(fake.messages().size(), 1u);
    EXPECT_EQ(fake.messages()[0].icon, MessageIcon::Critical);
}

} // namespace
} // namespace lumivia

namespace lumivia {
namespace {

TEST_F(ViewerActions, ExportPdfWritesTheReportAsItPrints)
{
    fake.QueueFile(Path("results"));  // no extension: ".pdf" is added
    EXPECT_EQ(ExportReportPdf(fake.desktop(), settings).result, ViewerActionResult::Done);
    const FileDialogRequest& request = fake.dialogs().at(0).request;
    EXPECT_EQ(request.title, "Export PDF");
    EXPECT_EQ(request.presetName, "MAIN ROAD NORTH - results.pdf");
    EXPECT_EQ(request.kind, FileKind::Reports);
    EXPECT_EQ(request.filter, "PDF Files (*.pdf)|*.pdf|All Files (*.*)|*.*");
    EXPECT_TRUE(request.overwritePrompt);

    ASSERT_EQ(fake.printedDocuments().size(), 1u);
    const FakePrintedDocument& doc = fake.printedDocuments()[0];
    EXPECT_EQ(doc.pdfPath, Path("results.pdf"));
    EXPECT_EQ(doc.fontFamily, "Arial");
    EXPECT_EQ(doc.pointSize, 12);
    EXPECT_TRUE(doc.ended);
    EXPECT_EQ(doc.pageCount, 2);
    ASSERT_EQ(doc.lines.size(), 6u);
    EXPECT_EQ(doc.lines[0].text, "Page 1");
    EXPECT_TRUE(doc.lines[1].bold);
    EXPECT_TRUE(doc.lines[5].italic);

    // Cancelled: nothing written; a document that cannot be written is reported (the
    // viewer shows what it says).
    fake.ClearRecords();
    fake.QueueFile(std::nullopt);
    EXPECT_EQ(ExportReportPdf(fake.desktop(), settings).result, ViewerActionResult::Cancelled);
    EXPECT_TRUE(fake.printedDocuments().empty());
    fake.SetPrinterValid(false);
    fake.QueueFile(Path("x.pdf"));
    const Reported<ViewerActionResult> failed = ExportReportPdf(fake.desktop(), settings);
    EXPECT_EQ(failed.result, ViewerActionResult::Failed);
    ASSERT_EQ(failed.notices.size(), 1u);
    EXPECT_EQ(failed.notices[0].icon, MessageIcon::Critical);
    EXPECT_EQ(failed.notices[0].text, "The report could not be written to " + Path("x.pdf") + ".");
    EXPECT_TRUE(fake.messages().empty());
}

TEST_F(ViewerActions, TextPrintoutIsItsOwnChoiceWithOneCopy)
{
    fake.QueueFile(Path("listing.txt"));
    EXPECT_EQ(PrintReportToTextFile(fake.desktop(), settings), ViewerActionResult::Done);
    const QByteArray copy = QByteArray(72, ' ') + "Page 1\r\n  @BTitle\r\n  body\r\n\f\r\n" + QByteArray(72, ' ') +
                            "Page 2\r\n  \r\n  @b@iNotes\r\n\f\r\n";
    EXPECT_EQ(ReadAll(Path("listing.txt")), copy);
    ASSERT_EQ(fake.dialogs().size(), 1u);  // no print dialog first
    EXPECT_EQ(fake.dialogs()[0].request.title, "Print Display To File");
}

// The PDF the desktop layer writes is a real document: its pages and its text.
TEST_F(ViewerActions, QtPdfDocumentHoldsThePrintedPages)
{
    QtPrintService printing;
    Desktop desktop = fake.desktop();
    desktop.printing = &printing;
    fake.QueueFile(Path("report.pdf"));
    ASSERT_EQ(ExportReportPdf(desktop, settings).result, ViewerActionResult::Done);
    QPdfDocument pdf;
    ASSERT_EQ(pdf.load(Path("report.pdf")), QPdfDocument::Error::None);
    EXPECT_EQ(pdf.pageCount(), 2);
    EXPECT_TRUE(pdf.getAllText(0).text().contains("Title"));
    EXPECT_TRUE(pdf.getAllText(1).text().contains("Page 2"));
    EXPECT_TRUE(pdf.getAllText(1).text().contains("Notes"));
}

} // namespace
} // namespace lumivia
