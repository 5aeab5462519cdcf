// The curve tool's figures, checks and report, without the form.
#include "curve_spacing.h"
#include "message_catalogue.h"

#include <gtest/gtest.h>

#include <utility>

using namespace lumivia;

namespace {

struct SpacingCase {
    float spacing;
    float radius;
    const char* outside;
    const char* median;
    const char* inside;
};

class CurveSpacingCases : public ::testing::TestWithParam<SpacingCase> {};

TEST_P(CurveSpacingCases, ThreeSpacingsAsShown)
{
    const SpacingCase& c = GetParam();
    const CurveSpacings s = CurveSpacingsFor(c.spacing, c.radius);
    EXPECT_EQ(CurveSpacingText(s.Outside), c.outside);
    EXPECT_EQ(CurveSpacingText(s.Median), c.median);
    EXPECT_EQ(CurveSpacingText(s.Inside), c.inside);
}

INSTANTIATE_TEST_SUITE_P(
    Curve, CurveSpacingCases,
    ::testing::Values(
        // Factors 0.64, 0.52 and 0.40 at the smallest radius.
        SpacingCase{40.0f, 100.0f, "25.6", "20.8", "16.0"},
        // The outside reaches the straight spacing at 500 m, the median at 750 m, the
        // inside at 1000 m.
        SpacingCase{40.0f, 500.0f, "40.0", "36.1", "32.8"},
        SpacingCase{40.0f, 499.0f, "40.0", "36.1", "32.8"},
        SpacingCase{40.0f, 750.0f, "40.0", "40.0", "37.0"},
        SpacingCase{40.0f, 1000.0f, "40.0", "40.0", "40.0"},
        SpacingCase{30.0f, 300.0f, "26.6", "23.5", "20.6"},
        // Below 1: no leading zero.
        SpacingCase{1.0f, 100.0f, ".6", ".5", ".4"},
        SpacingCase{0.0f, 250.0f, ".0", ".0", ".0"}),
    [](const ::testing::TestParamInfo<SpacingCase>& info) {
        return "S" + std::to_string(static_cast<int>(info.param.spacing)) + "R"
             + std::to_string(static_cast<int>(info.param.radius));
    });

// A spacing shows whole, however many digits it has: one decimal, rounded half away from
// zero, no leading zero below 1.
TEST(CurveSpacing, SpacingTextIsNeverCut)
{
    const std::pair<float, const char*> cases[] = {
        {0.0f, ".0"},           {0.04f, ".0"},          {0.96f, "1.0"},        {25.6f, "25.6"},
        {99999.94f, "99999.9"}, {99999.95f, "100000.0"}, {109349.7f, "109349.7"}, {1234567.75f, "1234567.8"},
        {123456792.0f, "123456792.0"},
    };
    for (const auto& [value, text] : cases)
        EXPECT_EQ(CurveSpacingText(value).toStdString(), text) << value;
    // The outside spacing of 123456 m on a 300 m radius.
    EXPECT_EQ(CurveSpacingText(CurveSpacingsFor(123456.0f, 300.0f).Outside).toStdString(), "109349.7");
}

TEST(CurveSpacing, FactorsAreSinglePrecisionAndMeetOneAtTheirLimits)
{
    // Just below each limit the logarithmic factor is within a hair of 1, from below.
    const CurveSpacings justBelow = CurveSpacingsFor(1.0f, 499.99f);
    EXPECT_NEAR(justBelow.Outside, 1.0f, 1e-4f);
    EXPECT_NEAR(CurveSpacingsFor(1.0f, 749.99f).Median, 1.0f, 1e-4f);
    EXPECT_NEAR(CurveSpacingsFor(1.0f, 999.99f).Inside, 1.0f, 1e-4f);
    const CurveSpacings at100 = CurveSpacingsFor(1.0f, 100.0f);
    EXPECT_NEAR(at100.Outside, 0.64f, 1e-5f);
    EXPECT_NEAR(at100.Median, 0.52f, 1e-5f);
    EXPECT_NEAR(at100.Inside, 0.40f, 1e-5f);
}

struct CheckCase {
    const char* name;
    const char* spacing;
    const char* radius;
    CurveField field;
    int code;
    float radiusStored;    // CurveRadius afterwards (start value 7)
    float spacingStored;   // JobSpacingFrom afterwards (start value 65)
};

class CurveChecks : public ::testing::TestWithParam<CheckCase> {};

TEST_P(CurveChecks, OrderCodesAndWhatIsKept)
{
    const CheckCase& c = GetParam();
    float curveRadius = 7.0f;
    float jobSpacingFrom = 65.0f;
    const CurveCheck check = CheckCurveInput(c.spacing, c.radius, curveRadius, jobSpacingFrom);
    EXPECT_EQ(check.Field, c.field);
    EXPECT_EQ(check.MessageCode, c.code);
    EXPECT_FLOAT_EQ(curveRadius, c.radiusStored);
    EXPECT_FLOAT_EQ(jobSpacingFrom, c.spacingStored);
}

INSTANTIATE_TEST_SUITE_P(
    Curve, CurveChecks,
    ::testing::Values(
        CheckCase{"EmptySpacing", "  ", "", CurveField::StraightSpacing, kMsgFieldEmpty, 7.0f, 65.0f},
        CheckCase{"EmptyRadius", " 40", " ", CurveField::Radius, kMsgFieldEmpty, 7.0f, 65.0f},
        // The spacing is checked before the radius is read.
        CheckCase{"NegativeSpacing", "-1", "50", CurveField::StraightSpacing, kMsgInvalidFieldData, 7.0f, 65.0f},
        // A rejected radius is still kept; the spacing is not.
        CheckCase{"SmallRadius", " 40", "99.9", CurveField::Radius, kMsgSmallRadiusUseIlluminance, 99.9f, 65.0f},
        CheckCase{"LargeRadius", " 40", "1000.1", CurveField::Radius, kMsgNoRadiusAdjustment, 1000.1f, 65.0f},
        CheckCase{"SmallestRadius", " 30", "100", CurveField::None, 0, 100.0f, 30.0f},
        CheckCase{"LargestRadius", " 30", "1000", CurveField::None, 0, 1000.0f, 30.0f},
        CheckCase{"ZeroSpacing", " 0 ", "200", CurveField::None, 0, 200.0f, 0.0f},
        // A box takes its whole text as one number: anything else is refused with 16 on that
        // box, never read as its leading part, and a radius that is no number is not kept.
        CheckCase{"SpacingWithUnit", "45m", "200", CurveField::StraightSpacing, kMsgInvalidFieldData, 7.0f, 65.0f},
        CheckCase{"SpacingWithComma", "40,5", "200", CurveField::StraightSpacing, kMsgInvalidFieldData, 7.0f, 65.0f},
        CheckCase{"SpacingLetters", "x", "200", CurveField::StraightSpacing, kMsgInvalidFieldData, 7.0f, 65.0f},
        CheckCase{"SpacingBeforeRadius", "4O", "abc", CurveField::StraightSpacing, kMsgInvalidFieldData, 7.0f, 65.0f},
        CheckCase{"RadiusWithUnit", " 40", "200 m", CurveField::Radius, kMsgInvalidFieldData, 7.0f, 65.0f},
        CheckCase{"RadiusLetterO", " 40", "2OO", CurveField::Radius, kMsgInvalidFieldData, 7.0f, 65.0f},
        CheckCase{"RadiusLetters", " 40", "abc", CurveField::Radius, kMsgInvalidFieldData, 7.0f, 65.0f}),
    [](const ::testing::TestParamInfo<CheckCase>& info) { return std::string(info.param.name); });

TEST(CurveReport, TwentyLinesBeforeTheFooter)
{
    const QStringList lines = CurveReportLines(40.0f, 100.0f, CurveSpacingsFor(40.0f, 100.0f));
    const QStringList expected = {
        "",
        "@B             CURVE SPACING ADJUSTMENT",
        "@B             ************************",
        "",
        "     Straight Road Spacing = 40m",
        "",
        "       Radius of Curvature = 100m",
        "",
        "",
        "@B     Maximum Spacing for Primary row of luminaires when located on:-",
        "",
        "      Outside of the Curve = 25.6m",
        "",
        "            Central Median = 20.8m",
        "",
        "       Inside of the Curve = 16.0m",
        "",
        "     Refer to AS/NZS1158.1.1, Section 3.3.4.4, to determine the need",
        "     and positioning of any supplementary luminaires.",
        "",
    };
    EXPECT_EQ(lines, expected);
    // Fractions in the spacing and radius appear as typed, zero spacing as ".0".
    const QStringList zero = CurveReportLines(0.0f, 250.5f, CurveSpacingsFor(0.0f, 250.5f));
    EXPECT_EQ(zero[4], "     Straight Road Spacing = 0m");
    EXPECT_EQ(zero[6], "       Radius of Curvature = 250.5m");
    EXPECT_EQ(zero[11], "      Outside of the Curve = .0m");
}

} // namespace
