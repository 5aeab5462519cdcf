// File name wildcards: the Windows rules, the same names in the Qt file dialog, and the
// dialogs and file searches that use them.
#include "file_helpers.h"
#include "platform/qt/qt_dialogs.h"
#include "platform/wildcard.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace lumivia {
namespace {

const char* const kNames[] = {
    "VELDAT", "VELOUT", "VELOUT-abccie- 30m-Normal", "VELOUT-abccie- 30m-Oncoming", "velout-lum3.cie",
    "VELOUT-x.y.z", "a.b", "#1234", "#1234.cie", "#123", "#5", "#12", "tf-p4529653.tmp",
    "TF-P1.TMP", "tf-p1.tmpx", "report", "report.txt", "Lum3.CIE", "abc", "ac", "[x].dat"};

struct Case {
    const char* pattern;
    const char* name;
    bool matches;
};

TEST(Wildcards, WindowsRules)
{
    const Case cases[] = {
        {"*.*", "VELDAT", true},           {"*.*", "a.b", true},
        {"VELOUT-*.*", "VELOUT-abccie- 30m-Normal", true},
        {"VELOUT-*.*", "velout-lum3.cie", true}, {"VELOUT-*.*", "VELOUT", false},
        {"VELOUT-*.", "VELOUT-abccie- 30m-Normal", true}, {"VELOUT-*.", "velout-lum3.cie", false},
        {"#????.", "#1234", true},         {"#????.", "#1234.cie", false},
        {"#????.", "#123", false},         {"#?.", "#5", true},
        {"#?.", "#12", false},             {"tf*.tmp", "tf-p4529653.tmp", true},
        {"tf*.tmp", "TF-P1.TMP", true},    {"tf*.tmp", "tf-p1.tmpx", false},
        {"tf*.tmp", "report", false},      {"report.*", "report", true},
        {"report.*", "report.txt", true},  {"*.cie", "Lum3.CIE", true},
        {"a?c", "abc", true},              {"a?c", "ac", false},
        {"[x].dat", "[x].dat", true}};
    for (const Case& c : cases)
        EXPECT_EQ(WildcardMatch(c.pattern, c.name), c.matches) << c.pattern << " / " << c.name;
    EXPECT_TRUE(WildcardMatchAny("*.cie; *.dat", "a.DAT"));
    EXPECT_FALSE(WildcardMatchAny("*.cie;*.dat", "a.txt"));
}

// The Qt dialog lists a name when one of the pattern's globs matches it (Qt's own glob
// reading, letter case ignored as the dialog's file model does): that must be the very
// set the Windows rules give.
TEST(Wildcards, QtGlobsListTheSameNames)
{
    for (const char* pattern : {"*.*", "*", "VELOUT-*.*", "VELOUT-*", "#????.", "#?.", "tf*.tmp",
                                "report.*", "*.cie", "a?c", "[x].dat", "*.txt"}) {
        const QStringList globs = WildcardToGlobs(pattern);
        for (const char* name : kNames) {
            bool listed = false;
            for (const QString& glob : globs) {
                const QRegularExpression re(
                    QRegularExpression::wildcardToRegularExpression(glob),
                    QRegularExpression::CaseInsensitiveOption);
                listed = listed || re.match(QString::fromUtf8(name)).hasMatch();
            }
            EXPECT_EQ(listed, WildcardMatch(pattern, name)) << pattern << " / " << name;
        }
    }
}

TEST(Wildcards, DialogFiltersKeepTheirCaptions)
{
    EXPECT_EQ(ToQtNameFilters("VELOUT Files (VELOUT-*.*)|VELOUT-*.*|All Files (*.*)|*.*"),
              QStringList({"VELOUT Files (VELOUT-*.*) (VELOUT-*)", "All Files (*.*) (*)"}));
    EXPECT_EQ(ToQtNameFilters("I-Tables|*.cie;*.dat"), QStringList({"I-Tables (*.cie *.dat)"}));
    EXPECT_EQ(ToQtNameFilters(""), QStringList({"All Files (*)"}));
}

class WildcardDialog : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir_.isValid());
        for (const char* name : kNames) {
            QFile file(dir_.filePath(QString::fromUtf8(name)));
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        }
    }

    // The file names the dialog lists in its folder under the selected filter.
    QSet<QString> Listed(QFileDialog& dialog)
    {
        auto* model = dialog.findChild<QFileSystemModel*>();
        EXPECT_NE(model, nullptr);
        if (!model)
            return {};
        const QModelIndex root = model->index(dir_.path());
        // The model reads the folder on a thread of its own.
        for (int waited = 0; model->rowCount(root) == 0 && waited < 5000; waited += 20)
            QTest::qWait(20);
        QTest::qWait(50);
        QSet<QString> names;
        for (int row = 0; row < model->rowCount(root); ++row)
            names.insert(model->index(row, 0, root).data().toString());
        return names;
    }

    QTemporaryDir dir_;
};

TEST_F(WildcardDialog, VeloutFilesListsTheKeptReportsAndAllFilesListsEverything)
{
    FileDialogRequest request;
    request.title = QStringLiteral("Select VELOUT File to View");
    request.filter = QStringLiteral("VELOUT Files (VELOUT-*.*)|VELOUT-*.*|All Files (*.*)|*.*");
    request.initialFolder = dir_.path();
    QFileDialog dialog;
    PrepareFileDialog(dialog, request);

    const QSet<QString> velout = Listed(dialog);
    QSet<QString> expected;
    for (const char* name : kNames)
        if (WildcardMatch("VELOUT-*.*", name))
            expected.insert(QString::fromUtf8(name));
    EXPECT_EQ(velout, expected);
    EXPECT_TRUE(velout.contains("VELOUT-abccie- 30m-Normal"));

    auto* combo = dialog.findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
    ASSERT_NE(combo, nullptr);
    ASSERT_EQ(combo->count(), 2);
    EXPECT_EQ(combo->itemText(0), "VELOUT Files (VELOUT-*.*)");
    EXPECT_EQ(combo->itemText(1), "All Files (*.*)");

    dialog.selectNameFilter(dialog.nameFilters().at(1));
    EXPECT_EQ(Listed(dialog).size(), static_cast<qsizetype>(std::size(kNames)));
}

TEST_F(WildcardDialog, SaveDialogKeepsTheTypedExtensionUnderAllFiles)
{
    FileDialogRequest request;
    request.title = QStringLiteral("Save As");
    request.filter = QStringLiteral("Text Files (*.txt)|*.txt|All Files (*.*)|*.*");
    request.initialFolder = dir_.path();
    request.presetName = QStringLiteral("report.dat");
    QFileDialog dialog;
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    PrepareFileDialog(dialog, request);
    auto* combo = dialog.findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
    ASSERT_NE(combo, nullptr);
    combo->setCurrentIndex(1);
    emit combo->activated(1);
    auto* name = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->text(), "report.dat");
}

TEST(Wildcards, FileSearchDeletesByTheSameRules)
{
    QTemporaryDir dir;
    for (const char* name : kNames) {
        QFile file(dir.filePath(QString::fromUtf8(name)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    DeleteFileIfExists(dir.filePath("VELOUT-*.*"));
    DeleteFileIfExists(dir.filePath("#????."));
    const QStringList left = QDir(dir.path()).entryList(QDir::Files);
    for (const char* name : kNames)
        EXPECT_EQ(left.contains(QString::fromUtf8(name)),
                  !WildcardMatch("VELOUT-*.*", name) && !WildcardMatch("#????.", name))
            << name;
}

} // namespace
} // namespace lumivia
