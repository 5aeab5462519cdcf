#include "message_catalogue.h"
#include "platform/fake_desktop.h"

#include <gtest/gtest.h>

#include <set>

namespace lumivia {
namespace {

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
    EXPECT_EQ(ErrorMessageText(c.code, c.number, QString::fromLatin1(c.text)).toStdString(),
              c.expected);
}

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
        MessageCase{99, 0, "", "UNKNOWN ERROR CODE -  99"},
        MessageCase{4, 0, "", "UNKNOWN ERROR CODE -  4"},
        MessageCase{-2, 0, "", "UNKNOWN ERROR CODE - -2"}));

TEST(CatalogueTable, HoldsEveryCodeOnceWithItsArgumentKind)
{
    const std::set<int> expected{1,  2,  3,  5,  6,  7,  8,  11, 12, 14, 15, 16, 22, 28, 31, 34, 35, 36,
                                 37, 39, 40, 41, 42, 44, 45, 50, 51, 52, 53, 55, 56, 57, 58, 59, 60, 61};
    std::set<int> codes;
    for (const CatalogueEntry& entry : MessageCatalogue()) {
        EXPECT_TRUE(codes.insert(entry.code).second) << "duplicate code " << entry.code;
        EXPECT_FALSE(ErrorMessageText(entry.code, 0, {}).startsWith("UNKNOWN"));
    }
    EXPECT_EQ(codes, expected);
}

TEST(CatalogueShowError, BeepsThenShowsACriticalBoxWithTheValidationTitle)
{
    FakeDesktop fake;
    ShowError(fake, 3, 301, "");
    ShowError(fake, 22, 300, "/app/SLINDEX.DAT");

    ASSERT_EQ(fake.messages().size(), 2u);
    EXPECT_EQ(fake.beeps(), 2);
    const FakeMessage& first = fake.messages()[0];
    EXPECT_EQ(first.title, "V Category Lighting - Data Validation");
    EXPECT_EQ(first.icon, MessageIcon::Critical);
    EXPECT_EQ(first.buttons, MessageButtons::Ok);
    EXPECT_EQ(fake.log(), QStringList({"beep", "message: Maximum no. of luminaires (301) exceeded",
                                       "beep", "message: FIRST 300 ONLY USED"}));
    EXPECT_EQ(fake.unscriptedAnswers(), 0);
}

} // namespace
} // namespace lumivia
