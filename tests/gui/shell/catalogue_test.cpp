/*
 * Pins down the wording of the numbered error messages and the way they reach the user. A table of
 * cases feeds code, number and text to ErrorMessageText and compares the whole result, so a
 * changed blank or line break fails too. A second test walks MessageCatalogue itself and holds its
 * codes against a fixed list, which the table of cases also covers in full. The last test sends
 * two messages through ShowError to a FakeDesktop and reads back what it recorded.
 */
#include "message_catalogue.h"
#include "platform/fake_desktop.h"

#include <gtest/gtest.h>

#include <set>

namespace lumivia {
namespace {

// One call of ErrorMessageText and its full result. The cases below fill the fields by position,
// so their order here must stay as it is.
struct MessageCase {
    int code;
    int number;
    const char* text;
    const char* expected;
};

class CatalogueCases : public ::testing::TestWithParam<MessageCase> {};

TEST_P(CatalogueCases, BuildsTheMessageFromItsArguments)
{
    const MessageCase& c = GetParam();
    // Converting to std::string makes this a comparison of characters with the expected literal,
    // and lets a failure print readable text.
    EXPECT_EQ(ErrorMessageText(c.code, c.number, QString::fromLatin1(c.text)).toStdString(),
              c.expected);
}

// Number and text are passed for every code, but a message takes up only what its wording needs:
// code 3 with 301 and "x" gives "(301)" and drops the "x". The last three cases are codes outside
// the catalogue: 99, the gap at 4, and a negative one. There a non-negative code gets a blank
// where the minus sign would stand, hence two blanks before 99 but one before -2.
INSTANTIATE_TEST_SUITE_P(
    Codes, CatalogueCases,
    ::testing::Values(
        MessageCase{1, 0, "/app/SLINDEX.DAT", "Cannot find file '/app/SLINDEX.DAT'"},
        MessageCase{2, 0, "", "PROGRAM TERMINATED DUE TO PREVIOUS ERROR/S"},
        MessageCase{3, 301, "x", "Maximum no. of luminaires (301) exceeded"},
        MessageCase{5, 12, "", "Cannot find luminaire socde no. 12"},
        MessageCase{6, -3, "", "Luminaire code no.-3 already in use, select another"},
        MessageCase{11, 7, "", "LUMINAIRE CODE NO. 7 INVALID"},
        MessageCase{12, 1001, "", "LUMINAIRE CODE NO. 1001 ALREADY IN USE"},
        MessageCase{14, 9, "", "NO ROOM IN LIBRARY FOR LUMINAIRE NO. 9"},
        MessageCase{15, 0, "VELOUT", "FILE 'VELOUT' NOT FOUND, CANNOT CONTINUE"},
        MessageCase{22, 300, "x", "FIRST 300 ONLY USED"},
        MessageCase{55, 0, "",
                    "You must select more than one file to process in 'Multi File Mode'.\n\n"
                    "Use the 'Shift' or 'Ctrl' key plus the Mouse to highlight all required files."},
        MessageCase{61, 0, "",
                    "For 'Two Way' carriageway only 2, 4, 6, 8 or 10 lanes can be selected "
                    "(ie. same no. on either side of centre line)."},
        MessageCase{7, 0, "", "MANUFACTURER NAME CHANGE NOT ALLOWED (i.e. First digit of Code no. not same)"},
        MessageCase{8, 0, "", "Field is empty, must contain data"},
        MessageCase{16, 0, "", "Invalid data input in field"},
        MessageCase{28, 0, "", "DATA NOT IN CIE STANDARD FORMAT OR INVALID CHARACTER FOUND"},
        MessageCase{31, 0, "", "NO adjustment applicable to this radius"},
        MessageCase{34, 0, "", "Use Illuminance design for this small radius"},
        MessageCase{35, 0, "", "Flux range is between 1 to 1000 Kilolumens."},
        MessageCase{36, 0, "", "Maintenance factor must be greater than 0.1"},
        MessageCase{37, 0, "", "Upcast angle must be between 0 and 45 degrees."},
        MessageCase{39, 0, "", "Manufacturer name field cannot be blank"},
        MessageCase{40, 0, "", "Luminaire code no. not valid for selected Manufacturer"},
        MessageCase{41, 0, "", "Maximum Spacing & Increment field used incorrectly"},
        MessageCase{42, 0, "", "NO more than 99 separate calculations can be done"},
        MessageCase{44, 0, "", "Invalid Import/Export file selected, try again"},
        MessageCase{45, 0, "", "Invalid Manufacturer name"},
        MessageCase{50, 0, "", "An IP Rating has not been selected for the luminaire."},
        MessageCase{51, 0, "", "Maintenance Factor for an IP5x luminaire must be less than or equal to 0.7."},
        MessageCase{52, 0, "", "Maintenance Factor for an IP6x luminaire must be less than or equal to 0.8."},
        MessageCase{53, 0, "", "Select a Light Source corresponding to that used in the luminaire."},
        MessageCase{56, 0, "", "Too many files have been selected (maximum of 200), choose again."},
        MessageCase{57, 0, "",
                    "You must select a Traffic Flow - either One way or Two way traffic on the carriageway."},
        MessageCase{58, 0, "", "Cannot have 'Two Way' traffic on a 'Dual Carriageway' road, select 'One Way'."},
        MessageCase{59, 0, "",
                    "Product of No. of Lanes & Lane Width cannot be greater than 25 metres "
                    "(35 metres in some cases)."},
        MessageCase{60, 0, "", "For 'One Way' carriageway only up to 5 lanes can be selected."},
        MessageCase{99, 0, "", "UNKNOWN ERROR CODE -  99"},
        MessageCase{4, 0, "", "UNKNOWN ERROR CODE -  4"},
        MessageCase{-2, 0, "", "UNKNOWN ERROR CODE - -2"}));

TEST(CatalogueTable, HoldsEveryCodeOnceWithItsArgumentKind)
{
    // A code added to or removed from the catalogue has to be changed here as well, since the sets
    // are compared for equality.
    const std::set<int> expected{1,  2,  3,  5,  6,  7,  8,  11, 12, 14, 15, 16, 22, 28, 31, 34, 35, 36,
                                 37, 39, 40, 41, 42, 44, 45, 50, 51, 52, 53, 55, 56, 57, 58, 59, 60, 61};
    std::set<int> codes;
    for (const CatalogueEntry& entry : MessageCatalogue()) {
        // The set would swallow a repeated code silently; the result of insert is what reveals it.
        EXPECT_TRUE(codes.insert(entry.code).second) << "duplicate code " << entry.code;
        // Catches a code that is listed in the catalogue but that ErrorMessageText still answers
        // with its fallback text.
        EXPECT_FALSE(ErrorMessageText(entry.code, 0, {}).startsWith("UNKNOWN"));
    }
    EXPECT_EQ(codes, expected);
}

TEST(CatalogueShowError, BeepsThenShowsACriticalBoxWithTheValidationTitle)
{
    FakeDesktop fake;
    ShowError(fake, kMsgTooManyLuminaires, 301, "");
    // The path passed here must not show up in the message, which uses only the number.
    ShowError(fake, kMsgOnlyFirstUsed, 300, "/app/SLINDEX.DAT");

    // Stops the test on a wrong count, because the first message is indexed below.
    ASSERT_EQ(fake.messages().size(), 2u);
    EXPECT_EQ(fake.beeps(), 2);
    const FakeMessage& first = fake.messages()[0];
    EXPECT_EQ(first.title, "V Category Lighting - Data Validation");
    EXPECT_EQ(first.icon, MessageIcon::Critical);
    EXPECT_EQ(first.buttons, MessageButtons::Ok);
    // The log keeps both kinds of event in one sequence, so it proves that each beep comes before
    // its own box; the separate counts above cannot show that.
    EXPECT_EQ(fake.log(), QStringList({"beep", "message: Maximum no. of luminaires (301) exceeded",
                                       "beep", "message: FIRST 300 ONLY USED"}));
    EXPECT_EQ(fake.unscriptedAnswers(), 0);
}

} // namespace
} // namespace lumivia
