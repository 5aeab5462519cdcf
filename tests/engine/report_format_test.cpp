// Number fields and the placing of items on report lines.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <sstream>
#include <string>

#include "engine.h"

namespace engine {
namespace {

TEST(FormatFTest, RoundsTheStoredValueAndFillsTheField) {
    struct Case {
        double value;
        int width, decimals;
        const char* text;
    };
    const double inf = std::numeric_limits<double>::infinity();
    const Case cases[] = {
        {1.5, 7, 2, "   1.50"},
        {0.125, 5, 2, " 0.13"},            // exactly half-way: away from zero
        {-0.125, 6, 2, " -0.13"},
        {2.5, 5, 0, "   3."},
        {0.0625, 6, 3, " 0.063"},
        {12.345f, 10, 2, "     12.35"},    // stored 12.3450002...
        {0.145f, 5, 2, " 0.14"},           // stored 0.1449999...: below half-way
        {2.675, 6, 2, "  2.67"},           // stored 2.67499999...
        {9.995f, 6, 2, "  9.99"},          // stored 9.9949998...
        {0.375, 6, 2, "  0.38"},           // exactly half-way
        {1.005, 6, 2, "  1.00"},           // stored 1.00499999...
        {99.995, 6, 2, "100.00"},          // stored 99.9950000000000045...
        {0.5, 3, 2, ".50"},                // no room for the 0
        {-0.5, 4, 2, "-.50"},
        {-0.5, 5, 2, "-0.50"},
        {0.0, 7, 2, "   0.00"},
        {-0.001, 7, 2, "   0.00"},         // rounds to zero: no sign
        {999.99, 7, 2, " 999.99"},
        {1000.0, 7, 2, "1000.00"},         // fills column 54 of a result line
        {10000.0, 7, 2, "*******"},
        {-100.0, 6, 2, "******"},
        {60.0, 6, 1, "  60.0"},
        {3.5, 7, 2, "   3.50"},
        {std::nan(""), 7, 2, "*******"},
        {inf, 5, 2, "*****"},
        {-inf, 5, 2, "*****"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FormatF(c.value, c.width, c.decimals), c.text)
            << c.value << " F" << c.width << "." << c.decimals;
}

TEST(FormatITest, RightAlignsOrFillsWithAsterisks) {
    EXPECT_EQ(FormatI(12, 2), "12");
    EXPECT_EQ(FormatI(3, 5), "    3");
    EXPECT_EQ(FormatI(-5, 3), " -5");
    EXPECT_EQ(FormatI(123, 2), "**");
    EXPECT_EQ(FormatI(-50, 2), "**");
    EXPECT_EQ(FormatI(0, 1), "0");
}

TEST(ReportLineTest, PositionsItemsWithoutTrailingBlanks) {
    const std::string result =
        ReportLine().Col(6).Text("AVERAGE LUMINANCE").Col(54).F(1.5, 7, 2).Text(" CD/SQ-M").Str();
    EXPECT_EQ(result.substr(0, 22), "     AVERAGE LUMINANCE");
    EXPECT_EQ(result.find_first_not_of(' ', 22), 56u);  // 1.50 in columns 57-60
    EXPECT_EQ(result.substr(53), "   1.50 CD/SQ-M");     // F 7.2 in columns 54-60
    EXPECT_EQ(result.substr(54), "  1.50 CD/SQ-M");  // what the GUI reads from column 55

    EXPECT_EQ(ReportLine().Col(30).Str(), "");
    EXPECT_EQ(ReportLine().Text("A").Col(40).Str(), "A");
    // An item that would start left of the text already placed follows it directly.
    EXPECT_EQ(ReportLine().Text("ABCDEF").Col(3).Text("X").Str(), "ABCDEFX");
}

TEST(ReportWritersTest, ErrorAndEmptyLines) {
    EngineData data;
    std::ostringstream out;
    data.Report = &out;
    WriteErrorNumber(data, 4);
    WriteErrorNumber(data, 13);
    WriteEmptyLines(data, 4);
    EXPECT_EQ(out.str(), " ERROR NO  4\n ERROR NO 13\n\n\n\n\n");
}

}  // namespace
}  // namespace engine
