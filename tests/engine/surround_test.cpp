// Surround illuminance ratios.

#include <cmath>
#include <sstream>
#include <string>
#include <utility>

#include <gtest/gtest.h>

#include "engine.h"

namespace engine {
namespace {

class SurroundTest : public ::testing::Test {
protected:
    void SetUp() override {
        InitEngineConstants(data);
        LoadBuiltInTables(data);
        data.Report = &report;
        data.RunMode = 3;
        data.LaneCount = 2.0f;
        data.LaneWidth = 3.5f;
        data.MountingHeight = 10.0f;
        data.Spacing = 40.0f;
        data.LampFlux = 20.0f;
        data.MaintenanceFactor = 0.8f;
        data.PointCount = 10;
        data.PointStep = 4.0f;
        data.RowCount = 1;
        data.Rows[0] = {1.0f, -1.0f, 60.0f};
        data.Current = {1.75f, 0.35f, 0.7f, 10};
        // A road lighting distribution: bright below 60 deg, fading to dark at 90 deg, and
        // about three times brighter towards the road side (plane 180) than away from it.
        SetIntensity([](float gamma, float plane) {
            const float base =
                gamma <= 60.0f ? 300.0f : (gamma < 90.0f ? 10.0f * (90.0f - gamma) : 0.0f);
            return static_cast<int>(base * (0.65f - 0.35f * std::cos(plane * kDegToRad)));
        });
    }

    template <typename F>
    void SetIntensity(F byGammaAndPlane) {
        for (int g = 0; g < kGammaCount; ++g) {
            for (int p = 0; p < kPlaneCount; ++p) {
                data.IntensityGrid[g][p] =
                    byGammaAndPlane(std::round(data.GammaAngles[g] / kDegToRad * 10.0f) / 10.0f,
                                    std::round(data.PlaneAngles[p] / kDegToRad));
            }
        }
    }

    void SetUpcast(float degrees) {
        data.LuminaireUpcast = degrees;
        data.SinUpcast = std::sin(degrees * kDegToRad);
        data.CosUpcast = std::cos(degrees * kDegToRad);
    }

    // Light only within 30 deg of the axis, with a value for each gamma and plane, so that
    // a point straight below a luminaire sees that luminaire alone.
    void SetNarrowBeam() {
        SetIntensity([](float gamma, float plane) {
            if (gamma > 30.0f) {
                return 0;
            }
            return 1000 - 10 * static_cast<int>(gamma) +
                   (gamma > 0.0f ? static_cast<int>(plane) / 10 : 0);
        });
    }

    EngineData data;
    std::ostringstream report;
};

TEST_F(SurroundTest, PointBelowTiltedLuminaireGetsPlaneZeroAtTheUpcast) {
    SetNarrowBeam();
    SetUpcast(10.0f);
    data.Rows[0] = {0.5f, -1.0f, 60.0f};  // above line 4 (y = 0.5) and the first point
    CalcSurroundRatios(data);

    const float f = data.MaintenanceFactor * data.LampFlux / (10.0f * 10.0f);
    const float expected = f * IntensityAt(data, 0.0f, 10.0f * kDegToRad);
    // The direction leaves the luminaire in plane 0 at the upcast angle of its own frame.
    ASSERT_NE(IntensityAt(data, 0.0f, 0.0f), IntensityAt(data, 0.0f, 10.0f * kDegToRad));
    ASSERT_NE(IntensityAt(data, kPi, 10.0f * kDegToRad),
              IntensityAt(data, 0.0f, 10.0f * kDegToRad));
    EXPECT_NEAR(data.LuminanceGrid[3][0], expected, expected * 1e-5f);
}

TEST_F(SurroundTest, HorizontalIlluminanceFallsWithCosineCubed) {
    SetNarrowBeam();
    data.Rows[0] = {0.5f, -1.0f, 60.0f};
    CalcSurroundRatios(data);
    SetCurrentRow(data, 1);

    const float f = data.MaintenanceFactor * data.LampFlux / (10.0f * 10.0f);
    // (line, point): lines at y = -2.5 + line, points 4 m apart from x = 60.
    for (const auto& [line, point] :
         {std::pair{4, 0}, std::pair{5, 0}, std::pair{3, 1}, std::pair{1, 1}}) {
        SCOPED_TRACE(testing::Message() << line << "/" << point);
        const float dy = -2.5f + static_cast<float>(line) - 0.5f;
        const float dx = 4.0f * static_cast<float>(point);
        const PlaneGamma angles = LuminaireAngles(data, dy, dx);
        const double distance = std::sqrt(dx * dx + dy * dy + 100.0);
        const double cosine = 10.0 / distance;
        const double expected =
            f * IntensityAt(data, angles.A, angles.Gamma) * cosine * cosine * cosine;
        EXPECT_NEAR(
            data.LuminanceGrid[static_cast<std::size_t>(line)][static_cast<std::size_t>(point)],
            expected, expected * 1e-5);
    }
}

struct WidthCase {
    const char* name;
    int mode;
    float laneCount;
    float laneWidth;
    float medianWidth;
    float carriagewayWidth;
    float expectedWidth;
};

class SurroundWidthTest : public SurroundTest, public ::testing::WithParamInterface<WidthCase> {};

// Line 7 lies 2.5 m inside the right edge of the first carriageway: a luminaire straight
// above it lights it with cos^3 = 1.
TEST_P(SurroundWidthTest, RightStripsFollowTheFirstCarriagewaysEdge) {
    const WidthCase& c = GetParam();
    SetNarrowBeam();
    data.RunMode = c.mode;
    data.LaneCount = c.laneCount;
    data.LaneWidth = c.laneWidth;
    data.MedianWidth = c.medianWidth;
    data.CarriagewayWidth = c.carriagewayWidth;
    data.Rows[0] = {c.expectedWidth - 2.5f, 1.0f, 60.0f};
    CalcSurroundRatios(data);

    const float f = data.MaintenanceFactor * data.LampFlux / (10.0f * 10.0f);
    const float below = f * IntensityAt(data, 0.0f, 0.0f);
    EXPECT_NEAR(data.LuminanceGrid[6][0], below, below * 1e-5f);
    EXPECT_LT(data.LuminanceGrid[5][0], 0.99f * below);
    EXPECT_LT(data.LuminanceGrid[7][0], 0.99f * below);
}

INSTANTIATE_TEST_SUITE_P(
    Surround, SurroundWidthTest,
    ::testing::Values(
        // The described job counts whole lanes only.
        WidthCase{"lanes_whole_count", 3, 2.7f, 3.5f, 0.0f, 20.0f, 7.0f},
        WidthCase{"dual_carriageway_first_one", 3, 2.0f, 3.5f, 3.0f, 20.0f, 7.0f},
        WidthCase{"design_single_width", 2, 1.0f, 3.5f, 0.0f, 9.45f, 9.45f},
        WidthCase{"design_dual_width", 1, 1.0f, 12.0f, 3.0f, 12.0f, 12.0f}),
    [](const ::testing::TestParamInfo<WidthCase>& info) { return info.param.name; });

TEST_F(SurroundTest, ResultDoesNotDependOnTheObserver) {
    data.RowCount = 2;
    data.Rows[1] = {6.0f, 1.0f, 80.0f};
    SetUpcast(5.0f);
    CalcSurroundRatios(data);
    const float left = data.SurroundRatioLeft;
    const float right = data.SurroundRatioRight;
    ASSERT_GT(left, 1.0f);
    ASSERT_GT(right, 1.0f);

    for (const ObserverEntry& other :
         {ObserverEntry{5.25f, 0.35f, 0.7f, 10}, ObserverEntry{3.5f, 0.5f, 1.0f, 7},
          ObserverEntry{0.0f, -3.0f, 0.25f, 60}}) {
        data.Current = other;
        for (auto& line : data.LuminanceGrid) {
            line.fill(7.0f);  // the luminance of that observer
        }
        CalcSurroundRatios(data);
        EXPECT_EQ(data.SurroundRatioLeft, left);
        EXPECT_EQ(data.SurroundRatioRight, right);
        // Only the twelve surround lines hold illuminance now.
        EXPECT_EQ(data.LuminanceGrid[12][0], 0.0f);
        EXPECT_EQ(data.LuminanceGrid[59][39], 0.0f);
        EXPECT_EQ(data.LuminanceGrid[0][10], 0.0f);
    }
}

TEST_F(SurroundTest, RatiosCompareOuterWithInnerStripAtEachEdge) {
    // Two rows facing each other across a 7 m road, mirror images of each other: both
    // edges see the same ratio. Each kerb row lights its outer strip from behind, with
    // less light than the road side gets.
    data.RowCount = 2;
    data.Rows[0] = {0.0f, -1.0f, 60.0f};
    data.Rows[1] = {7.0f, 1.0f, 60.0f};
    CalcSurroundRatios(data);
    EXPECT_NEAR(data.SurroundRatioLeft, data.SurroundRatioRight, 1e-3f * data.SurroundRatioLeft);

    float sums[4] = {};
    for (int j = 0; j < 12; ++j) {
        for (int i = 0; i < data.PointCount; ++i) {
            sums[j / 3] += data.LuminanceGrid[j][i];
        }
    }
    EXPECT_NEAR(data.SurroundRatioLeft, sums[0] * 100.0f / sums[1], 1e-3f);
    EXPECT_NEAR(data.SurroundRatioRight, sums[3] * 100.0f / sums[2], 1e-3f);
    EXPECT_GT(data.SurroundRatioLeft, 1.0f);
    EXPECT_LT(data.SurroundRatioLeft, 90.0f);
}

TEST_F(SurroundTest, LuminairesFrom12MountingHeightsBeforeTheField) {
    // With 400 m spacing the first point of the left outer line is lit mainly by a
    // luminaire 12H = 120 m before the field (x = -60), which is summed; one a metre
    // further back (x = -61) is not, and the other luminaire in range adds little.
    data.Spacing = 400.0f;
    data.PointStep = 40.0f;
    data.Rows[0] = {0.0f, -1.0f, 340.0f};  // luminaires at -60, 340
    CalcSurroundRatios(data);
    const float inRange = data.LuminanceGrid[0][0];
    EXPECT_GT(inRange, 0.0f);

    data.Rows[0].RowStart = 339.0f;  // luminaires at -61 (out of range), 339
    CalcSurroundRatios(data);
    EXPECT_GT(data.LuminanceGrid[0][0], 0.0f);
    EXPECT_LT(data.LuminanceGrid[0][0], 0.5f * inRange);
}

// No light on an inner strip, or no luminaires at all: the ratios print as 0.
TEST_F(SurroundTest, UndefinedRatiosPrintZero) {
    const struct {
        const char* name;
        void (*change)(EngineData&);
    } cases[] = {
        {"dark table",
         [](EngineData& d) {
             for (auto& row : d.IntensityGrid)
                 row.fill(0);
         }},
        {"no spacing", [](EngineData& d) { d.Spacing = 0.0f; }},
        {"negative spacing", [](EngineData& d) { d.Spacing = -40.0f; }},
        {"no mounting height", [](EngineData& d) { d.MountingHeight = 0.0f; }},
        {"negative mounting height", [](EngineData& d) { d.MountingHeight = -10.0f; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        report.str("");
        c.change(data);
        data.SurroundRatioLeft = 55.0f;
        data.SurroundRatioRight = 55.0f;
        CalcSurroundRatios(data);
        EXPECT_EQ(data.SurroundRatioLeft, 0.0f);
        EXPECT_EQ(data.SurroundRatioRight, 0.0f);
        EXPECT_EQ(report.str(),
                  "     SURROUND ILLUMINANCE                   LEFT        0.00 PERCENT\n"
                  "\n"
                  "                                            RIGHT       0.00 PERCENT\n"
                  "\n");
    }
}

// The carriageway counts whole lanes; a lane count beyond any integer (the job field holds
// up to 1.0E+38) puts the right-hand strips out of reach of the light, the left-hand
// ones keep theirs.
TEST_F(SurroundTest, LaneCountBeyondAnyIntegerLeavesTheRightStripsDark) {
    CalcSurroundRatios(data);
    const float left = data.SurroundRatioLeft;
    ASSERT_GT(left, 0.0f);
    for (float lanes : {1.0e10f, 1.0e38f}) {
        data.LaneCount = lanes;
        CalcSurroundRatios(data);
        EXPECT_EQ(data.SurroundRatioLeft, left) << lanes;
        EXPECT_EQ(data.SurroundRatioRight, 0.0f) << lanes;
    }
}

TEST_F(SurroundTest, ReportLinesOnlyInModesTwoAndThree) {
    for (int mode : {1, 2, 3}) {
        report.str("");
        data.RunMode = mode;
        data.CarriagewayWidth = 7.0f;
        CalcSurroundRatios(data);
        if (mode == 1) {
            EXPECT_EQ(report.str(), "");
            continue;
        }
        std::istringstream lines(report.str());
        std::string left;
        std::string right;
        std::getline(lines, left);
        std::getline(lines, right);
        std::getline(lines, right);
        EXPECT_EQ(left.substr(53, 7), FormatF(data.SurroundRatioLeft, 7, 2));
        EXPECT_EQ(right.substr(44, 5), "RIGHT");
        EXPECT_EQ(right.substr(53), FormatF(data.SurroundRatioRight, 7, 2) + " PERCENT");
    }
}

}  // namespace
}  // namespace engine
