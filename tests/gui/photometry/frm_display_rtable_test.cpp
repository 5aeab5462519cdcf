// View > R-Table: display of a shipped table, refusal of a surface without data, a
// missing R-table file, and Import... through the dialog.
#include "forms/frm_display_rtable.h"
#include "photometry_test_support.h"
#include "rtable_block.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>

namespace lumivia {
namespace {

using test::TempApp;
using test::WriteLines;

// Each test gets a fresh fixture, and with it a TempApp holding its own copy of the shipped
// R-table file. Tests may therefore delete or extend that file without affecting one another.
class FrmDisplayRtableTest : public ::testing::Test {
protected:
    // QFile::copy does not overwrite and returns false when the target exists, so the path must
    // still be free here. A failed assertion in SetUp keeps the test body from running.
    void SetUp() override { ASSERT_TRUE(QFile::copy(QStringLiteral(RTABLE_FILE), app.state.Shell.RTablePath)); }

    TempApp app;
    int endCalls = 0;
    // The form receives this callback for ending the program. Here it only counts, so a test can
    // tell a fatal error from a refusal after which the program carries on. It captures this, so a
    // form must not outlive the fixture.
    std::function<void()> endProgram = [this] { ++endCalls; };
};

TEST_F(FrmDisplayRtableTest, ControlsAndList)
{
    FrmDisplayRtable form(app.desktop(), app.state, nullptr, endProgram);
    EXPECT_EQ(form.windowTitle(), app.state.Shell.MainTitle);
    EXPECT_EQ(form.findChild<QLabel*>(QStringLiteral("Label31"))->text(),
              QStringLiteral("Select Road Surface (ie. R-Table No.):"));
    // findChild searches by object name and returns null when nothing matches, so the tests depend
    // on the names the form gives its controls.
    auto* display = form.findChild<QPushButton*>(QStringLiteral("Command1"));
    EXPECT_EQ(display->text(), QStringLiteral("&Display"));
    EXPECT_TRUE(display->isDefault());
    EXPECT_EQ(form.findChild<QPushButton*>(QStringLiteral("Command2"))->text(), QStringLiteral("&Close"));
    EXPECT_EQ(form.findChild<QPushButton*>(QStringLiteral("CommandImport"))->text(), QStringLiteral("&Import..."));
    QComboBox* list = form.surfaceList();
    // The list index doubles as the table number: index 3 is CIE R3, and index 10 is imported
    // below as table 10. An entry inserted in the middle would shift that mapping.
    ASSERT_EQ(list->count(), 15);
    EXPECT_EQ(list->itemText(3), QStringLiteral(" CIE R3"));
    EXPECT_EQ(list->currentIndex(), -1);
}

TEST_F(FrmDisplayRtableTest, DisplaysTheChosenTableAndDeletesTheReportFile)
{
    FrmDisplayRtable form(app.desktop(), app.state, nullptr, endProgram);
    form.surfaceList()->setCurrentIndex(3);
    EXPECT_EQ(form.Display(), RTableDisplayResult::Shown);
    ASSERT_EQ(app.fake.shownReports().size(), 1u);
    const FakeShownReport& shown = app.fake.shownReports().front();
    EXPECT_EQ(shown.helpContext, 9999);
    EXPECT_EQ(shown.path, app.Path(QStringLiteral("Rtable_Display.tmp")));
    // The report file is gone once Display returns, so the text examined below comes from what the
    // fake desktop recorded.
    EXPECT_FALSE(QFile::exists(shown.path));
    QStringList lines = QString::fromLatin1(shown.content).split(QStringLiteral("\r\n"));
    const int title = lines.indexOf(QStringLiteral("R-Table Number:  CIE R3"));
    // indexOf gives -1 for a missing title, and 0 is ruled out as well because title - 1 is read
    // next.
    ASSERT_GT(title, 0);
    EXPECT_EQ(lines[title - 1], QStringLiteral(" "));
    EXPECT_EQ(lines[title + 1], QStringLiteral(" "));
    // The 61 block lines fill title + 2 to title + 62, which is why the search for the headed
    // values starts at title + 63.
    EXPECT_EQ(lines.mid(title + 2, 61), *RTableBlockLines(3.0f, app.state.Shell.RTablePath));
    // Then the same values with their headings: beta down the side, tan gamma across.
    const int headed = lines.indexOf(QStringLiteral("@B        tan gamma"), title + 63);
    ASSERT_GT(headed, 0);
    EXPECT_EQ(lines[headed + 1], QStringLiteral("@B beta     0.00  0.25  0.50  0.75  1.00  1.25  1.50  1.75  2.00  2.50"));
    // R3 as published (r x 10000): beta 0 starts 294 326 344, beta 180 at tan gamma 2.5 is 2.
    EXPECT_TRUE(lines[headed + 2].startsWith(QStringLiteral("    0      294   326   344"))) << lines[headed + 2].toStdString();
    // Twenty beta rows follow the two heading lines, from headed + 2 (beta 0) to headed + 21 (beta
    // 180), so the next panel is looked for from headed + 22.
    EXPECT_EQ(lines[headed + 21].left(8), QStringLiteral("  180   "));
    // This finds the second of three panels; lastPanel is the third. The first panel has ten tan
    // gamma columns and the third has nine.
    const int last = lines.indexOf(QStringLiteral("@B        tan gamma"), headed + 22);
    const int lastPanel = lines.indexOf(QStringLiteral("@B        tan gamma"), last + 22);
    ASSERT_GT(lastPanel, 0);
    EXPECT_EQ(lines[lastPanel + 1], QStringLiteral("@B beta     8.00  8.50  9.00  9.50 10.00 10.50 11.00 11.50 12.00"));
    // A block too short to hold a table gives no lines at all rather than a partial panel.
    EXPECT_TRUE(RTableHeadedLines({QStringLiteral("  3.000 short")}).isEmpty());
    EXPECT_TRUE(app.fake.messages().empty());
    EXPECT_EQ(endCalls, 0);
}

TEST_F(FrmDisplayRtableTest, SurfaceWithoutDataIsRefusedWithHowToAddIt)
{
    FrmDisplayRtable form(app.desktop(), app.state, nullptr, endProgram);
    form.surfaceList()->setCurrentIndex(5);  // NZ R2: not public, not shipped
    // The file exists but lacks this table, so the user gets one message and the program goes on,
    // unlike the missing file below.
    EXPECT_EQ(form.Display(), RTableDisplayResult::TableAbsent);
    EXPECT_TRUE(app.fake.shownReports().empty());
    ASSERT_EQ(app.fake.messages().size(), 1u);
    EXPECT_EQ(app.fake.messages()[0].text, MissingRTableMessage(5));
    EXPECT_EQ(endCalls, 0);
}

TEST_F(FrmDisplayRtableTest, NoSelectionGivesMessage16)
{
    FrmDisplayRtable form(app.desktop(), app.state, nullptr, endProgram);
    // Nothing has been selected, so the index is still the -1 the form starts with.
    EXPECT_EQ(form.Display(), RTableDisplayResult::InvalidSelection);
    ASSERT_EQ(app.fake.messages().size(), 1u);
    EXPECT_EQ(app.fake.messages()[0].text, QStringLiteral("Invalid data input in field"));
    EXPECT_EQ(app.fake.beeps(), 1);
}

TEST_F(FrmDisplayRtableTest, MissingRTableFileEndsTheProgramAfterMessage1)
{
    QFile::remove(app.state.Shell.RTablePath);
    FrmDisplayRtable form(app.desktop(), app.state, nullptr, endProgram);
    // A valid surface is chosen so that the refusal can only come from the missing file, not from
    // the selection check.
    form.surfaceList()->setCurrentIndex(1);
    EXPECT_EQ(form.Display(), RTableDisplayResult::FileMissing);
    ASSERT_EQ(app.fake.messages().size(), 1u);
    EXPECT_EQ(app.fake.messages()[0].text, QStringLiteral("Cannot find file '%1'").arg(app.state.Shell.RTablePath));
    EXPECT_EQ(endCalls, 1);
}

TEST_F(FrmDisplayRtableTest, ImportAddsTheSurfaceThenItDisplays)
{
    QStringList rows;
    for (int b = 0; b < 20; ++b) {
        QStringList values;
        // Values fall by 10 per column and 1 per row, from 300 down to 300 - 280 - 19 = 1, so the
        // whole 20 by 29 table stays positive.
        for (int t = 0; t < 29; ++t)
            values << QString::number(300 - t * 10 - b);
        rows << values.join(u',');
    }
    const QString source = app.Path(QStringLiteral("nz-n4.csv"));
    WriteLines(source, rows, "\n");

    FrmDisplayRtable form(app.desktop(), app.state, nullptr, endProgram);
    form.surfaceList()->setCurrentIndex(10);  // NZ N4
    app.fake.QueueFile(source);
    EXPECT_EQ(form.Import(), RTableImportOutcome::Imported);
    ASSERT_EQ(app.fake.dialogs().size(), 1u);
    EXPECT_TRUE(app.fake.dialogs()[0].request.fileMustExist);
    // The success report is the only message: adding a table that was absent asks no question
    // first.
    ASSERT_EQ(app.fake.messages().size(), 1u);
    EXPECT_EQ(app.fake.messages()[0].text,
              QStringLiteral("The R-table of road surface NZ N4 (table 10) has been added to RTables2005.DAT."));

    EXPECT_EQ(form.Display(), RTableDisplayResult::Shown);
    const QString report = QString::fromLatin1(app.fake.shownReports().at(0).content);
    EXPECT_TRUE(report.contains(QStringLiteral(" 10.000             NZN4 (DRY)")));

    // Again: the user is asked before the table is replaced; "No" leaves it.
    app.fake.ClearRecords();
    app.fake.QueueFile(source);
    app.fake.QueueMessageAnswer(MessageAnswer::No);
    // Read after the first import, so table 10 is already in the file and the comparison shows
    // that answering No changes nothing.
    const QByteArray before = test::ReadBytes(app.state.Shell.RTablePath);
    EXPECT_EQ(form.Import(), RTableImportOutcome::Cancelled);
    ASSERT_EQ(app.fake.messages().size(), 1u);
    EXPECT_EQ(app.fake.messages()[0].buttons, MessageButtons::YesNo);
    EXPECT_EQ(test::ReadBytes(app.state.Shell.RTablePath), before);
}

TEST_F(FrmDisplayRtableTest, BadImportNamesTheLine)
{
    const QString source = app.Path(QStringLiteral("bad.csv"));
    WriteLines(source, {QStringLiteral("1,2,3")});
    FrmDisplayRtable form(app.desktop(), app.state, nullptr, endProgram);
    form.surfaceList()->setCurrentIndex(6);
    app.fake.QueueFile(source);
    EXPECT_EQ(form.Import(), RTableImportOutcome::Failed);
    ASSERT_EQ(app.fake.messages().size(), 1u);
    EXPECT_EQ(app.fake.messages()[0].icon, MessageIcon::Critical);
    EXPECT_TRUE(app.fake.messages()[0].text.endsWith(QStringLiteral("bad.csv: Line 1: 3 values, 29 expected.")));
    // A rejected file must leave the R-table file without the new surface, not with part of it.
    EXPECT_EQ(CheckRTablePresent(app.state.Shell.RTablePath, 6), RTablePresence::Absent);
}

} // namespace
} // namespace lumivia
