// The field, its grid lines, where the luminaires stand and which way they face, beta.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "en13201/calculation.h"

namespace engine::en13201 {
namespace {

// Checks the geometry behind the calculation against numbers worked by hand: points along the
// field, lines across the carriageway, luminaire positions, the C and gamma at which a luminaire
// sees a point, and beta in plan. X runs along the road and Y across it from the left edge, in
// metres; angles are in degrees. Each test builds its own Road or plain numbers and passes them
// straight to the functions, so the tests share no state and can run in any order.
TEST(En13201Grid, PointsAlongTheFieldFollowTheTenOrThreeMetreRule)
{
    struct Case {
        double Field;
        int N;
        double D;
    };
    // Up to 30 m the field gets ten points; beyond that, the fewest that keep the step at or below
    // 3 m. So 30.1 / 3 = 10.03 needs 11 points, while 60 / 3 is exactly 20.
    const Case cases[] {
        { 25.0, 10, 2.5 },
        { 30.0, 10, 3.0 },
        { 30.1, 11, 30.1 / 11 },
        { 35.0, 12, 35.0 / 12 },
        { 50.0, 17, 50.0 / 17 },
        { 60.0, 20, 3.0 },
        { 6.0, 10, 0.6 },
    };
    for (const Case& c : cases) {
        const FieldGrid grid = LongitudinalGrid(c.Field);
        EXPECT_EQ(grid.Count, c.N) << c.Field;
        EXPECT_DOUBLE_EQ(grid.Step, c.D) << c.Field;
        // Stops the test on a wrong size, since front() and back() on an empty vector are
        // undefined. Points sit half a step in from both ends.
        ASSERT_EQ(grid.X.size(), static_cast<std::size_t>(c.N));
        EXPECT_DOUBLE_EQ(grid.X.front(), c.D / 2);
        EXPECT_NEAR(grid.X.back(), c.Field - c.D / 2, 1e-12);
    }
    // Staggered rows: the field is one period of a row, two spacings.
    EXPECT_DOUBLE_EQ(FieldLength(Arrangement::Staggered, 20.0), 40.0);
    // 40 / 3 = 13.3 rounds up to 14 points; spacing 15 gives a 30 m field, which still takes ten.
    EXPECT_EQ(LongitudinalGrid(FieldLength(Arrangement::Staggered, 20.0)).Count, 14);
    EXPECT_EQ(LongitudinalGrid(FieldLength(Arrangement::Staggered, 15.0)).Count, 10);
    for (Arrangement a : { Arrangement::SingleLeft, Arrangement::SingleRight, Arrangement::Opposite })
        EXPECT_DOUBLE_EQ(FieldLength(a, 20.0), 20.0);
}

TEST(En13201Grid, LinesAcrossTheCarriageway)
{
    Road road;
    road.Lanes = 2;
    road.LaneWidth = 3.5;
    const std::vector<double> luminance = LuminanceLines(road);
    // Three lines per lane, at 1/6, 1/2 and 5/6 of its width; the second lane repeats them 3.5 m
    // further over.
    const double expected[] { 3.5 / 6, 1.75, 3.5 * 5 / 6, 3.5 + 3.5 / 6, 5.25, 3.5 + 3.5 * 5 / 6 };
    ASSERT_EQ(luminance.size(), 6u);
    for (std::size_t i = 0; i < 6; ++i)
        EXPECT_NEAR(luminance[i], expected[i], 1e-12);

    struct Case {
        int Lanes;
        double LaneWidth;
        int N;
    };
    // Lines lie at most 1.5 m apart, and there are at least three: 7.0 / 1.5 = 4.67 gives 5, 3.0
    // would need two but gets 3, and 4.6 just tips over to 4. The total width counts, not the
    // lanes, so three 1 m lanes match one of 3 m.
    const Case cases[] { { 2, 3.5, 5 }, { 1, 3.0, 3 }, { 1, 4.5, 3 }, { 1, 4.6, 4 }, { 3, 1.0, 3 }, { 4, 3.75, 10 } };
    for (const Case& c : cases) {
        road.Lanes = c.Lanes;
        road.LaneWidth = c.LaneWidth;
        const std::vector<double> lines = IlluminanceLines(road);
        const double width = c.Lanes * c.LaneWidth;
        ASSERT_EQ(lines.size(), static_cast<std::size_t>(c.N)) << width;
        EXPECT_NEAR(lines.front(), width / c.N / 2, 1e-12);
        EXPECT_NEAR(lines.back(), width - width / c.N / 2, 1e-12);
    }
}

TEST(En13201Layout, RowsStandAtTheOverhangsAndStaggeredOnesAlternate)
{
    Road road;
    road.Lanes = 2;
    road.LaneWidth = 3.5;
    road.Overhang = 1.0;
    // Captures road by reference, so a later change of Overhang reaches the next call. Both limits
    // of the interval are inclusive.
    const auto xs = [&road](Arrangement layout, double lo, double hi) {
        road.Layout = layout;
        std::vector<std::tuple<double, double, bool>> out;
        for (const Luminaire& l : LuminairesBetween(road, 20.0, lo, hi))
            out.emplace_back(l.X, l.Y, l.RightRow);
        // Sorted by X, then Y, so the expected lists do not depend on the order in which the rows
        // are produced.
        std::sort(out.begin(), out.end());
        return out;
    };
    using T = std::vector<std::tuple<double, double, bool>>;
    EXPECT_EQ(xs(Arrangement::SingleRight, -20, 20), (T { { -20, 6, true }, { 0, 6, true }, { 20, 6, true } }));
    EXPECT_EQ(xs(Arrangement::SingleLeft, -1, 39), (T { { 0, 1, false }, { 20, 1, false } }));
    EXPECT_EQ(xs(Arrangement::Opposite, 0, 20), (T { { 0, 1, false }, { 0, 6, true }, { 20, 1, false }, { 20, 6, true } }));
    // Each row has a period of 40, twice the spacing: the left one stands at multiples of 40 and
    // the right one 20 further on.
    EXPECT_EQ(xs(Arrangement::Staggered, -40, 60),
        (T { { -40, 1, false }, { -20, 6, true }, { 0, 1, false }, { 20, 6, true }, { 40, 1, false }, { 60, 6, true } }));
    // The overhang is measured inwards from each row's own edge, so a negative one puts the rows
    // outside the 7 m carriageway, at -0.5 and 7 + 0.5.
    road.Overhang = -0.5;  // behind the kerbs
    EXPECT_EQ(xs(Arrangement::Opposite, 0, 0), (T { { 0, -0.5, false }, { 0, 7.5, true } }));
}

TEST(En13201Layout, ALuminaireSeesC0AlongTheRoadAndC90TowardsIt)
{
    Road road;
    road.Lanes = 1;
    road.LaneWidth = 10.0;
    road.Height = 10.0;
    const Luminaire right { 0.0, 10.0, true };
    const Luminaire left { 0.0, 0.0, false };
    struct Case {
        Luminaire From;
        double Tilt, X, Y, Z, C, Gamma;
    };
    // About 1.763 m: how far towards the road an axis tilted by 10 degrees lands from a height of
    // 10 m.
    const double t10 = 10.0 * std::tan(10.0 * 3.14159265358979323846 / 180);
    const Case cases[] {
        { right, 0, 0, 10, 0, -1, 0 },       // straight down (C undefined)
        { right, 0, 0, 0, 0, 90, 45 },       // across, towards the road
        { right, 0, 10, 10, 0, 0, 45 },      // ahead, the way the observers look
        { right, 0, -10, 10, 0, 180, 45 },   // behind
        { right, 0, 0, 20, 0, 270, 45 },     // away from the road
        { right, 0, 10, 0, 0, 45, 54.7356103172 },
        { left, 0, 10, 0, 0, 180, 45 },      // the left row is the same luminaire turned round
        { left, 0, -10, 0, 0, 0, 45 },
        { left, 0, 0, 10, 0, 90, 45 },
        { right, 0, 8.5, 10, 1.5, 0, 45 },   // an eye 1.5 m up
        { right, 10, 0, 10 - t10, 0, -1, 0 },  // the tilted axis meets the road H tan(tilt) out
        { right, 10, 0, 10, 0, 270, 10 },    // and the nadir lies 10 degrees behind it
        { left, 10, 0, t10, 0, -1, 0 },
    };
    for (const Case& c : cases) {
        road.Tilt = c.Tilt;
        const LuminaireDirection d = DirectionTo(road, c.From, c.X, c.Y, c.Z);
        EXPECT_NEAR(d.Gamma, c.Gamma, 1e-9) << c.X << "," << c.Y << " tilt " << c.Tilt;
        // A negative C in the table marks a point on the axis, where gamma is 0 and any C would
        // do.
        if (c.C >= 0) {
            EXPECT_NEAR(d.C, c.C, 1e-9) << c.X << "," << c.Y << " tilt " << c.Tilt;
        }
    }
}

TEST(En13201Layout, BetaInPlanBetweenObserverToPointAndPointToLuminaire)
{
    EXPECT_NEAR(BetaAngle(-60, 1.75, 10, 1.75, 20, 1.75), 0.0, 1e-9);     // beyond the point
    EXPECT_NEAR(BetaAngle(-60, 1.75, 10, 1.75, 5, 1.75), 180.0, 1e-9);    // between
    EXPECT_NEAR(BetaAngle(-60, 1.75, 10, 1.75, 10, 6.0), 90.0, 1e-9);     // beside it
    EXPECT_NEAR(BetaAngle(-60, 1.75, 10, 1.75, 20, 11.75), 45.0, 1e-9);
    // With the luminaire over the point, the plan distance is zero and has no direction; beta must
    // then be 0, not NaN.
    EXPECT_NEAR(BetaAngle(0, 0, 10, 0, 10, 0), 0.0, 1e-12);               // straight above
    // The observer's own offset turns the plane of observation.
    EXPECT_NEAR(BetaAngle(0, 0, 10, 10, 20, 20), 0.0, 1e-9);
}

}  // namespace
}  // namespace engine::en13201
