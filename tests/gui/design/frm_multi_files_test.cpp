// The multi-file chooser: the previous folder, the pattern, messages 55 and 56, Cancel, and
// the main window's slots.
#include "forms/frm_multi_files.h"

#include "design_test_support.h"
#include "forms/multi_file_menu.h"
#include "multi_files.h"

#include <QLineEdit>
#include <gtest/gtest.h>

namespace lumivia {
namespace {

// Drives the multi-file chooser from code and compares its listing, its messages and the state it
// leaves in app.state. gtest builds a fresh fixture for each test, and SetUp fills a temporary
// folder and writes a description file that names it, so a form built afterwards opens there. The
// tests then call SelectFiles with Next or Cancel, and the messages shown are collected in
// app.fake. The member app has to stay declared before desktop, which is initialised from it.
struct MultiFilesForm : ::testing::Test {
    test::DesignApp app;
    QTemporaryDir tables;
    Desktop desktop = app.desktop();

    void SetUp() override
    {
        // The names are out of order and mixed in case, so a listing that is unsorted or strict
        // about the case of a suffix shows up in the comparison.
        for (const char* name : {"b.cie", "a.cie", "c.CIE", "d.dat", "notes.txt", "e.IES", "f.ldt"})
            test::WriteFileLines(tables.filePath(QLatin1String(name)), {QStringLiteral("x")});
        MultiFileState previous;
        previous.MultiFileFolder = tables.path() + QDir::separator();
        WriteMultiFileDescription(app.state.Shell.FileNames[kMultiFileModeFile], previous, app.state.Luminaire);
    }
};

// I-tables and the IES and EULUMDAT files that a run takes as they are.
TEST_F(MultiFilesForm, OpensOnThePreviousFolderWithThePhotometryPatterns)
{
    FrmMultiFiles form(app.state, desktop);
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Multi File Mode - Select I-table files"));
    EXPECT_EQ(form.folder(), QDir(tables.path()).absolutePath());
    EXPECT_EQ(form.listedFiles(), QStringList({"a.cie", "b.cie", "c.CIE", "e.IES", "f.ldt"}));
    // The spaces around the pattern are ignored, and the new pattern replaces the old ones, so
    // only d.dat is left.
    form.findChild<QLineEdit*>(QStringLiteral("Text1"))->setText(QStringLiteral(" *.dat "));
    EXPECT_EQ(form.listedFiles(), QStringList({"d.dat"}));
}

TEST_F(MultiFilesForm, NextNeedsMoreThanOneFileAndTakesThemInListOrder)
{
    FrmMultiFiles form(app.state, desktop);
    form.SelectFiles({"b.cie"});
    form.Next();
    ASSERT_EQ(app.fake.messages().size(), 1u);
    EXPECT_EQ(app.fake.messages()[0].text,
              QStringLiteral("You must select more than one file to process in 'Multi File Mode'.\n\n"
                             "Use the 'Shift' or 'Ctrl' key plus the Mouse to highlight all required files."));
    EXPECT_EQ(form.result(), QDialog::Rejected);

    // This selection replaces b.cie, which gives a count of 2 and not 3. Picked as c, a, the names
    // are still stored in list order, starting at index 1.
    form.SelectFiles({"c.CIE", "a.cie"});
    form.Next();
    EXPECT_EQ(form.result(), QDialog::Accepted);
    const MultiFileState& multi = app.state.MultiFile;
    EXPECT_EQ(multi.MultiFileCount, 2);
    EXPECT_EQ(multi.MultiFileNames[1], QStringLiteral("a.cie"));
    EXPECT_EQ(multi.MultiFileNames[2], QStringLiteral("c.CIE"));
    EXPECT_EQ(multi.MultiFileFolder, QDir::toNativeSeparators(QDir(tables.path()).absolutePath()) + QDir::separator());
}

TEST_F(MultiFilesForm, MoreThanTwoHundredFilesGiveMessage56)
{
    QTemporaryDir many;
    QStringList names;
    // Indexes 0 to 200 make 201 files, one over the limit; the zero padding gives names such as
    // t007.cie.
    for (int i = 0; i < 201; ++i) {
        names << QStringLiteral("t%1.cie").arg(i, 3, 10, QLatin1Char('0'));
        test::WriteFileLines(many.filePath(names.last()), {QStringLiteral("x")});
    }
    FrmMultiFiles form(app.state, desktop);
    form.SetFolder(many.path());
    form.SelectFiles(names);
    form.Next();
    ASSERT_EQ(app.fake.messages().size(), 1u);
    EXPECT_EQ(app.fake.messages()[0].text, QStringLiteral("Too many files have been selected (maximum of 200), choose again."));
    EXPECT_EQ(form.result(), QDialog::Rejected);
}

TEST_F(MultiFilesForm, CancelReportsTheChoiceCancelled)
{
    // A count left from an earlier choice must not survive Cancel, so it starts at a value other
    // than 0.
    app.state.MultiFile.MultiFileCount = 5;
    FrmMultiFiles form(app.state, desktop);
    form.Cancel();
    EXPECT_EQ(app.state.MultiFile.MultiFileCount, 0);
    EXPECT_EQ(app.state.Luminaire.OpenCancelled, 1);
}

TEST_F(MultiFilesForm, MainWindowSlotsWriteTheDescriptionFile)
{
    MultiFileSlots children;
    AddMultiFileForms(children, desktop, app.state, [] { return nullptr; });
    ASSERT_TRUE(children.MultiFiles);
    ASSERT_TRUE(children.WriteMultiFileDescription);
    app.state.MultiFile.MultiFileFolder = QStringLiteral("/data/");
    app.state.Luminaire.LumDescription = QStringLiteral("CHOSEN");
    children.WriteMultiFileDescription();
    const QStringList lines = test::FileLines(app.state.Shell.FileNames[kMultiFileModeFile]);
    // The test stops here on a wrong size, before lines[0] and lines[2] are read.
    ASSERT_EQ(lines.size(), 7);
    EXPECT_EQ(lines[0], QStringLiteral("/data/"));
    EXPECT_EQ(lines[2], QStringLiteral("CHOSEN"));
}

} // namespace
} // namespace lumivia
