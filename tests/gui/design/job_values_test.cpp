// The engine job of every arrangement, traffic flow and pass; observer lines; spacings;
// kept report names.
#include "job_values.h"

#include "design_test_support.h"
#include "format_right.h"

#include <cmath>
#include <gtest/gtest.h>

namespace lumivia {
namespace {

// Checks how a job's form values become the numbers and fixed-column records that the engine
// takes. The road and observer tests start from Job, a small road with known widths and overhangs,
// and compare the results with figures worked out by hand. The spacing tests use SpacingCount and
// SpacingAt together, since the count bounds the indexes asked for. Observer layouts go through
// Code4Records, and AsTheEngineReadsIt reads some of the text back, so rounding to seven columns
// is tested as well.
struct PassCase {
    int arrangement;
    int flow;
    Pass pass;
    // With the inputs below, 9 is W - OH1, 8 is W - OH2, 22 is 2W + MED - OH2 and 23 is 2W + MED -
    // OH1. Staggered rows have twice s as their spacing, 60.
    float median, spacing, row1, row2, stagger;
};

// W = 10, OH1 = 1, OH2 = 2, MED = 4, s = 30, worked out by hand from the job values table.
const PassCase kPassCases[] = {
    {1, 1, Pass::Normal, 4, 30, 1, 2, 0},   {2, 1, Pass::Normal, 4, 30, 9, 2, 0},
    {3, 1, Pass::Normal, 4, 60, 1, 8, 1},   {4, 1, Pass::Normal, 4, 30, 1, 8, 0},
    {5, 1, Pass::Normal, 4, 30, 1, 2, 0},   {6, 1, Pass::Normal, 4, 30, 9, 2, 0},
    {7, 1, Pass::Normal, 4, 60, 1, 8, 1},   {8, 1, Pass::Normal, 4, 30, 1, 8, 0},
    {9, 1, Pass::Normal, 0, 60, 1, 22, 1},  {9, 1, Pass::Oncoming, 0, 60, 2, 23, 1},
    {1, 2, Pass::Normal, 4, 30, 1, 2, 0},   {1, 2, Pass::Oncoming, 4, 30, 9, 2, 0},
    {2, 2, Pass::Normal, 4, 30, 9, 2, 0},   {2, 2, Pass::Oncoming, 4, 30, 1, 2, 0},
    {3, 2, Pass::Normal, 4, 60, 1, 8, 1},   {3, 2, Pass::Oncoming, 4, 60, 2, 9, 1},
    {4, 2, Pass::Normal, 4, 30, 1, 8, 0},   {4, 2, Pass::Oncoming, 4, 30, 2, 9, 0},
    {5, 2, Pass::Normal, 4, 30, 1, 2, 0},   {6, 2, Pass::Normal, 4, 30, 1, 2, 0},
    {7, 2, Pass::Normal, 4, 30, 1, 2, 0},   {8, 2, Pass::Normal, 4, 30, 1, 2, 0},
    {9, 2, Pass::Normal, 4, 30, 1, 2, 0},
};

// The overhangs differ by default, so a result that swaps them shows as a wrong number. Both
// widths are 10, so one table of expected values serves either country.
JobState Job(int arrangement, int flow, float oh1 = 1, float oh2 = 2)
{
    JobState job;
    job.JobArrangement = static_cast<float>(arrangement);
    job.JobTrafficFlow = static_cast<std::int16_t>(flow);
    job.JobLaneWidth = 10;          // Australian W
    job.JobCarriagewayWidth = 10;   // New Zealand W
    job.JobMedianWidth = 4;
    job.JobOverhang1 = oh1;
    job.JobOverhang2 = oh2;
    job.JobMountingHeight = 12;
    return job;
}

TEST(JobValues, EveryArrangementFlowAndPassGivesTheTabledRoadAndInstallation)
{
    for (const PassCase& c : kPassCases) {
        for (int country : {0, 1}) {
            SCOPED_TRACE(testing::Message() << "arrangement " << c.arrangement << " flow " << c.flow
                                            << (c.pass == Pass::Oncoming ? " oncoming" : " normal")
                                            << " country " << country);
            const RoadAndInstallation v = JobRoadValues(Job(c.arrangement, c.flow), country, 3, 30, c.pass);
            EXPECT_FLOAT_EQ(v.RTable, 3);
            EXPECT_FLOAT_EQ(v.LaneCount, 1);
            EXPECT_FLOAT_EQ(v.LaneWidth, 10);
            // One-way arrangement 9 expects median 0 although the job has 4: the 4 is in the row
            // offset instead, 10 + 4 + 10 - 2 = 22.
            EXPECT_FLOAT_EQ(v.MedianWidth, c.median);
            EXPECT_FLOAT_EQ(v.MountingHeight, 12);
            EXPECT_FLOAT_EQ(v.Spacing, c.spacing);
            EXPECT_FLOAT_EQ(v.Row1Offset, c.row1);
            EXPECT_FLOAT_EQ(v.Row2Offset, c.row2);
            EXPECT_FLOAT_EQ(v.StaggerFlag, c.stagger);
        }
    }
}

TEST(JobValues, OncomingPassFollowsArrangementFlowAndOverhangs)
{
    for (int arrangement = 1; arrangement <= 9; ++arrangement) {
        SCOPED_TRACE(arrangement);
        EXPECT_EQ(OncomingPassApplies(Job(arrangement, 1)), arrangement == 9);
        // With both overhangs 2, the two passes of arrangement 9 would have the same rows, 2 and
        // 22, so a second run would add nothing.
        EXPECT_FALSE(OncomingPassApplies(Job(arrangement, 1, 2, 2)));
        EXPECT_EQ(OncomingPassApplies(Job(arrangement, 2)), arrangement <= 4);
        // The rows of arrangements 3 and 4 merely swap OH1 and OH2 between passes, so at 1.5 both
        // passes give 1.5 and 8.5. Arrangements 1 and 2 keep the second pass because row 1 moves
        // across the road, between 1.5 and 8.5.
        EXPECT_EQ(OncomingPassApplies(Job(arrangement, 2, 1.5f, 1.5f)), arrangement <= 2);
    }
}

TEST(JobValues, CountedSpacingsAreAllRunAndEndOnTheLastCountedOne)
{
    struct Case { float from, upto, step; std::vector<float> spacings; };
    const Case cases[] = {
        {30, 40, 5, {30, 35, 40}},
        {10, 20, 3, {10, 13, 16, 19}},
        {30, 40, 10, {30, 40}},
        // A running single-precision sum passes 39.5 (39.500004) and would lose it.
        {30, 39.5f, 1.9f, {30, 31.9f, 33.8f, 35.7f, 37.6f, 39.5f}},
        {65, 65, 1, {65}},
    };
    for (const Case& c : cases) {
        JobState job;
        job.JobSpacingFrom = c.from;
        job.JobSpacingUpto = c.upto;
        job.JobSpacingStep = c.step;
        // The sizes must agree before the loop, because SpacingCount bounds the index into the
        // expected list and a larger count would read past its end.
        ASSERT_EQ(SpacingCount(job), static_cast<int>(c.spacings.size())) << c.from << " " << c.upto;
        for (int k = 0; k < SpacingCount(job); ++k)
            EXPECT_FLOAT_EQ(SpacingAt(job, k), c.spacings[static_cast<std::size_t>(k)]);
    }
    JobState many;
    many.JobSpacingFrom = 1.5f;
    many.JobSpacingUpto = 200;
    many.JobSpacingStep = 1;
    // The last spacing within 200 is 199.5, which is 198 steps above 1.5, so there are 199 with
    // the first.
    EXPECT_EQ(SpacingCount(many), 199);
    // Without a step there is one spacing; a range far beyond any limit counts as too many
    // rather than overflowing.
    many.JobSpacingStep = 0;
    EXPECT_EQ(SpacingCount(many), 1);
    many.JobSpacingFrom = 0;
    many.JobSpacingUpto = 3.0e30f;
    many.JobSpacingStep = 1;
    // A count near 3.0e30 does not fit an int, so it has to be limited before the conversion. No
    // particular number is required, just more than 99.
    EXPECT_GT(SpacingCount(many), 99);
}

// Every one-decimal first spacing from 1.5 to 99.9 with every whole step: an upto a whole
// number of steps above it is the last spacing, exactly as typed, and an upto a tenth short
// of it is not passed. The values are read from their texts as the job form reads them.
TEST(JobValues, SpacingCountKeepsUptoForEveryOneDecimalStartAndWholeStep)
{
    // Going through one-decimal text and a double gives the float that a typed value gives: 301
    // becomes the float of 30.1.
    const auto typed = [](int tenths) { return static_cast<float>(QString::number(tenths / 10.0, 'f', 1).toDouble()); };
    int lost = 0;
    int added = 0;
    int wrongValues = 0;
    for (int fromTenths = 15; fromTenths <= 999; ++fromTenths) {
        for (int step = 1; step <= 30; ++step) {
            JobState job;
            job.JobSpacingFrom = typed(fromTenths);
            job.JobSpacingStep = static_cast<float>(step);
            // The loop stops at 98 steps, which is 99 spacings, or at an upto of 200.0. At least
            // one step fits for each pair, since even 99.9 + 30 is 129.9, so an upto is set before
            // the check after this loop.
            for (int steps = 1; steps <= 98 && fromTenths + steps * step * 10 <= 2000; ++steps) {
                const int uptoTenths = fromTenths + steps * step * 10;
                job.JobSpacingUpto = typed(uptoTenths);
                // A range of n steps has n + 1 spacings: 30.1 to 40.1 by 5 is two steps and three
                // spacings.
                if (SpacingCount(job) != steps + 1) {
                    ++lost;
                    continue;
                }
                if (SpacingAt(job, steps) != typed(uptoTenths))
                    ++wrongValues;
                // Steps are at least 1.0, so a tenth less loses just the last spacing. This
                // shorter upto stays in the job after the final round, so the loop further down
                // covers the spacings before the last, which was compared above.
                job.JobSpacingUpto = typed(uptoTenths - 1);
                if (SpacingCount(job) != steps)
                    ++added;
            }
            // Every spacing of the longest range is the typed decimal.
            for (int k = 0; k < SpacingCount(job); ++k)
                if (SpacingAt(job, k) != typed(fromTenths + k * step * 10))
                    ++wrongValues;
        }
    }
    EXPECT_EQ(lost, 0);
    EXPECT_EQ(added, 0);
    EXPECT_EQ(wrongValues, 0);

    // 30.1 to 40.1 ends on 40.1, which the job file and the report show as 40.10.
    JobState job;
    job.JobSpacingFrom = 30.1f;
    job.JobSpacingUpto = 40.1f;
    for (const float step : {5.0f, 1.0f}) {
        job.JobSpacingStep = step;
        const int count = SpacingCount(job);
        ASSERT_EQ(count, static_cast<int>(10 / step) + 1) << step;
        EXPECT_EQ(SpacingAt(job, count - 1), 40.1f);
        EXPECT_EQ(FormatRight(QStringLiteral(" ###.#0"), SpacingAt(job, count - 1)), QStringLiteral("  40.10"));
    }
}

// The engine's reading of a code 4 record: lines and whether the observer is on one.
struct EngineObserver {
    int lines = 0;
    bool onALine = false;
};

EngineObserver AsTheEngineReadsIt(const QString& record)
{
    // Four seven-column fields follow the two-column code without separators, so position alone
    // tells them apart. " 412.0000.5000001.0000023.5000" is offset 12, first 0.5, step 1 and last
    // 23.5.
    const double offset = record.mid(2, 7).toDouble();
    const double first = record.mid(9, 7).toDouble();
    const double step = record.mid(16, 7).toDouble();
    const double last = record.mid(23, 7).toDouble();
    EngineObserver o;
    // The extra .001 makes up for rounded fields. With .583333, 1.16667 and 13.4167 the quotient
    // is 10.999997, so adding 1 would floor to 11 lines, while adding 1.001 gives the right 12.
    o.lines = step > 0 ? static_cast<int>(std::floor((last - first) / step + 1.001)) : 1;
    for (int j = 0; j < o.lines; ++j)
        o.onALine = o.onALine || std::fabs(offset - (first + j * step)) <= 0.01;
    return o;
}

// The luminaire, shell and road values stay at their defaults, since just the observer records are
// kept, in the order they were written.
QStringList Code4Records(const JobState& job, const std::vector<ObserverLine>& observers)
{
    QStringList code4;
    for (const QString& record : EngineJobRecords(job, {}, {}, {}, observers))
        if (record.startsWith(QLatin1String(" 4")))
            code4 << record;
    return code4;
}

TEST(ObserverLines, AustralianGridIsCentredOneMetreApart)
{
    JobState job = Job(1, 1);
    // The observer stands at mid-width, 12, and the lines run from 0.5 to 23.5. The second record
    // is a single line through the observer, with step 0.
    EXPECT_EQ(Code4Records(job, AustralianObservers(24, 1)),
              QStringList({QStringLiteral(" 412.0000.5000001.0000023.5000"),
                           QStringLiteral(" 412.000012.0000.00000012.0000")}));
    // With 2 as the second argument the observer is at a quarter of the width, 7.5 / 4 = 1.875.
    // Eight lines a metre apart span 7, which leaves 0.25 at either edge.
    EXPECT_EQ(Code4Records(job, AustralianObservers(7.5f, 2)),
              QStringList({QStringLiteral(" 41.87500.2500001.000007.25000"),
                           QStringLiteral(" 41.875001.87500.0000001.87500")}));
    const EngineObserver grid = AsTheEngineReadsIt(Code4Records(job, AustralianObservers(24, 1)).first());
    EXPECT_EQ(grid.lines, 24);
    const auto seven = AustralianObservers(7, 2);
    EXPECT_FLOAT_EQ(seven[0].FirstLine, 0.5f);
    EXPECT_FLOAT_EQ(seven[0].LastLine, 6.5f);
    EXPECT_FLOAT_EQ(seven[0].Offset, 1.75f);
}

TEST(ObserverLines, NewZealandLanesOfThreeAndAHalfMetres)
{
    JobState job = Job(4, 2);
    job.JobLanes = 4;
    job.JobLaneWidth = 3.5f;
    job.JobCarriagewayWidth = 14;
    // Three lines per lane are 3.5 / 3 = 1.16667 apart, from half a step in, .583333, to 14 -
    // .583333 = 13.4167. Two-way traffic puts observers in two of the four lanes, at 1.75 and
    // 5.25.
    EXPECT_EQ(Code4Records(job, NewZealandObservers(job, ObserverLayout::FullWidth)),
              QStringList({QStringLiteral(" 41.75000.5833331.1666713.4167"),
                           QStringLiteral(" 45.25000.5833331.1666713.4167")}));
    EXPECT_EQ(Code4Records(job, NewZealandObservers(job, ObserverLayout::LaneCentre)),
              QStringList({QStringLiteral(" 41.750001.75000.000000.000000"),
                           QStringLiteral(" 45.250005.25000.000000.000000")}));
    job.JobTrafficFlow = 1;
    const auto oneWay = NewZealandObservers(job, ObserverLayout::LaneCentre);
    // One-way traffic has an observer in each of the four lanes, the last at 3 x 3.5 + 1.75 =
    // 12.25. The size check guards the index 3 below.
    ASSERT_EQ(oneWay.size(), 4u);
    EXPECT_FLOAT_EQ(oneWay[3].Offset, 12.25f);
}

TEST(ObserverLines, EveryNewZealandLayoutGivesThreeLinesPerLaneWithTheObserverOnOne)
{
    for (int lanes = 1; lanes <= 5; ++lanes) {
        for (float width = 2.5f; width <= 5.0f; width += 0.05f) {
            JobState job = Job(1, 1);
            job.JobLanes = static_cast<std::int16_t>(lanes);
            job.JobLaneWidth = width;
            job.JobCarriagewayWidth = static_cast<float>(lanes) * width;
            for (const QString& record : Code4Records(job, NewZealandObservers(job, ObserverLayout::FullWidth))) {
                const EngineObserver o = AsTheEngineReadsIt(record);
                EXPECT_EQ(o.lines, 3 * lanes) << record.toStdString();
                // The middle one of a lane's three lines is at a sixth plus a third of its width,
                // which is the lane centre where the observer stands. Rounding in the text must
                // keep the two within 0.01.
                EXPECT_TRUE(o.onALine) << record.toStdString();
            }
        }
    }
}

TEST(ObserverLines, FieldsHoldAsManyDecimalsAsSevenColumnsAllow)
{
    // Dropping the leading zero leaves six decimals below 1, and a minus sign costs one. 9.9999999
    // rounds up to two whole digits and so loses a decimal, and 123456.7 keeps its point with
    // none.
    const std::pair<double, const char*> cases[] = {
        {1.75, "1.75000"}, {7.0 / 12.0, ".583333"}, {13.416667, "13.4167"}, {0, ".000000"},
        {123.4567, "123.457"}, {9.9999999, "10.0000"}, {-1.5, "-1.5000"}, {123456.7, "123457."},
    };
    for (const auto& [value, text] : cases)
        EXPECT_EQ(ObserverField(value), QString::fromLatin1(text)) << value;
}

TEST(EngineJob, RecordsCarryHeaderCodesAndGlareInTheirColumns)
{
    JobState job = Job(1, 2);
    job.JobName = QStringLiteral("JOB");
    job.JobMode = 3;
    LuminaireState lum;
    lum.ITableLumNumber = 12;
    lum.UpcastAngle = 5;
    lum.LumFlux = 6.85f;
    lum.MaintFactor = 0.8f;
    ShellState shell;
    // The observer's values are given in the order of the code 4 record: offset, first line, step,
    // last line.
    const QStringList records =
        EngineJobRecords(job, lum, shell, JobRoadValues(job, 0, 3, 30, Pass::Normal), {{3.5f, 0.5f, 1, 6.5f}});
    EXPECT_EQ(records, QStringList({QStringLiteral(" 3JOB") + QString(68, u' '),
                                    QStringLiteral(" 1   3.00   1.00  10.00   4.00    .00"),
                                    QStringLiteral(" 2  12.00  30.00   1.00   2.00    .00"),
                                    QStringLiteral(" 3  12.00   5.00   6.85    .80"),
                                    QStringLiteral(" 43.50000.5000001.000006.50000"),
                                    QStringLiteral(" 5   .000    .10"), QStringLiteral(" 0")}));
    // Two columns before the name, three letters and 68 blanks make 73.
    EXPECT_EQ(records.first().size(), 73);
}

TEST(FileTitles, KeptReportNamesCarryTheTitleSpacingAndDirection)
{
    // A backslash, a slash or a colon ends the folder part, whichever system the test runs on.
    EXPECT_EQ(FileTitle(QStringLiteral("C:\\data\\abc.cie")), QStringLiteral("abc.cie"));
    EXPECT_EQ(FileTitle(QStringLiteral("/home/x/abc.cie")), QStringLiteral("abc.cie"));
    EXPECT_EQ(FileTitle(QStringLiteral("D:abc.cie")), QStringLiteral("abc.cie"));
    EXPECT_EQ(FileTitleNoDot(QStringLiteral("/x/abc.cie")), QStringLiteral("abccie"));
    EXPECT_EQ(FileTitleNoDot(QStringLiteral("name.")), QStringLiteral("name"));
    EXPECT_EQ(FileTitleNoDot(QStringLiteral("a.b.c")), QStringLiteral("ab.c"));
    // The spacing is cut to whole metres and right-aligned in three columns: 30 gets a blank
    // before it and 125.9 becomes 125.
    EXPECT_EQ(KeptReportName(QStringLiteral("abc.cie"), 30, Pass::Normal), QStringLiteral("VELOUT-abccie- 30m-Normal"));
    EXPECT_EQ(KeptReportName(QStringLiteral("/f/abc.cie"), 125.9f, Pass::Oncoming),
              QStringLiteral("VELOUT-abccie-125m-Oncoming"));
}

} // namespace
} // namespace lumivia
