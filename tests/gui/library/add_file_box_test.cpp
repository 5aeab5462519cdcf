// The Add form's file box: leaving it (Enter, Tab or a click elsewhere) shows the file's
// header; only a header that changes suggests the description and lamp type.
#include "library_test_support.h"

#include "forms/frm_insert_lum.h"
#include "library_add.h"

#include <QComboBox>
#include <QLineEdit>

namespace lumivia {
namespace {

using test::TempLibrary;

TEST(AddFileBoxTest, LeavingTheFileBoxAgainKeepsTheTextsTypedSince)
{
    TempLibrary lib;
    lib.WriteTable("a.cie", 1, test::Pattern, "ROADSTAR 150 SEMI CUTOFF  150W HPS");
    lib.WriteTable("b.cie", 1, test::Pattern, "CITYLUX 70");
    LibraryContext context;
    context.desktop = lib.desktop();
    context.state = &lib.state;
    FrmInsertLum form(context);
    form.FileBox()->setCurrentText(lib.Path("a.cie"));
    form.LeaveFileBox();
    EXPECT_EQ(form.DescriptionBox()->text(), "ROADSTAR 150 SEMI CU");
    EXPECT_EQ(form.LampTypeBox()->text(), "TOFF  150W HPS");

    form.DescriptionBox()->setText("MY ROADSTAR");
    form.LampTypeBox()->setText("150W HPS");
    form.LeaveFileBox();  // Enter in the file box
    EXPECT_EQ(form.HeaderText(), "ROADSTAR 150 SEMI CUTOFF  150W HPS");
    EXPECT_EQ(form.DescriptionBox()->text(), "MY ROADSTAR");
    EXPECT_EQ(form.LampTypeBox()->text(), "150W HPS");

    // Another file suggests its own texts.
    form.FileBox()->setCurrentText(lib.Path("b.cie"));
    form.LeaveFileBox();
    EXPECT_EQ(form.HeaderText(), "CITYLUX 70");
    EXPECT_EQ(form.DescriptionBox()->text(), "CITYLUX 70");
    EXPECT_TRUE(lib.fake.messages().empty());
}

// A header longer than the library's 40 characters is cut at a word, never inside one.
TEST(AddFileBoxTest, AHeaderIsKeptWholeUpToFortyCharactersCutAtAWord)
{
    const struct {
        const char* header;
        const char* kept;
    } cases[] = {
        {"ROADSTAR 150 SEMI CUTOFF  150W HPS", "ROADSTAR 150 SEMI CUTOFF  150W HPS"},
        {"ROADSTAR 150 SEMI CUTOFF  150W HPS WITH GLASS BOWL", "ROADSTAR 150 SEMI CUTOFF  150W HPS WITH"},
        {"ROADSTAR 150 SEMI CUTOFF  150W HPS GLASS BOWL", "ROADSTAR 150 SEMI CUTOFF  150W HPS GLASS"},  // 40, then a blank
        {"ROADSTAR 150 SEMI CUTOFF  150W HPS GLASSY BOWL", "ROADSTAR 150 SEMI CUTOFF  150W HPS"},  // a word across 40
        {"A23456789012345678901234567890123456789012345", "A234567890123456789012345678901234567890"},  // no blank
    };
    for (const auto& c : cases)
        EXPECT_EQ(HeaderForLibrary(QString::fromLatin1(c.header)), QString::fromLatin1(c.kept)) << c.header;

    TempLibrary lib;
    lib.WriteTable("long.cie", 1, test::Pattern, "ROADSTAR 150 SEMI CUTOFF  150W HPS WITH GLASS BOWL");
    LibraryContext context;
    context.desktop = lib.desktop();
    context.state = &lib.state;
    FrmInsertLum form(context);
    form.FileBox()->setCurrentText(lib.Path("long.cie"));
    form.LeaveFileBox();
    EXPECT_EQ(form.DescriptionBox()->text(), "ROADSTAR 150 SEMI CU");
    EXPECT_EQ(form.LampTypeBox()->text(), "TOFF  150W HPS WITH");
}

} // namespace
} // namespace lumivia
