// Rows, grid and default observers derived from a job, the luminance sum and the
// quality figures with their report lines.

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "engine.h"

namespace engine {
namespace {

class InstallationTest : public ::testing::Test {
protected:
    // Sets the fields of a two-lane road directly instead of reading a job, so the derivation is
    // tested apart from the reader.
    void SetUp() override {
        InitEngineConstants(data);
        LoadBuiltInTables(data);
        data.Report = &report;
        data.RunMode = 3;
        data.LaneCount = 2;
        data.LaneWidth = 3.5f;
        data.LinesPerLane = 5;
        data.MountingHeight = 10.0f;
        data.Spacing = 30.0f;
        data.Row1Offset = 1.0f;
        data.MaintenanceFactor = 1.0f;
        data.LampFlux = 10.0f;
    }
    std::string Derive() {
        report.str("");
        DeriveInstallation(data);
        return report.str();
    }
    std::vector<std::string> ReportLines() const {
        std::vector<std::string> lines;
        std::istringstream in(report.str());
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        return lines;
    }
    EngineData data;
    std::ostringstream report;
};

TEST_F(InstallationTest, PointsAlongTheRoad) {
    struct Case {
        float spacing;
        int points;
        float step;
        bool error5;
    };
    // There are at least 10 points, and more as soon as the step would exceed 5 m: 50 m gives 10
    // points, 50.02 m needs 11, and 8 m still gets 10 at 0.8 m. Above 200 m error 5 is reported,
    // yet the count and step are still derived: 201 m gives 41 points.
    const Case cases[] = {
        {40, 10, 4.0f, false},      {50, 10, 5.0f, false},         {50.02f, 11, 50.02f / 11, false},
        {55, 11, 5.0f, false},      {52, 11, 52.0f / 11, false},   {200, 40, 5.0f, false},
        {201, 41, 201.0f / 41, true}, {8, 10, 0.8f, false},
    };
    for (const auto& c : cases) {
        data.Spacing = c.spacing;
        // Default observers are filled in only while the count is 0. Without this reset the
        // entries of the previous case would pass for records of the job.
        data.ObserverCount = 0;
        const std::string errors = Derive();
        EXPECT_EQ(data.PointCount, c.points) << c.spacing;
        EXPECT_FLOAT_EQ(data.PointStep, c.step) << c.spacing;
        EXPECT_EQ(errors, c.error5 ? " ERROR NO  5\n ERROR NO  8\n" : "") << c.spacing;
    }
}

TEST_F(InstallationTest, RowsWithStaggerAndMedianMirror) {
    struct Row {
        float offset, facing, start;
    };
    struct Case {
        const char* name;
        float row1, row2, stagger, median;
        std::vector<Row> rows;
    };
    // With two lanes the centre line is at 3.5 m. Without a median, a first row on it or right of
    // it stands alone even when a second offset is given, and a single row ignores the stagger. A
    // staggered first row starts half a spacing later, 60 + 30 / 2 = 75. With a median, a row is
    // mirrored about its axis: 1.0 becomes 2 * 8.5 - 1.0 = 16.0, with the opposite facing and the
    // same start. A row on the axis gets no mirror.
    const std::vector<Case> cases = {
        {"on the centre line", 3.5f, 6.0f, 0, 0, {{3.5f, -1, 60}}},
        {"right of the centre", 5.0f, 6.0f, 1, 0, {{5.0f, 1, 60}}},
        {"left, one row", 1.0f, 0.0f, 1, 0, {{1.0f, -1, 60}}},
        {"opposite", 1.0f, 6.0f, 0, 0, {{1.0f, -1, 60}, {6.0f, 1, 60}}},
        {"staggered", 1.0f, 6.0f, 1, 0, {{1.0f, -1, 75}, {6.0f, 1, 60}}},
        // Median axis at 3 / 2 + 7 = 8.5 m.
        {"dual, kerb row", 1.0f, 0.0f, 0, 3, {{1.0f, -1, 60}, {16.0f, 1, 60}}},
        {"dual, on the median axis", 8.5f, 0.0f, 0, 3, {{8.5f, 1, 60}}},
        {"dual, twin staggered", 1.0f, 6.5f, 1, 3,
         {{1.0f, -1, 75}, {6.5f, 1, 60}, {16.0f, 1, 75}, {10.5f, -1, 60}}},
    };
    for (const auto& c : cases) {
        data.Row1Offset = c.row1;
        data.Row2Offset = c.row2;
        data.StaggerFlag = c.stagger;
        data.MedianWidth = c.median;
        data.ObserverCount = 0;
        Derive();
        // ASSERT ends the test on a wrong count, so the loop does not go on to compare rows that
        // were not derived for this case.
        ASSERT_EQ(data.RowCount, static_cast<int>(c.rows.size())) << c.name;
        for (std::size_t k = 0; k < c.rows.size(); ++k) {
            EXPECT_FLOAT_EQ(data.Rows[k].RowOffset, c.rows[k].offset) << c.name << " row " << k + 1;
            EXPECT_EQ(data.Rows[k].RowFacing, c.rows[k].facing) << c.name << " row " << k + 1;
            EXPECT_FLOAT_EQ(data.Rows[k].RowStart, c.rows[k].start) << c.name << " row " << k + 1;
        }
    }
}

TEST_F(InstallationTest, DefaultObservers) {
    struct Entry {
        float offset, first, step;
        int lines;
    };
    struct Case {
        const char* name;
        float lanes, median;
        int linesPerLane;
        std::vector<Entry> entries;
        const char* errors;
    };
    const float third = 3.5f / 3;
    // The first entry spans the carriageway, with the observer at a quarter of its width and the
    // first line half a step from the edge: 3 lanes give 10.5 / 4 = 2.625 and 3 * 5 = 15 lines.
    // Single-line entries on lane centres follow, without a median only up to the middle of the
    // road, with one for the further lanes too. The undivided two-lane road gets none, as its
    // first observer already stands at 1.75.
    const std::vector<Case> cases = {
        {"2 lanes", 2, 0, 5, {{1.75f, 0.35f, 0.7f, 10}}, ""},
        {"3 lanes", 3, 0, 5, {{2.625f, 0.35f, 0.7f, 15}, {1.75f, 1.75f, 0, 1}, {5.25f, 5.25f, 0, 1}}, ""},
        {"3 lanes, 3 lines", 3, 0, 3,
         {{2.625f, third / 2, third, 9}, {1.75f, 1.75f, 0, 1}, {5.25f, 5.25f, 0, 1}}, ""},
        {"4 lanes", 4, 0, 5, {{3.5f, 0.35f, 0.7f, 20}, {1.75f, 1.75f, 0, 1}, {5.25f, 5.25f, 0, 1}}, ""},
        {"1 lane", 1, 0, 5, {{0.875f, 0.35f, 0.7f, 5}, {1.75f, 1.75f, 0, 1}}, ""},
        {"dual 2 lanes", 2, 3, 5, {{1.75f, 0.35f, 0.7f, 10}, {1.75f, 1.75f, 0, 1}, {5.25f, 5.25f, 0, 1}}, ""},
        {"dual 6 lanes", 6, 3, 5,
         {{5.25f, 0.35f, 0.7f, 30}, {1.75f, 1.75f, 0, 1}, {5.25f, 5.25f, 0, 1}, {8.75f, 8.75f, 0, 1},
          {12.25f, 12.25f, 0, 1}},
         " ERROR NO 11\n"},
        {"13 lanes", 13, 0, 5,
         {{11.375f, 0.35f, 0.7f, 65}, {1.75f, 1.75f, 0, 1}, {5.25f, 5.25f, 0, 1}, {8.75f, 8.75f, 0, 1},
          {12.25f, 12.25f, 0, 1}},
         " ERROR NO 11\n ERROR NO  4\n ERROR NO  8\n"},
    };
    for (const auto& c : cases) {
        data.LaneCount = c.lanes;
        data.MedianWidth = c.median;
        data.LinesPerLane = c.linesPerLane;
        data.ObserverCount = 0;
        // Five entries are the limit. The dual road with 6 lanes would need 1 + 6 = 7 but reports
        // error 11 once, whereas surplus job records report it one by one. 13 lanes give 13 * 5 =
        // 65 lines, above 60, which adds error 4 and the closing error 8.
        EXPECT_EQ(Derive(), c.errors) << c.name;
        ASSERT_EQ(data.ObserverCount, static_cast<int>(c.entries.size())) << c.name;
        for (std::size_t n = 0; n < c.entries.size(); ++n) {
            const ObserverEntry& e = data.Observers[n];
            EXPECT_FLOAT_EQ(e.ObserverOffset, c.entries[n].offset) << c.name << " entry " << n + 1;
            EXPECT_FLOAT_EQ(e.FirstLine, c.entries[n].first) << c.name << " entry " << n + 1;
            EXPECT_FLOAT_EQ(e.LineStep, c.entries[n].step) << c.name << " entry " << n + 1;
            EXPECT_EQ(e.LineCount, c.entries[n].lines) << c.name << " entry " << n + 1;
        }
    }
    // Observer records of the job take the place of the default entries.
    data.LaneCount = 3;
    data.MedianWidth = 0;
    data.ObserverCount = 1;
    data.Observers[0] = {1.0f, 0.5f, 1.0f, 7};
    Derive();
    EXPECT_EQ(data.ObserverCount, 1);
    EXPECT_EQ(data.Observers[0].LineCount, 7);
}

class LuminanceTest : public InstallationTest {
protected:
    void UniformIntensity(int value) {
        for (auto& row : data.IntensityGrid) row.fill(value);
    }
    // Leaves one lit cell, so luminance can come only from light arriving near that pair of
    // angles. The indices count from 0.
    void OnlyReflection(int tanIndex, int betaIndex, int value) {
        for (auto& row : data.ReflectionGrid) row.fill(0);
        data.ReflectionGrid[tanIndex][betaIndex] = value;
    }
    // One observer entry along the row's own line (y = 1).
    void ObserverAlongTheRow() {
        // A count of 1 keeps Derive from putting in default entries, and step 0 gives a single
        // line. Derive sets up rows and points from the current spacing and height, so tests
        // change those before calling this. SelectObserver counts entries from 1.
        data.ObserverCount = 1;
        data.Observers[0] = {1.0f, 1.0f, 0.0f, 1};
        Derive();
        SelectObserver(data, 1);
    }
};

TEST_F(LuminanceTest, PointBelowALuminaireTakesTheFirstTanGammaStep) {
    UniformIntensity(1000);
    for (auto& row : data.ReflectionGrid) row.fill(0);
    // Directly below a luminaire the angle beta has no meaning, so step 0 is filled for each beta.
    // The next luminaires, 30 m away at tan gamma 3, meet zero cells. With uniform intensity the
    // upcast cannot change the result: 0.00001 * 1000 * 294 = 2.94.
    for (int b = 0; b < kBetaCount; ++b) data.ReflectionGrid[0][b] = 294;
    for (float upcast : {0.0f, 10.0f}) {
        data.SinUpcast = std::sin(upcast * kDegToRad);
        data.CosUpcast = std::cos(upcast * kDegToRad);
        ObserverAlongTheRow();
        CalcLuminanceGrid(data);
        // f = (1 x 10 / 10000) / 10^2, times 1000 cd/klm, times 294.
        EXPECT_NEAR(data.LuminanceGrid[0][0], 2.94f, 1e-4) << upcast;
    }
}

TEST_F(LuminanceTest, LuminaireFiveHeightsBeforeTheFieldIsSummed) {
    // Spacing 50 m, H 10 m: luminaires at 60, 10 (= 60 - 5H), -40 ... Seen from point 1
    // (x = 60) the one at 10 m lies at tan gamma 5 exactly, beta 180 degrees; only that
    // cell of the R-table is lit.
    data.Spacing = 50.0f;
    UniformIntensity(1000);
    OnlyReflection(14, 19, 1000);
    ObserverAlongTheRow();
    CalcLuminanceGrid(data);
    EXPECT_NEAR(data.LuminanceGrid[0][0], 10.0f, 1e-3);
    // From point i (0-based) the luminaires at 60 and 10 m lie at tan gamma 0.5 i and 5 + 0.5 i,
    // that is 0.5 to 4.5 and 5.5 to 9.5, and so miss the lit step.
    for (int i = 1; i < data.PointCount; ++i) EXPECT_EQ(data.LuminanceGrid[0][i], 0.0f) << i;
}

TEST_F(LuminanceTest, NoLuminaireWithoutHeightOrSpacing) {
    UniformIntensity(1000);
    for (float spacing : {0.0f, -30.0f}) {
        data.Spacing = spacing;
        ObserverAlongTheRow();
        // Set after Derive, which would replace it, so the sum is entered with ten points whatever
        // Derive makes of such a spacing.
        data.PointCount = 10;
        CalcLuminanceGrid(data);  // must end: a row needs a spacing to repeat
        EXPECT_EQ(data.LuminanceGrid[0][0], 0.0f);
    }
    data.Spacing = 30.0f;
    // The height is a squared divisor in f, so zero height has to give no light instead of an
    // infinite or undefined value.
    data.MountingHeight = 0.0f;
    ObserverAlongTheRow();
    CalcLuminanceGrid(data);
    EXPECT_EQ(data.LuminanceGrid[0][0], 0.0f);
}

TEST_F(LuminanceTest, QualityFiguresAndTheirLines) {
    data.ObserverCount = 1;
    data.Observers[0] = {1.5f, 1.0f, 0.5f, 3};  // lines at 1.0, 1.5, 2.0: the second is the observer's
    Derive();
    SelectObserver(data, 1);
    // The lines average 1.45, 2.45 and 3.45, so the field average is 2.45 and the minimum 1.0. The
    // longitudinal figure takes only the observer's line, 2.0 / 2.9 = 0.69; the first line would
    // give 1.0 / 1.9 = 0.53, so a wrong choice of line shows.
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 10; ++i) data.LuminanceGrid[j][i] = 1.0f + 0.1f * static_cast<float>(i) + static_cast<float>(j);
    report.str("");
    CalcQualityFigures(data);
    EXPECT_NEAR(data.AverageLuminance, 2.45f, 1e-5);
    EXPECT_NEAR(data.OverallUniformity, 1.0f / 2.45f, 1e-5);
    EXPECT_NEAR(data.LongitudinalUniformity, 2.0f / 2.9f, 1e-5);

    // Labels are padded to 53 characters and the value follows in 7 columns; the substr(53) checks
    // below depend on this.
    const std::vector<std::string> expected = {
        "1",
        " LIGHT TECHNICAL PARAMETERS",
        " ---------------------------",
        "", "", "", "",
        " OBSERVER POSITION: R =   1.50  S =   0.00",
        "", "",
        "     AVERAGE LUMINANCE" + std::string(31, ' ') + "   2.45 CD/SQ-M",
        "",
        "     OVERALL UNIFORMITY" + std::string(30, ' ') + "   0.41",
        "",
        "     LONGITUDINAL UNIFORMITY" + std::string(25, ' ') + "   0.69",
        "",
    };
    EXPECT_EQ(ReportLines(), expected);

    // Equal luminances along the observer's line: uniformity 1.
    for (int i = 0; i < 10; ++i) data.LuminanceGrid[1][i] = 0.8f;
    CalcQualityFigures(data);
    EXPECT_FLOAT_EQ(data.LongitudinalUniformity, 1.0f);

    // A dark field (after error 9, say) prints 0.00 for both ratios.
    for (auto& line : data.LuminanceGrid) line.fill(0.0f);
    report.str("");
    CalcQualityFigures(data);
    // Zero over zero would be NaN, which compares unequal to 0 and would fail here.
    EXPECT_EQ(data.OverallUniformity, 0.0f);
    EXPECT_EQ(data.LongitudinalUniformity, 0.0f);
    const std::vector<std::string> lines = ReportLines();
    EXPECT_EQ(lines[10].substr(53), "   0.00 CD/SQ-M");
    EXPECT_EQ(lines[12].substr(53), "   0.00");
    EXPECT_EQ(lines[14].substr(53), "   0.00");
}

TEST_F(LuminanceTest, SingleLineEntryKeepsAverageAndOverall) {
    data.AverageLuminance = 1.25f;
    data.OverallUniformity = 0.5f;
    data.ObserverCount = 1;
    data.Observers[0] = {3.5f, 3.5f, 0.0f, 1};
    Derive();
    SelectObserver(data, 1);
    // The mean is 1.5 and minimum over mean 0.67, so finding 1.25 and 0.5 unchanged shows that a
    // single-line entry leaves the figures of an earlier entry alone. The longitudinal figure is
    // 1.0 / 2.0 = 0.5.
    for (int i = 0; i < 10; ++i) data.LuminanceGrid[0][i] = i < 5 ? 1.0f : 2.0f;
    report.str("");
    CalcQualityFigures(data);
    EXPECT_EQ(data.AverageLuminance, 1.25f);
    EXPECT_EQ(data.OverallUniformity, 0.5f);
    EXPECT_FLOAT_EQ(data.LongitudinalUniformity, 0.5f);
    const std::vector<std::string> expected = {
        "", "", "", "", " OBSERVER POSITION: R =   3.50  S =   0.00", "", "",
        "     LONGITUDINAL UNIFORMITY" + std::string(25, ' ') + "   0.50", "",
    };
    EXPECT_EQ(ReportLines(), expected);

    // Mode 1 writes no lines.
    data.RunMode = 1;
    report.str("");
    CalcQualityFigures(data);
    EXPECT_EQ(report.str(), "");
}

TEST_F(LuminanceTest, DistributionPagesOfTenPoints) {
    // One point more than a page holds, which forces a second page.
    data.Spacing = 55.0f;  // 11 points
    data.ObserverCount = 1;
    data.Observers[0] = {3.5f, 0.5f, 1.0f, 2};
    Derive();
    SelectObserver(data, 1);
    for (int i = 0; i < 11; ++i) {
        data.LuminanceGrid[0][i] = 0.01f * static_cast<float>(i);
        data.LuminanceGrid[1][i] = 1.0f + static_cast<float>(i);
    }
    report.str("");
    WriteLuminanceDistribution(data);
    const std::vector<std::string> lines = ReportLines();
    const std::string stars = " " + std::string(71, '*');
    // Each page: 13 heading lines, 2 per calculation line, 2 closing lines.
    ASSERT_EQ(lines.size(), 2u * (13 + 4 + 2));
    EXPECT_EQ(lines[0], "1");
    EXPECT_EQ(lines[1], " LUMINANCE DISTRIBUTION");
    EXPECT_EQ(lines[2], " ----------------------");
    EXPECT_EQ(lines[6], " OBSERVER POSITION: R =   3.50  S =   0.00");
    EXPECT_EQ(lines[10], "   R / S   60.0  65.0  70.0  75.0  80.0  85.0  90.0  95.0 100.0 105.0");
    EXPECT_EQ(lines[12], stars);
    EXPECT_EQ(lines[13], "");
    EXPECT_EQ(lines[14], "   0.50 *  0.00  0.01  0.02  0.03  0.04  0.05  0.06  0.07  0.08  0.09");
    EXPECT_EQ(lines[16], "   1.50 *  1.00  2.00  3.00  4.00  5.00  6.00  7.00  8.00  9.00 10.00");
    EXPECT_EQ(lines[18], stars);
    // The first page takes 13 + 4 + 2 = 19 lines, so the second starts at index 19. It holds only
    // the eleventh point, at 60 + 10 * 5 = 110 m.
    EXPECT_EQ(lines[19], "1");
    EXPECT_EQ(lines[29], "   R / S  110.0");
    EXPECT_EQ(lines[33], "   0.50 *  0.10");
    EXPECT_EQ(lines[35], "   1.50 * 11.00");
    EXPECT_EQ(lines[37], stars);
}

}  // namespace
}  // namespace engine
