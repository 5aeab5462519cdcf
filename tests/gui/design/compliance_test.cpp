// Reading the engine report and the compliance test with its rounding.
#include "compliance.h"

#include "design_test_support.h"

#include <gtest/gtest.h>

namespace lumivia {
namespace {

TEST(Rounding, HalfWayAsStoredGoesToTheEvenDigitOtherValuesToTheNearer)
{
    EXPECT_FLOAT_EQ(RoundToDecimals(2.5f, 0), 2.0f);
    EXPECT_FLOAT_EQ(RoundToDecimals(3.5f, 0), 4.0f);
    EXPECT_FLOAT_EQ(RoundToDecimals(0.125f, 2), 0.12f);   // exactly half-way as stored
    EXPECT_FLOAT_EQ(RoundToDecimals(0.375f, 2), 0.38f);
    EXPECT_FLOAT_EQ(RoundToDecimals(0.335f, 2), 0.34f);   // stored just above .335
    EXPECT_FLOAT_EQ(RoundToDecimals(0.345f, 2), 0.34f);   // stored just below .345
    // The rounded value is single precision, so it equals the single limit exactly.
    EXPECT_EQ(RoundedGreaterEqual(0.3349f, 0.33f, 2), 1);
    EXPECT_EQ(RoundedLess(0.3250f, 0.33f, 2), 1);         // .325 stored below the half: .32
    EXPECT_EQ(RoundedGreater(20.004f, 20.0f, 2), 0);
    EXPECT_EQ(RoundedGreater(20.006f, 20.0f, 2), 1);
}

struct ComplianceCase {
    const char* name;
    int category;
    int country;
    RowValues values;
    float uwlr;
    int failures;
};

constexpr RowValues kGood{1.0f, 0.4f, 60, 60, 10, 0.6f};

RowValues With(RowValues v, float RowValues::*field, float value)
{
    v.*field = value;
    return v;
}

TEST(Compliance, EdgeCasesOfTheLimits)
{
    const float v5Threshold = 0.35f * 1.1f;
    const ComplianceCase cases[] = {
        {"all good", 3, 0, kGood, 1, 0},
        {"limits exactly met", 5, 0, {0.35f, 0.33f, 50, 50, 20, 0.5f}, 3, 0},
        {"V3 Lbar .82 with Uo .31 needs .33", 3, 0, {0.8249f, 0.31f, 60, 60, 10, 0.6f}, 1, 1},
        {"V3 Lbar .83 with Uo .31 passes", 3, 0, {0.8251f, 0.31f, 60, 60, 10, 0.6f}, 1, 0},
        {"V5 Lbar 1.1 L rounds to .38 and needs Uo .33", 5, 0, {v5Threshold, 0.31f, 60, 60, 10, 0.6f}, 1, 1},
        {"V5 Lbar .39 with Uo .31 passes", 5, 0, {0.39f, 0.31f, 60, 60, 10, 0.6f}, 1, 0},
        {"Lbar below L", 1, 0, {1.494f, 0.5f, 60, 60, 10, 0.6f}, 1, 1},
        {"Lbar rounds up to L", 1, 0, {1.495f, 0.5f, 60, 60, 10, 0.6f}, 1, 0},
        {"TI rounds to 20.00", 3, 0, With(kGood, &RowValues::TI, 20.004f), 1, 0},
        {"TI rounds above 20", 3, 0, With(kGood, &RowValues::TI, 20.01f), 1, 1},
        {"Esl below 50", 3, 0, With(kGood, &RowValues::Esl, 49.99f), 1, 1},
        {"Esr below 50", 3, 0, With(kGood, &RowValues::Esr, 49.99f), 1, 1},
        {"UWLR above 3", 3, 0, kGood, 3.01f, 1},
        {"Ul .4 in Australia", 3, 0, With(kGood, &RowValues::Ul, 0.4f), 1, 1},
        {"Ul .4 in New Zealand", 3, 1, With(kGood, &RowValues::Ul, 0.4f), 1, 0},
        {"Ul .29 in New Zealand", 3, 1, With(kGood, &RowValues::Ul, 0.29f), 1, 1},
        {"every test failing", 1, 0, {0, 0, 0, 0, 99, 0}, 9, 6},
    };
    for (const ComplianceCase& c : cases) {
        const auto result = CheckComplianceAUS(c.category, c.values, c.uwlr, c.country);
        ASSERT_TRUE(result) << c.name;
        EXPECT_EQ(result->Failures, c.failures) << c.name;
        EXPECT_EQ(result->Verdict, c.failures == 0 ? QStringLiteral("YES") : QStringLiteral("NO")) << c.name;
    }
}

// An Lbar at the printed 1.1 L of its category, with a Uo between the two limits (0.32):
// the row passes on the 0.31 limit. Just below 1.1 L it needs 0.33 and fails. V5's 1.1 L,
// 0.385, lies just below the half as a single, so its row needs 0.39.
TEST(Compliance, LbarAtElevenTenthsOfLTakesTheLowerUniformityLimit)
{
    struct Case {
        int category;
        float atElevenTenths;
        float below;
    };
    const Case cases[] = {{1, 1.65f, 1.64f}, {2, 1.10f, 1.09f}, {3, 0.83f, 0.82f}, {4, 0.55f, 0.54f}, {5, 0.39f, 0.38f}};
    for (const Case& c : cases) {
        for (const int country : {0, 1}) {
            SCOPED_TRACE(testing::Message() << "V" << c.category << " country " << country);
            const RowValues at{c.atElevenTenths, 0.32f, 60, 60, 10, 0.6f};
            EXPECT_EQ(FailedCriteria(c.category, at, 1, country), 0u);
            EXPECT_EQ(CheckComplianceAUS(c.category, at, 1, country)->Verdict, QStringLiteral("YES"));
            RowValues below = at;
            below.Lbar = c.below;
            EXPECT_EQ(FailedCriteria(c.category, below, 1, country), CriterionBit(Criterion::Uo));
        }
    }
}

TEST(Compliance, CategoryOutsideOneToFiveEndsWithItsMessage)
{
    EXPECT_FALSE(CheckComplianceAUS(0, kGood, 1, 0));
    EXPECT_FALSE(CheckComplianceAUS(6, kGood, 1, 0));
    EXPECT_EQ(CategoryEndingMessage(0), QStringLiteral("Category less than 1 found CheckComplianceAUS, Program terminating"));
    EXPECT_EQ(CategoryEndingMessage(6), QStringLiteral("Category greater than 5 found CheckComplianceAUS, Program terminating"));
    for (int category = 1; category <= 5; ++category)
        EXPECT_TRUE(CategoryEndingMessage(category).isEmpty()) << category;
}

TEST(Compliance, RequiredLuminanceOfEachCategory)
{
    EXPECT_FLOAT_EQ(RequiredLuminance(1), 1.5f);
    EXPECT_FLOAT_EQ(RequiredLuminance(2), 1.0f);
    EXPECT_FLOAT_EQ(RequiredLuminance(3), 0.75f);
    EXPECT_FLOAT_EQ(RequiredLuminance(4), 0.5f);
    EXPECT_FLOAT_EQ(RequiredLuminance(5), 0.35f);
}

TEST(EngineResultsReader, ReadsLabelledValuesAfterTheGlareHeadingOnly)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("VELOUT"));
    test::WriteFileLines(path, test::CannedReport({{{0.52f, 0.41f, 61.5f, 72.25f, 9.5f, 0.66f}},
                                                   {{0, 0, 0, 0, 0, 0.71f}, true}}));
    const EngineResults r = ReadEngineResults(path);
    EXPECT_EQ(r.Status, EngineResultStatus::Read);
    EXPECT_EQ(r.Lbar, std::vector<float>({0.52f}));
    EXPECT_EQ(r.Uo, std::vector<float>({0.41f}));
    // The "LEFT" line before the glare heading is not counted.
    EXPECT_EQ(r.Esl, std::vector<float>({61.5f}));
    EXPECT_EQ(r.Esr, std::vector<float>({72.25f}));
    EXPECT_EQ(r.TI, std::vector<float>({9.5f}));
    EXPECT_EQ(r.Ul, std::vector<float>({0.66f, 0.71f}));
    EXPECT_FLOAT_EQ(ResultEntry(r.Ul, 2), 0.71f);
    EXPECT_FLOAT_EQ(ResultEntry(r.Lbar, 2), 0.0f);
}

TEST(EngineResultsReader, StatusOfMarkerEmptyAndTruncatedReports)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("VELOUT"));
    test::WriteFileLines(path, {QStringLiteral(" ERROR - EMPTY FILE")});
    EXPECT_EQ(ReadEngineResults(path).Status, EngineResultStatus::NoGlareLine);
    EXPECT_EQ(ReadEngineResults(dir.filePath(QStringLiteral("missing"))).Status, EngineResultStatus::NoGlareLine);
    test::WriteFileLines(path, {QStringLiteral("x"), QStringLiteral(" glare calculation")});
    const EngineResults empty = ReadEngineResults(path);
    EXPECT_EQ(empty.Status, EngineResultStatus::Read);
    EXPECT_TRUE(empty.Lbar.empty());
    EXPECT_EQ(CheckComplianceAUS(3, {}, 0, 0)->Verdict, QStringLiteral("NO"));
}

TEST(EngineResultsReader, KeepsAtMostTenValuesPerLabel)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("VELOUT"));
    std::vector<test::CannedObserver> observers(12, test::CannedObserver{{1, 1, 1, 1, 1, 1}});
    test::WriteFileLines(path, test::CannedReport(observers));
    EXPECT_EQ(ReadEngineResults(path).Lbar.size(), 10u);
}

} // namespace
} // namespace lumivia
