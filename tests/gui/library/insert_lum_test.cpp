// "Insert Luminaire into Library": the OK checks in their order, each with its message and
// the field it selects; the header line and the code range the dialog shows.
#include "library_test_support.h"

#include "common_helpers.h"
#include "forms/frm_insert_lum.h"

#include <QComboBox>
#include <QLineEdit>

namespace lumivia {
namespace {

using test::Pattern;
using test::TempLibrary;

// The inputs of one attempt and what must come of it. The message is compared as a beginning, so a
// case can stop before a part that varies, such as the path after \"Cannot find file '\".
struct InsertCase {
    const char* what;
    const char* file;
    const char* manufacturer;
    const char* code;
    const char* description;
    const char* lamp;
    const char* message;
    InsertLumField field;
};

// Each case passes the checks that come before its own and often leaves later fields empty too,
// which pins the order. For example, \"unknown manufacturer\" has no description, yet the
// manufacturer message must win. Codes 2000 and 2999 mark the edges of the range: 2000 is refused
// for its number, while 2999 gets as far as the missing description.
TEST(InsertLumTest, OkChecksInOrderWithTheirMessagesAndFields)
{
    const InsertCase cases[] = {
        {"no file", "", "", "", "", "", "Field is empty, must contain data", InsertLumField::FileName},
        {"no manufacturer", "sym.cie", "", "", "", "", "Field is empty, must contain data", InsertLumField::Manufacturer},
        {"no code", "sym.cie", "Roadlite", " ", "", "", "Field is empty, must contain data", InsertLumField::Code},
        {"unknown manufacturer", "sym.cie", "Acme", "2001", "", "", "Invalid Manufacturer name", InsertLumField::Manufacturer},
        {"code of another range", "sym.cie", "Roadlite", "3001", "", "",
         "Luminaire code no. not valid for selected Manufacturer", InsertLumField::Code},
        {"code 2000", "sym.cie", "Roadlite", "2000", "", "", "Luminaire code no. not valid for selected Manufacturer",
         InsertLumField::Code},
        {"no description", "sym.cie", "Roadlite", "2999", " ", "", "Field is empty, must contain data",
         InsertLumField::Description},
        {"no lamp", "sym.cie", "Roadlite", "2999", "Desc", "", "Field is empty, must contain data", InsertLumField::LampType},
        {"code in use", "sym.cie", "Roadlite", "2001", "Desc", "Lamp", "LUMINAIRE CODE NO. 2001 ALREADY IN USE",
         InsertLumField::Code},
        {"IESNA file", "ies.cie", "Roadlite", "2002", "Desc", "Lamp",
         "DATA NOT IN CIE STANDARD FORMAT OR INVALID CHARACTER FOUND", InsertLumField::FileName},
        {"missing file", "gone.cie", "Roadlite", "2002", "Desc", "Lamp", "Cannot find file '", InsertLumField::FileName},
        {"quote in the description", "sym.cie", "Roadlite", "2002", "12\" arm", "Lamp", "A double quote",
         InsertLumField::Description},
        // The description dialog refuses commas in these texts, and for a library luminaire
        // it cannot let the user change them.
        {"comma in the description", "sym.cie", "Roadlite", "2002", "ROADSTAR, SEMI", "Lamp",
         "A comma (',') is not allowed in the text field/s on the screen.", InsertLumField::Description},
        {"comma in the lamp type", "sym.cie", "Roadlite", "2002", "ROADSTAR", "150W,HPS",
         "A comma (',') is not allowed in the text field/s on the screen.", InsertLumField::LampType},
    };
    // One library serves all the cases because none of them may add anything; that is why 2002 is
    // still free each time it is tried. Code 2001 is added beforehand to be the one already in
    // use.
    TempLibrary lib;
    const QString sym = lib.WriteTable("sym.cie", 1, Pattern);
    test::WriteLines(lib.Path("ies.cie"), {"IESNA:LM-63-1995", "TILT=NONE", "1 10000 1"});
    ASSERT_TRUE(lib.Add(2001, sym).added);
    for (const InsertCase& c : cases) {
        InsertLumInput input{c.file, c.manufacturer, c.code, c.description, c.lamp};
        const InsertLumResult result = AddLuminaire(lib.state.Shell, lib.state.Library, input);
        EXPECT_FALSE(result.added) << c.what;
        EXPECT_EQ(result.field, c.field) << c.what;
        // This has to be an ASSERT, since back() on an empty list is undefined.
        ASSERT_FALSE(result.notices.empty()) << c.what;
        EXPECT_TRUE(result.notices.back().text.startsWith(QString::fromUtf8(c.message)))
            << c.what << ": " << result.notices.back().text.toStdString();
    }
    EXPECT_EQ(lib.state.Library.LibraryCount, 1);
    // The store still holds just the symmetric table of 2001: 36 records of 54 bytes, 1944 bytes
    // in all.
    EXPECT_EQ(test::ReadBytes(lib.state.Shell.LibraryPhotometryPath).size(), 36 * 54);
    // Only the valid one leaves no temporary copy behind.
    EXPECT_TRUE(QDir(lib.dir.path()).entryList({"tf*"}, QDir::Files).isEmpty());
}

// Follows one dialog through a refused file, a good file, the choice of manufacturer and a
// successful OK. The steps share the form, so each starts from what the last one left behind.
TEST(InsertLumTest, DialogShowsHeaderAndRangeAddsAndClearsForTheNextLuminaire)
{
    TempLibrary lib;
    lib.WriteTable("sym.cie", 1, Pattern, QStringLiteral("ROADSTAR 150 SEMI CUTOFF  150W HPS"));
    // This file has a header line but no intensity table after it, so a readable header alone must
    // not be enough to accept it.
    test::WriteLines(lib.Path("tilt.cie"), {test::HeaderLine(0, 1, "FROM IES"), "TILT=NONE"});
    LibraryContext context;
    context.desktop = lib.desktop();
    context.state = &lib.state;
    FrmInsertLum form(context);
    EXPECT_EQ(form.ManufacturerBox()->count(), 9);
    EXPECT_FALSE(form.OkIsDefault());

    // The answer is queued before Browse, which opens the file dialog and takes it from there.
    lib.fake.QueueFile(lib.Path("tilt.cie"));
    form.Browse();
    EXPECT_EQ(lib.MessageTexts(), QStringList{"DATA NOT IN CIE STANDARD FORMAT OR INVALID CHARACTER FOUND"});
    EXPECT_EQ(form.SelectedField(), InsertLumField::FileName);
    EXPECT_FALSE(form.OkIsDefault());

    // Forgets the first dialog and its message; otherwise the count of dialogs below would be 2
    // and the later message list would still begin with the refusal.
    lib.fake.ClearRecords();
    lib.fake.QueueFile(lib.Path("sym.cie"));
    form.Browse();
    ASSERT_EQ(lib.fake.dialogs().size(), 1u);
    EXPECT_EQ(lib.fake.dialogs()[0].title, "Select Photometric I-Table File");
    EXPECT_EQ(form.HeaderText(), "ROADSTAR 150 SEMI CUTOFF  150W HPS");
    // The header is split after 20 characters, even inside a word: \"ROADSTAR 150 SEMI CU\" is the
    // description and the rest is the lamp type. The index line at the end of this test shows the
    // two joined to the whole header again.
    EXPECT_EQ(form.DescriptionBox()->text(), "ROADSTAR 150 SEMI CU");
    EXPECT_EQ(form.LampTypeBox()->text(), "TOFF  150W HPS");
    EXPECT_TRUE(form.OkIsDefault());

    // Choosing the manufacturer shows its code range and moves the selection on to the code, the
    // next field to fill in.
    form.ChooseManufacturer(1);
    EXPECT_EQ(form.RangeText(), "(Allowable range 2001 to  2999)");
    EXPECT_EQ(form.SelectedField(), InsertLumField::Code);
    form.CodeBox()->setText("2500");
    const InsertLumResult result = form.Ok();
    EXPECT_TRUE(result.added);
    EXPECT_EQ(lib.MessageTexts(), QStringList{"Luminaire code no. 2500 added to Library."});
    EXPECT_EQ(lib.fake.beeps(), 1);
    // Success empties the boxes for the next luminaire, whereas a refused OK leaves the texts for
    // the user to correct.
    EXPECT_TRUE(form.FileBox()->currentText().isEmpty());
    EXPECT_TRUE(form.CodeBox()->text().isEmpty());
    // Compared byte for byte, including the CR LF at the end. The library was empty, so the
    // symmetric table takes records 1 to 36.
    EXPECT_EQ(test::ReadBytes(lib.state.Shell.LibraryIndexPath),
              "2500,1,0,\"ROADSTAR 150 SEMI CUTOFF  150W HPS\",0.1,1,36\r\n");
}

// The comma comes from the file's own header: Browse copies it into the description without
// complaint, and OK is the step that refuses it.
TEST(InsertLumTest, TheDialogSelectsTheFieldWithACommaAndAddsNothing)
{
    TempLibrary lib;
    lib.WriteTable("sym.cie", 1, Pattern, QStringLiteral("ROADSTAR, SEMI CUTOFF150W HPS"));
    LibraryContext context;
    context.desktop = lib.desktop();
    context.state = &lib.state;
    FrmInsertLum form(context);
    lib.fake.QueueFile(lib.Path("sym.cie"));
    form.Browse();
    // An ASSERT, because the rest proves nothing unless the comma really reached the description
    // box.
    ASSERT_EQ(form.DescriptionBox()->text(), "ROADSTAR, SEMI CUTOF");
    form.ChooseManufacturer(1);
    form.CodeBox()->setText("2500");
    // Leaves the refusal from OK as the single message to be counted.
    lib.fake.ClearRecords();
    EXPECT_FALSE(form.Ok().added);
    ASSERT_EQ(lib.fake.messages().size(), 1u);
    EXPECT_EQ(lib.fake.messages()[0].title, "Lumivia");
    EXPECT_EQ(lib.fake.messages()[0].icon, MessageIcon::Critical);
    EXPECT_EQ(lib.fake.messages()[0].text, kCommaMessage);
    EXPECT_EQ(form.SelectedField(), InsertLumField::Description);
    EXPECT_EQ(form.CodeBox()->text(), "2500");  // the user mends the text and tries again
    // Both library files and the count in memory are checked, since an add changes all three and a
    // refusal must come before the first of them.
    EXPECT_TRUE(test::ReadBytes(lib.state.Shell.LibraryIndexPath).isEmpty());
    EXPECT_TRUE(test::ReadBytes(lib.state.Shell.LibraryPhotometryPath).isEmpty());
    EXPECT_EQ(lib.state.Library.LibraryCount, 0);
}

} // namespace
} // namespace lumivia
