// The manufacturer names dialog: every code range needs a name of its own, or the Add form
// and the library list can no longer tell the ranges apart.
#include "library_test_support.h"

#include "forms/frm_manufact.h"

#include <QLineEdit>

namespace lumivia {
namespace {

using test::TempLibrary;

TEST(ManufacturerNamesTest, ANameTakenByAnotherRangeIsRefused)
{
    const struct {
        int field;
        const char* name;
        const char* message;
    } cases[] = {
        {5, " roadlite ",
         "Manufacturer name 'roadlite' is already assigned to Code Nos. 2001 to 2999, each range needs a name of "
         "its own."},
        // The later of the two fields is named, with the earlier one's range.
        {1, "ROADLITE", "Manufacturer name 'Roadlite' is already assigned to Code Nos. 1001 to 1999, each range needs "
                        "a name of its own."},
        {8, "MISCELLANEOUS", "Manufacturer name 'MISCELLANEOUS' is already assigned to Code Nos. 9001 to 9999, each "
                             "range needs a name of its own."},
        {3, "Combined List", "Manufacturer name 'Combined List' names the list of all luminaires, choose another "
                             "name."},
    };
    for (const auto& c : cases) {
        TempLibrary lib;  // name 2 is "Roadlite"
        test::WriteLines(lib.state.Shell.ManufacturersPath, {"Old"});
        LibraryContext context;
        context.desktop = lib.desktop();
        context.state = &lib.state;
        FrmManufact form(context);
        form.NameField(c.field)->setText(c.name);
        EXPECT_FALSE(form.Ok()) << c.name;
        EXPECT_EQ(form.SelectedField(), c.field == 1 ? 2 : c.field) << c.name;
        ASSERT_EQ(lib.fake.messages().size(), 1u) << c.name;
        EXPECT_EQ(lib.fake.messages()[0].text, c.message);
        EXPECT_EQ(lib.fake.messages()[0].title, "Validation Error");
        EXPECT_EQ(lib.fake.messages()[0].icon, MessageIcon::Critical);
        EXPECT_EQ(test::ReadBytes(lib.state.Shell.ManufacturersPath), "Old\r\n");
        EXPECT_EQ(lib.state.Shell.ManufacturerNames[2], "Roadlite");
        EXPECT_EQ(lib.state.Shell.ManufacturerNames[c.field], QStringLiteral("Manufacturer #%1").arg(c.field));
    }

    // A blank field is named first, in field order; a name of a similar spelling passes.
    TempLibrary lib;
    LibraryContext context;
    context.desktop = lib.desktop();
    context.state = &lib.state;
    FrmManufact form(context);
    form.NameField(3)->setText(" ");
    form.NameField(5)->setText("Roadlite");
    EXPECT_FALSE(form.Ok());
    EXPECT_EQ(form.SelectedField(), 3);
    EXPECT_EQ(lib.MessageTexts(), QStringList{"Manufacturer name field cannot be blank"});
    form.NameField(3)->setText("Road lite");
    form.NameField(5)->setText("Roadlite 2");
    EXPECT_TRUE(form.Ok());
    EXPECT_EQ(lib.state.Shell.ManufacturerNames[5], "Roadlite 2");
}

} // namespace
} // namespace lumivia
