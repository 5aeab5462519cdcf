// Specific luminaire index, veiling luminance, threshold increment and control mark.

#include <cmath>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine.h"
#include "job_text.h"

namespace engine {
namespace {

constexpr double kPiD = 3.14159265358979;

// Veiling luminance of one luminaire of intensity `candela`, `ahead` metres along the road
// and `across` metres to the side of an eye 1.5 m above the road, luminaire at height h;
// the line of sight points 90 m ahead to the road. Worked out by vector geometry.
double OneLuminaireVeil(double candela, double ahead, double across, double h) {
    const double u[3] = {ahead, across, h - 1.5};
    const double w[3] = {90.0, 0.0, -1.5};
    const double d2 = u[0] * u[0] + u[1] * u[1] + u[2] * u[2];
    const double dot = u[0] * w[0] + u[1] * w[1] + u[2] * w[2];
    const double cosTheta = dot / std::sqrt(d2 * (w[0] * w[0] + w[2] * w[2]));
    const double theta = std::acos(cosTheta);
    return candela * cosTheta / d2 * 0.003 / (theta * theta);
}

double ScreeningDistance(double h) {
    return (h - 1.5) / std::tan(20.0 * kPiD / 180.0);
}

using testing::Lines;

class GlareTest : public ::testing::Test {
protected:
    void SetUp() override {
        InitEngineConstants(data);
        LoadBuiltInTables(data);
        data.Report = &report;
        data.RunMode = 3;
        data.MountingHeight = 10.0f;
        data.Spacing = 40.0f;
        data.LampFlux = 10.0f;
        data.MaintenanceFactor = 0.8f;
        data.FlashedArea = 0.1f;
        data.ColourFactor = 0.0f;
        data.GlareRequested = 1;
        data.RowCount = 1;
        data.Rows[0] = {1.0f, -1.0f, 60.0f};
        data.Current = {1.0f, 0.5f, 1.0f, 7};
        data.AverageLuminance = 2.0f;
        data.IntensitySymmetry = 0;
        SetIntensity([](float) { return 100; });
    }

    // Fills every plane of the intensity table by gamma (degrees).
    void SetIntensity(const std::function<int(float)>& byGamma) {
        for (int g = 0; g < kGammaCount; ++g) {
            const float degrees = data.GammaAngles[g] / kDegToRad;
            data.IntensityGrid[g].fill(byGamma(std::round(degrees * 10.0f) / 10.0f));
        }
    }

    EngineData data;
    std::ostringstream report;
};

TEST_F(GlareTest, SingleRowNearestLuminaireStandsAtScreeningDistance) {
    // A spacing of 1000 m leaves one luminaire within 500 m, straight ahead of the eye.
    data.Spacing = 1000.0f;
    data.Current.ObserverOffset = data.Rows[0].RowOffset;
    CalcGlare(data);
    const double expected = OneLuminaireVeil(100.0 * 10.0, ScreeningDistance(10.0), 0.0, 10.0);
    EXPECT_NEAR(data.VeilingLuminance, expected, expected * 1e-4);
}

TEST_F(GlareTest, RowEndsBeyond500MetresEvenWhenLuminairesStillAddMoreThanTwoPercent) {
    // Dark below 85 deg: the luminaire at the screening distance (70 deg) adds nothing, the
    // ones 200 m and 400 m further on (about 88 and 89 deg) carry the sum, the next at
    // about 623 m would still add much more than 2 % but lies beyond 500 m.
    SetIntensity([](float gamma) { return gamma >= 85.0f ? 100 : 0; });
    data.Spacing = 200.0f;
    data.Current.ObserverOffset = data.Rows[0].RowOffset;
    CalcGlare(data);

    const double d0 = ScreeningDistance(10.0);
    const double second = OneLuminaireVeil(1000.0, d0 + 200.0, 0.0, 10.0);
    const double third = OneLuminaireVeil(1000.0, d0 + 400.0, 0.0, 10.0);
    const double fourth = OneLuminaireVeil(1000.0, d0 + 600.0, 0.0, 10.0);
    ASSERT_GT(fourth, 0.02 * (second + third + fourth));
    EXPECT_NEAR(data.VeilingLuminance, second + third, (second + third) * 1e-4);
}

TEST_F(GlareTest, RowEndsAtFirstLuminaireAddingLessThanTwoPercent) {
    // The second luminaire (about 81 deg) falls in a dark band and adds nothing; the
    // bright ones after it (from about 84 deg) are never reached.
    SetIntensity([](float gamma) { return gamma <= 72.5f || gamma >= 85.0f ? 100 : 0; });
    data.Spacing = 30.0f;
    data.Current.ObserverOffset = data.Rows[0].RowOffset;
    CalcGlare(data);
    const double first = OneLuminaireVeil(1000.0, ScreeningDistance(10.0), 0.0, 10.0);
    EXPECT_NEAR(data.VeilingLuminance, first, first * 1e-4);
}

TEST_F(GlareTest, StaggeredRowsEvaluateBothCasesAndReportTheLarger) {
    // Row 1 left, row 2 right. Each stagger case equals an unstaggered installation whose
    // rows start where that case puts them: case 1 with row 1 half a spacing back, case 2
    // with row 2 half a spacing back.
    data.RowCount = 2;
    data.Spacing = 100.0f;
    const auto veilFor = [this](float start1, float start2, float observer) {
        data.Rows[0] = {1.0f, -1.0f, start1};
        data.Rows[1] = {6.0f, 1.0f, start2};
        data.Current.ObserverOffset = observer;
        CalcGlare(data);
        return data.VeilingLuminance;
    };
    for (float observer : {1.5f, 5.5f}) {
        SCOPED_TRACE(observer);
        const float case1 = veilFor(10.0f, 60.0f, observer);
        const float case2 = veilFor(60.0f, 110.0f, observer);
        const float staggered = veilFor(110.0f, 60.0f, observer);
        EXPECT_GT(std::fabs(case1 - case2), 0.01f * case1);
        EXPECT_FLOAT_EQ(staggered, std::max(case1, case2));
    }
    // Near row 1 the case with row 1's luminaire at the screening distance is the larger.
    EXPECT_GT(veilFor(60.0f, 110.0f, 1.5f), veilFor(10.0f, 60.0f, 1.5f));
}

TEST_F(GlareTest, ThresholdIncrementUsesInitialLuminance) {
    CalcGlare(data);
    const float veil = data.VeilingLuminance;
    ASSERT_GT(veil, 0.0f);
    // Initial luminance 32 cd/m2: 32^0.8 = 16.
    data.AverageLuminance = 0.8f * 32.0f;
    CalcGlare(data);
    EXPECT_NEAR(data.ThresholdIncrement, 65.0f * veil / 16.0f, 1e-4f * veil);
    // The veiling luminance takes the initial flux: the maintenance factor does not count.
    data.MaintenanceFactor = 0.5f;
    CalcGlare(data);
    EXPECT_FLOAT_EQ(data.VeilingLuminance, veil);
}

struct SliCase {
    const char* name;
    int intensity80;  // table value at 80 deg, cd/klm
    int intensity88;  // table value from 82.5 deg on
    float flashedArea;
    float colourFactor;
    double expected;
};

class SpecificLuminaireIndexTest : public GlareTest,
                                   public ::testing::WithParamInterface<SliCase> {};

TEST_P(SpecificLuminaireIndexTest, LimitsOfTheIntensityRatio) {
    const SliCase& c = GetParam();
    SetIntensity([&c](float gamma) {
        return gamma >= 82.5f ? c.intensity88 : (gamma >= 80.0f ? c.intensity80 : 500);
    });
    data.LampFlux = 0.1f;  // 0.1 klm: intensities in cd are a tenth of the table values
    data.FlashedArea = c.flashedArea;
    data.ColourFactor = c.colourFactor;
    CalcSpecificLuminaireIndex(data);
    EXPECT_NEAR(data.SpecificLuminaireIndex, c.expected, 1e-4);
}

// I80 = 100 cd throughout unless named; ratio q = I80 / I88 after the limits.
INSTANTIATE_TEST_SUITE_P(
    Glare, SpecificLuminaireIndexTest,
    ::testing::Values(SliCase{"I88_half_cd_counts_1_and_q_cut_to_50", 1000, 5, 0.1f, 0.0f,
                              7.490568},
                      SliCase{"I88_zero_counts_1", 1000, 0, 0.1f, 0.0f, 7.490568},
                      SliCase{"q_exactly_50", 1000, 20, 0.1f, 0.0f, 7.490568},
                      SliCase{"q_25", 1000, 40, 0.1f, 0.0f, 7.357033},
                      SliCase{"colour_factor_added", 1000, 40, 0.1f, 1.5f, 8.857033},
                      SliCase{"flashed_area", 1000, 40, 0.02f, 0.0f, 6.455360},
                      // No value for the logarithms as the formula stands: I80 counts at least 1 cd
                      // and q at least 1.
                      SliCase{"I80_zero_counts_1", 0, 0, 0.1f, 0.0f, 12.549998},
                      SliCase{"q_below_1_counts_1", 5, 40, 0.1f, 0.0f, 12.549998},
                      // Without a flashed area there is no index: 0.
                      SliCase{"no_flashed_area", 1000, 40, 0.0f, 0.0f, 0.0}),
    [](const ::testing::TestParamInfo<SliCase>& info) { return info.param.name; });

struct ControlMarkCase {
    const char* name;
    int rows;
    int symmetry;
    bool calculable;
    double expected;
};

class ControlMarkTest : public GlareTest, public ::testing::WithParamInterface<ControlMarkCase> {};

TEST_P(ControlMarkTest, SeveralRowsNeedASymmetricTable) {
    const ControlMarkCase& c = GetParam();
    data.RowCount = c.rows;
    data.Rows[1] = {6.0f, 1.0f, 60.0f};
    data.IntensitySymmetry = c.symmetry;
    data.SpecificLuminaireIndex = 4.0f;
    data.GlareControlMark = 99.0f;
    CalcGlare(data);

    EXPECT_NEAR(data.GlareControlMark, c.expected, 1e-4);
    const std::vector<std::string> lines = Lines(report.str());
    ASSERT_EQ(lines.size(), 8u);
    if (c.calculable) {
        EXPECT_EQ(lines[6].substr(0, 34), "     DISCOMFORT GLARE CONTROL MARK");
        EXPECT_EQ(lines[6].substr(50), FormatF(c.expected, 10, 2));
    } else {
        EXPECT_EQ(lines[6], " DISCOMFORT GLARE CANNOT BE CALCULATED");
    }
    EXPECT_EQ(lines[7], "");
}

// Initial luminance 2 / 0.8, H 10 m, spacing 40 m, SLI 4.
INSTANTIATE_TEST_SUITE_P(
    Glare, ControlMarkTest,
    ::testing::Values(ControlMarkCase{"one_row_full_table", 1, 0, true, 6.443750},
                      ControlMarkCase{"one_row_symmetric_table", 1, 1, true, 6.443750},
                      ControlMarkCase{"two_rows_symmetric_table", 2, 1, true, 6.004245},
                      ControlMarkCase{"two_rows_full_table", 2, 0, false, 0.0}),
    [](const ::testing::TestParamInfo<ControlMarkCase>& info) { return info.param.name; });

TEST_F(GlareTest, ResultLinesHoldTheirColumns) {
    CalcGlare(data);
    const std::vector<std::string> lines = Lines(report.str());
    ASSERT_EQ(lines.size(), 8u);
    const struct {
        int line;
        const char* label;
        float value;
        const char* unit;
    } expected[] = {
        {0, "VEILING LUMINANCE", data.VeilingLuminance, " CD/SQ-M"},
        {2, "THRESHOLD INCREMENT", data.ThresholdIncrement, " PERCENT"},
        {4, "SPECIFIC LUMINAIRE INDEX", data.SpecificLuminaireIndex, ""},
        {6, "DISCOMFORT GLARE CONTROL MARK", data.GlareControlMark, ""},
    };
    for (const auto& e : expected) {
        SCOPED_TRACE(e.label);
        const std::string& line = lines[static_cast<std::size_t>(e.line)];
        const std::string label = std::string("     ") + e.label;
        EXPECT_EQ(line.substr(0, label.size()), label);
        EXPECT_EQ(line.find_first_not_of(' ', label.size()), line.find_first_not_of(' ', 50));
        EXPECT_EQ(line.substr(50, 10), FormatF(e.value, 10, 2));
        EXPECT_EQ(line.substr(60), e.unit);
        EXPECT_EQ(lines[static_cast<std::size_t>(e.line) + 1], "");
    }
}

TEST_F(GlareTest, DesignTableModeWritesNothing) {
    data.RunMode = 1;
    CalcGlare(data);
    EXPECT_EQ(report.str(), "");
    EXPECT_GT(data.ThresholdIncrement, 0.0f);
    EXPECT_GT(data.GlareControlMark, 0.0f);
}

struct UndefinedCase {
    const char* name;
    std::function<void(EngineData&)> change;
    bool veilingZero;
    bool thresholdZero;
};

class GlareUndefinedTest : public GlareTest, public ::testing::WithParamInterface<UndefinedCase> {};

// Logarithms of 0 or of negative numbers, and luminaires not above the eye, give 0 and
// "cannot be calculated", never a number spelled by the C library.
TEST_P(GlareUndefinedTest, PrintsZeroAndCannotBeCalculated) {
    GetParam().change(data);
    data.GlareControlMark = 99.0f;
    CalcGlare(data);

    EXPECT_TRUE(std::isfinite(data.VeilingLuminance));
    EXPECT_TRUE(std::isfinite(data.ThresholdIncrement));
    if (GetParam().veilingZero) {
        EXPECT_EQ(data.VeilingLuminance, 0.0f);
    } else {
        EXPECT_GT(data.VeilingLuminance, 0.0f);
    }
    if (GetParam().thresholdZero) {
        EXPECT_EQ(data.ThresholdIncrement, 0.0f);
    } else {
        EXPECT_GT(data.ThresholdIncrement, 0.0f);
    }
    EXPECT_EQ(data.GlareControlMark, 0.0f);
    const std::string text = report.str();
    EXPECT_NE(text.find(" DISCOMFORT GLARE CANNOT BE CALCULATED\n"), std::string::npos);
    for (const char* bad : {"nan", "inf", "*"}) {
        EXPECT_EQ(text.find(bad), std::string::npos) << bad;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Glare, GlareUndefinedTest,
    ::testing::Values(
        // No initial luminance: the threshold increment is 0 although light reaches the eye.
        UndefinedCase{"zero_average_luminance", [](EngineData& d) { d.AverageLuminance = 0.0f; },
                      false, true},
        UndefinedCase{"negative_average_luminance",
                      [](EngineData& d) { d.AverageLuminance = -0.5f; }, false, true},
        UndefinedCase{"zero_maintenance_factor", [](EngineData& d) { d.MaintenanceFactor = 0.0f; },
                      false, true},
        UndefinedCase{"luminaires_at_eye_height", [](EngineData& d) { d.MountingHeight = 1.5f; },
                      true, true},
        UndefinedCase{"luminaires_below_eye_height", [](EngineData& d) { d.MountingHeight = 1.0f; },
                      true, true},
        UndefinedCase{"no_flashed_area", [](EngineData& d) { d.FlashedArea = 0.0f; }, false, false},
        UndefinedCase{"no_spacing", [](EngineData& d) { d.Spacing = 0.0f; }, true, true},
        UndefinedCase{"negative_spacing", [](EngineData& d) { d.Spacing = -40.0f; }, true, true}),
    [](const ::testing::TestParamInfo<UndefinedCase>& info) { return info.param.name; });

}  // namespace
}  // namespace engine
