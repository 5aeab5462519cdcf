#include "format_right.h"

#include <gtest/gtest.h>

namespace lumivia {
namespace {

struct FormatCase {
    const char* pattern;
    double value;
    const char* expected;
};

class FormatRightCases : public ::testing::TestWithParam<FormatCase> {};

TEST_P(FormatRightCases, GivesFixedWidthText)
{
    const FormatCase& c = GetParam();
    const QString result = FormatRight(QString::fromLatin1(c.pattern), c.value);
    EXPECT_EQ(result.toStdString(), c.expected) << "pattern '" << c.pattern << "' value " << c.value;
    EXPECT_EQ(result.size(), qstrlen(c.pattern));
}

INSTANTIATE_TEST_SUITE_P(
    Patterns, FormatRightCases,
    ::testing::Values(
        // The documented examples and edge cases.
        FormatCase{"###0", 7, "   7"}, FormatCase{"#000", 7, " 007"},
        FormatCase{" ##.##0", 0.1, "   .100"}, FormatCase{"0.#0", 0.5, "0.50"},
        FormatCase{"###0", 12345, "2345"}, FormatCase{"###0", 0, "   0"},
        FormatCase{" #", 0, " 0"}, FormatCase{"###.#0", 3, "  3.00"},
        FormatCase{"###.#0", 0.5, "   .50"},
        // Every pattern in use, with rounding half away from zero.
        FormatCase{"#0", 9.5, "10"}, FormatCase{"#0", 0.4, " 0"},
        FormatCase{" ##0", 123, " 123"}, FormatCase{" ##0", 1234, "1234"},
        FormatCase{"###0 ", 42, "  42 "}, FormatCase{"##0.0", 12.25, " 12.3"},
        FormatCase{"##0.0", 0.04, "  0.0"}, FormatCase{" ###.#0", 123.456, " 123.46"},
        FormatCase{"###.##0", 2.0005, "  2.001"}, FormatCase{"  ##0.#0", 24, "   24.00"},
        FormatCase{"   ##0.#0", 1.005, "     1.01"}, FormatCase{"###.#0", 2.675, "  2.68"},
        FormatCase{"###.#0", 99.999, "100.00"}, FormatCase{"###.#0", 1234.5, "234.50"},
        // Negative values carry the sign just before their digits.
        FormatCase{"  ##0.#0", -1.5, "   -1.50"}, FormatCase{"###0", -7, "  -7"},
        FormatCase{"###.#0", -0.5, "  -.50"}, FormatCase{"#0", -0.2, " 0"},
        FormatCase{"###0", -12345, "2345"}));

TEST(HelpersNumberText, SignedAndPlainTexts)
{
    EXPECT_EQ(SignedText(1234), " 1234");
    EXPECT_EQ(SignedText(0), " 0");
    EXPECT_EQ(SignedText(-5), "-5");
    EXPECT_EQ(PlainText(1234), "1234");
    EXPECT_EQ(PlainText(-5), "-5");
}

} // namespace
} // namespace lumivia
