// The Add form's file box: leaving it (Enter, Tab or a click elsewhere) shows the file's
// header; only a header that changes suggests the description and lamp type.
#include "library_test_support.h"

#include "forms/frm_insert_lum.h"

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

} // namespace
} // namespace lumivia
