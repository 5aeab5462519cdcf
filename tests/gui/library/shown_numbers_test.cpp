// Numbers in the room a field or a history column gives them: rounded, never cut.
#include "library_test_support.h"

#include "shown_numbers.h"

namespace lumivia {
namespace {

// The width counts every character, point and sign included: 13.5755 in 6 becomes "13.576".
// Trailing zeros go, so 9.99996 ends as "10". Whole digits are kept even when they overflow:
// 1234567 in 4.
TEST(ShownNumbersTest, NumbersAreRoundedToTheirRoom)
{
    const struct {
        float value;
        int width;
        const char* text;
    } cases[] = {
        {13.575f, 6, "13.575"}, {13.5755f, 6, "13.576"}, {9.1556f, 5, "9.156"}, {9.99996f, 6, "10"},
        {0.65f, 6, ".65"},      {27.0f, 6, "27"},        {0.0f, 6, "0"},        {-1.25f, 6, "-1.25"},
        {-0.0f, 6, "0"},        {1234.5678f, 6, "1234.6"}, {1234567.0f, 4, "1234567"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(NumberInWidth(c.value, c.width), c.text) << c.value << " in " << c.width;
    EXPECT_EQ(NumberInWidth(0.65f, 7, true), "0.65");
    EXPECT_EQ(ShownNumber(13.575f), " 13.575");
    EXPECT_EQ(ShownNumber(0.8125f), " .8125");
    EXPECT_EQ(ShownNumber(-13.575f), "-13.575");
    // A column gets the leading blank only while there is room: " 9.5" has it, "13.575" already
    // fills all 6.
    EXPECT_EQ(ColumnNumber(9.5f, 6), " 9.5");
    EXPECT_EQ(ColumnNumber(13.575f, 6), "13.575");
    EXPECT_EQ(ColumnNumber(-1.5f, 6), "-1.5");
}

} // namespace
} // namespace lumivia
