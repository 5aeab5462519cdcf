// Interpolation in the intensity table (linear in C, then in gamma, across the table's own
// plane order) and in the shipped r-table (bilinear, blank cells filled along their row).

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "en13201/tables.h"

namespace engine::en13201 {
namespace {

// Every cell tells its place: 100 x gamma row + plane column.
IntensityTable Numbered(int planes)
{
    IntensityTable table;
    table.PlaneCount = planes;
    for (std::size_t g = 0; g < kGammaCount; ++g)
        for (std::size_t p = 0; p < static_cast<std::size_t>(planes); ++p)
            table.Values[g][p] = 100.0 * static_cast<double>(g) + static_cast<double>(p);
    return table;
}

ReflectionTable ShippedR3()
{
    ReflectionTable table;
    std::ifstream in(RTABLES_DIR "/R3.csv");
    std::string line;
    for (auto& row : table.Values) {
        std::getline(in, line);
        std::istringstream cells(line);
        for (int& cell : row) {
            std::string text;
            std::getline(cells, text, ',');
            cell = std::stoi(text);
        }
    }
    EXPECT_TRUE(in.good());
    return table;
}

TEST(En13201Tables, TheGridsAreTheITableAndRTableGrids)
{
    EXPECT_DOUBLE_EQ(GammaAngles()[7], 47.5);
    EXPECT_DOUBLE_EQ(GammaAngles()[30], 105.0);
    EXPECT_DOUBLE_EQ(GammaAngles()[35], 180.0);
    EXPECT_DOUBLE_EQ(PlaneAngles()[0], 270.0);
    EXPECT_DOUBLE_EQ(PlaneAngles()[13], 0.0);
    EXPECT_DOUBLE_EQ(PlaneAngles()[26], 90.0);
    EXPECT_DOUBLE_EQ(PlaneAngles()[51], 255.0);
    EXPECT_DOUBLE_EQ(TanEpsilonSteps()[8], 2.0);
    EXPECT_DOUBLE_EQ(TanEpsilonSteps()[28], 12.0);
    EXPECT_DOUBLE_EQ(BetaAngles()[10], 45.0);
    EXPECT_DOUBLE_EQ(BetaAngles()[19], 180.0);
}

TEST(En13201Tables, IntensityIsLinearInCThenGammaRoundTheWholeCircle)
{
    const IntensityTable table = Numbered(kFullPlaneCount);
    struct Case {
        double C, Gamma, Expected;
    };
    const Case cases[] {
        { 0.0, 0.0, 13.0 },        // C 0 is column 13 (from 0)
        { 90.0, 80.0, 2026.0 },    // a node: gamma row 20, plane column 26 (from 0)
        { 2.5, 0.0, 13.5 },        // half way between C 0 and C 5
        { 357.5, 0.0, 12.5 },      // C 355 and C 360 (= C 0)
        { 262.5, 0.0, 25.5 },      // C 255 (last column) and C 270 (first column)
        { -2.5, 0.0, 12.5 },       // the same direction as 357.5
        { 0.0, 5.0, 63.0 },        // half way between gamma 0 and 10
        { 65.0, 168.75, 3449.0 + 1.0 / 3.0 },  // C 60-75 at a third, gamma 165-180 at a quarter
    };
    for (const Case& c : cases)
        EXPECT_NEAR(IntensityAt(table, c.C, c.Gamma), c.Expected, 1e-9) << "C " << c.C << " gamma " << c.Gamma;
}

TEST(En13201Tables, AHalfTableIsCompletedByItsSymmetryAboutC90)
{
    const IntensityTable full = Completed(Numbered(kHalfPlaneCount));
    EXPECT_EQ(full.PlaneCount, kFullPlaneCount);
    for (double a : { 0.0, 15.0, 37.0, 52.5, 90.0, 179.0 })
        for (double gamma : { 0.0, 62.5, 71.0 })
            EXPECT_NEAR(IntensityAt(full, 90.0 + a, gamma), IntensityAt(full, 90.0 - a, gamma), 1e-9) << a;
    // C 105 takes C 75 (column 25), C 255 takes C 285 (column 1).
    EXPECT_DOUBLE_EQ(full.Values[3][27], 325.0);
    EXPECT_DOUBLE_EQ(full.Values[3][51], 301.0);
    // A full table is left as it is.
    const IntensityTable numbered = Numbered(kFullPlaneCount);
    EXPECT_EQ(Completed(numbered).Values, numbered.Values);
}

TEST(En13201Tables, ShippedR3KnownValuesAndBlankCells)
{
    const FilledReflection r3 = Filled(ShippedR3());
    struct Case {
        double TanEpsilon, Beta, Expected;
    };
    const Case cases[] {
        { 0.0, 0.0, 0.0294 },    { 0.0, 120.0, 0.0294 },  { 0.25, 0.0, 0.0326 },  { 0.5, 180.0, 0.0194 },
        { 12.0, 0.0, 0.0053 },   { 12.0001, 0.0, 0.0 },   { 20.0, 90.0, 0.0 },
        { 0.875, 3.5, 0.0355 },  // bilinear: (353 + 362) / 2 at beta 2, (353 + 352) / 2 at beta 5
        { 2.25, 7.5, 0.020475 }, // (280 + 222) / 2 at beta 5, (190 + 127) / 2 at beta 10
        // Blank cells take the last tabulated value of their row: beta 25 stops at 3 (tan 8.5).
        { 9.0, 25.0, 0.0003 },   { 12.0, 25.0, 0.0003 },  { 12.0, 20.0, 0.0002 },
        { 11.75, 22.5, 0.00025 },
    };
    for (const Case& c : cases)
        EXPECT_NEAR(ReflectionAt(r3, c.TanEpsilon, c.Beta), c.Expected, 1e-12) << c.TanEpsilon << " " << c.Beta;
}

}  // namespace
}  // namespace engine::en13201
