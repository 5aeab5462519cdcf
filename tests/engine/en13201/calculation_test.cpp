// Luminance, illuminance, the threshold increment and the edge ratio from constructed
// installations whose answers are worked out by hand; the observers and how their figures
// are gathered; the class limits and the verdict.

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "en13201/calculation.h"

namespace engine::en13201 {
namespace {

// 1000 cd per 1000 lm in every direction.
IntensityTable Even()
{
    IntensityTable table;
    for (auto& row : table.Values)
        row.fill(1000.0);
    return table;
}

// A table that is not symmetric about any plane: more light ahead (C 0 side) and towards
// the road, none upwards.
IntensityTable Lopsided()
{
    IntensityTable table;
    for (std::size_t g = 0; g < kGammaCount; ++g)
        for (std::size_t p = 0; p < kFullPlaneCount; ++p) {
            const double c = PlaneAngles()[p] * 3.14159265358979323846 / 180;
            const double gamma = GammaAngles()[g];
            table.Values[g][p] = gamma >= 90 ? 0.0 : (300.0 + 120.0 * std::cos(c) + 200.0 * std::sin(c)) * (1 + gamma / 60);
        }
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
    return table;
}

Road TwoLanes()
{
    Road road;
    road.Class = { ClassFamily::M, 3 };
    road.Lanes = 2;
    road.LaneWidth = 3.5;
    road.Verge = 0.0;
    road.Layout = Arrangement::SingleRight;
    road.Spacing = { 30.0, 30.0, 0.0 };
    road.Height = 10.0;
    road.Overhang = 1.0;
    road.Flux = 1.0;
    road.MaintenanceFactor = 0.8;
    return road;
}

// A row so far apart that a point near x = 0 sees one luminaire only (12 H = 120 m).
Road OneLuminaireInReach()
{
    Road road = TwoLanes();
    road.Lanes = 1;
    road.Overhang = 1.75;  // the row stands over the lane's centre line, y = 1.75
    return road;
}

TEST(En13201Light, OneLuminaireOverAPoint)
{
    const Road road = OneLuminaireInReach();
    const IntensityTable even = Even();
    const FilledReflection r3 = Filled(ShippedR3());
    // E = fM I / h^2 straight below, fM I h / d^3 elsewhere.
    EXPECT_NEAR(IlluminanceAt(road, even, 200, 0.0, 1.75), 0.8 * 1000 / 100, 1e-12);
    EXPECT_NEAR(IlluminanceAt(road, even, 200, 10.0, 1.75), 0.8 * 1000 * 10 / std::pow(200.0, 1.5), 1e-12);
    // L = fM I r / h^2: straight below r(0, any beta) = 0.0294.
    EXPECT_NEAR(LuminanceAt(road, even, r3, 200, -60, 1.75, 0.0, 1.75), 0.8 * 1000 * 0.0294 / 100, 1e-12);
    // 2.5 m before the luminaire: tan e 0.25, beta 0, r 0.0326; 5 m after it: tan e 0.5,
    // beta 180, r 0.0194.
    EXPECT_NEAR(LuminanceAt(road, even, r3, 200, -60, 1.75, -2.5, 1.75), 0.8 * 1000 * 0.0326 / 100, 1e-12);
    EXPECT_NEAR(LuminanceAt(road, even, r3, 200, -60, 1.75, 5.0, 1.75), 0.8 * 1000 * 0.0194 / 100, 1e-12);
    // Luminaires beyond tan e 12 count for nothing: half way between two 240 m apart, each at
    // exactly 12 H still counts (r 0.0053 at beta 0, the one behind at beta 180 blank -> 0.0007).
    const double atTwelve = LuminanceAt(road, even, r3, 240, -60, 1.75, 120.0, 1.75);
    EXPECT_NEAR(atTwelve, 0.8 * 1000 * (0.0053 + 0.0007) / 100, 1e-12);
    EXPECT_DOUBLE_EQ(LuminanceAt(road, even, r3, 240.2, -60, 1.75, 120.1, 1.75), 0.0);
    // The flux scales the table.
    Road brighter = road;
    brighter.Flux = 2.07;
    EXPECT_NEAR(IlluminanceAt(brighter, even, 200, 0.0, 1.75), 2.07 * 8.0, 1e-12);
}

TEST(En13201Light, IlluminanceKeepsTheLayoutsSymmetries)
{
    Road road = TwoLanes();
    const IntensityTable lopsided = Lopsided();
    const double s = 32.0;
    const double w = road.CarriagewayWidth();
    for (double x : { 1.3, 7.0, 15.9 })
        for (double y : { 0.4, 2.2, 5.1 }) {
            // A left row is a right row turned half round about the road's centre.
            road.Layout = Arrangement::SingleLeft;
            const double left = IlluminanceAt(road, lopsided, s, x, y);
            road.Layout = Arrangement::SingleRight;
            EXPECT_NEAR(left, IlluminanceAt(road, lopsided, s, -x, w - y), 1e-9);
            // Opposite rows, and staggered ones half a period on, light both halves alike.
            road.Layout = Arrangement::Opposite;
            EXPECT_NEAR(IlluminanceAt(road, lopsided, s, x, y), IlluminanceAt(road, lopsided, s, -x, w - y), 1e-9);
            road.Layout = Arrangement::Staggered;
            EXPECT_NEAR(IlluminanceAt(road, lopsided, s, x, y), IlluminanceAt(road, lopsided, s, s - x, w - y), 1e-9);
        }
    // A table symmetric about C 90-270 lights the field alike both sides of mid-span.
    road.Layout = Arrangement::SingleRight;
    IntensityTable half = Lopsided();
    half.PlaneCount = kHalfPlaneCount;
    half = Completed(half);
    EXPECT_NEAR(IlluminanceAt(road, half, s, 3.0, 2.0), IlluminanceAt(road, half, s, s - 3.0, 2.0), 1e-9);
    EXPECT_GT(std::abs(IlluminanceAt(road, lopsided, s, 3.0, 2.0) - IlluminanceAt(road, lopsided, s, s - 3.0, 2.0)), 0.01);
}

TEST(En13201Observers, OnePerLaneAndTheReportedFiguresAreTheirMinima)
{
    Road road = TwoLanes();
    road.Verge = 3.5;
    const IntensityTable lopsided = Lopsided();
    const ReflectionTable r3 = ShippedR3();
    const SpacingFigures f = CalculateSpacing(road, lopsided, r3, 30.0);
    ASSERT_EQ(f.Observers.size(), 2u);
    EXPECT_DOUBLE_EQ(f.Observers[0].Y, 1.75);
    EXPECT_DOUBLE_EQ(f.Observers[1].Y, 5.25);
    EXPECT_NE(f.Observers[0].Lav, f.Observers[1].Lav);
    EXPECT_DOUBLE_EQ(*f.Lav, std::min(f.Observers[0].Lav, f.Observers[1].Lav));
    EXPECT_DOUBLE_EQ(*f.Uo, std::min(f.Observers[0].Uo, f.Observers[1].Uo));
    EXPECT_DOUBLE_EQ(*f.Ul, std::min(f.Observers[0].Ul, f.Observers[1].Ul));
    EXPECT_DOUBLE_EQ(*f.Fti, std::max(f.Observers[0].Fti, f.Observers[1].Fti));

    // The second observer: Lav and Uo over all 6 x 10 points as it sees them, Ul on the
    // centre line of its own lane (y = 5.25) only.
    const FilledReflection r = Filled(r3);
    double sum = 0.0;
    double least = 1e9;
    std::vector<double> own;
    for (double y : LuminanceLines(road))
        for (double x : f.Grid.X) {
            const double l = LuminanceAt(road, lopsided, r, 30.0, -60.0, 5.25, x, y);
            sum += l;
            least = std::min(least, l);
            if (y == 5.25)
                own.push_back(l);
        }
    ASSERT_EQ(own.size(), 10u);
    EXPECT_NEAR(f.Observers[1].Lav, sum / 60, 1e-12);
    EXPECT_NEAR(f.Observers[1].Uo, least / (sum / 60), 1e-12);
    EXPECT_NEAR(f.Observers[1].Ul, *std::min_element(own.begin(), own.end()) / *std::max_element(own.begin(), own.end()), 1e-12);

    // A C or P class has no observers and no luminance figures.
    road.Class = { ClassFamily::C, 2 };
    const SpacingFigures c = CalculateSpacing(road, lopsided, r3, 30.0);
    EXPECT_TRUE(c.Observers.empty());
    EXPECT_FALSE(c.Lav || c.Ul || c.Fti || c.Rei);
    EXPECT_TRUE(c.Eav && c.Emin && c.Uo);
}

TEST(En13201Glare, EyePositionsStartWhereTheFirstLuminaireMeetsTheScreeningPlane)
{
    const Road road = OneLuminaireInReach();
    const FieldGrid grid = LongitudinalGrid(200.0);
    const std::vector<double> eyes = GlareEyePositions(road, grid);
    ASSERT_EQ(eyes.size(), 67u);
    EXPECT_DOUBLE_EQ(eyes[0], -2.75 * 8.5);
    EXPECT_NEAR(eyes[1] - eyes[0], 200.0 / 67, 1e-12);
    EXPECT_NEAR(eyes.back(), -23.375 + 66 * 200.0 / 67, 1e-12);
}

TEST(En13201Glare, VeilingLuminanceCountsLuminairesAheadBelowThePlaneWithin60Degrees)
{
    Road road = OneLuminaireInReach();
    const IntensityTable even = Even();
    // Eye at -23.375 (2.75 x 8.5) under the row: the luminaires at 0 (19.98 degrees up, on
    // the near side of the 20 degree plane), 200 and 400 m count, 600 m is beyond 500 m.
    // Worked by hand: theta 20.983, 3.179, 2.150 degrees from the line of sight 1 degree down;
    // 10 E / theta^2 = 0.0342786 + 0.0197696 + 0.0120539.
    EXPECT_NEAR(VeilingLuminance(road, even, 200, -23.375, 1.75), 0.0661020508, 1e-9);
    // 0.425 m nearer, the first luminaire is 20.32 degrees up: above the plane, screened.
    EXPECT_NEAR(VeilingLuminance(road, even, 200, -22.95, 1.75), 0.0318582602, 1e-9);
    // Luminaires behind the eye count for nothing.
    EXPECT_NEAR(VeilingLuminance(road, even, 200, 1.0, 1.75), VeilingLuminance(road, even, 200, 1.0 + 1e-9, 1.75), 1e-9);
    // 48 m to the side the luminaire at 0 lies 64.6 degrees off the line of sight: not counted;
    // those at 200 and 400 m (12.5 and 6.8 degrees) are.
    road.Overhang = -46.25;  // the row at y = 49.75
    EXPECT_NEAR(VeilingLuminance(road, even, 200, -23.375, 1.75), 0.0023684103, 1e-9);
    // Initial intensities: the maintenance factor plays no part.
    road.MaintenanceFactor = 0.5;
    EXPECT_NEAR(VeilingLuminance(road, even, 200, -23.375, 1.75), 0.0023684103, 1e-9);
}

TEST(En13201Glare, ThresholdIncrementUsesTheLanesOwnObserverAsNew)
{
    Road road = TwoLanes();
    const IntensityTable lopsided = Lopsided();
    const SpacingFigures f = CalculateSpacing(road, lopsided, ShippedR3(), 30.0);
    for (const ObserverFigures& o : f.Observers) {
        double most = 0.0;
        for (double ex : GlareEyePositions(road, f.Grid))
            most = std::max(most, VeilingLuminance(road, lopsided, 30.0, ex, o.Y));
        EXPECT_NEAR(o.Fti, 65 * most / std::pow(o.Lav / 0.8, 0.8), 1e-9) << o.Lane;
    }
    EXPECT_NE(f.Observers[0].Fti, f.Observers[1].Fti);
}

TEST(En13201EdgeRatio, StripsEachSideOfBothKerbsAndNoneWithoutAVerge)
{
    Road road = TwoLanes();
    road.Layout = Arrangement::SingleLeft;
    road.Overhang = 0.0;  // the row stands on the left kerb
    const IntensityTable even = Even();
    const ReflectionTable r3 = ShippedR3();

    road.Verge = 0.0;
    const SpacingFigures none = CalculateSpacing(road, even, r3, 30.0);
    EXPECT_FALSE(none.Rei || none.ReiLeft || none.ReiRight);
    for (const Criterion& c : none.Criteria)
        EXPECT_NE(c.Name, "REI");

    road.Verge = 2.0;
    const SpacingFigures narrow = CalculateSpacing(road, even, r3, 30.0);
    ASSERT_TRUE(narrow.Rei && narrow.ReiLeft && narrow.ReiRight);
    // An even luminaire on the kerb lights both strips of that kerb alike.
    EXPECT_NEAR(*narrow.ReiLeft, 1.0, 1e-12);
    // The far kerb's outer strip is further from the row than its inner one.
    EXPECT_LT(*narrow.ReiRight, 1.0);
    EXPECT_DOUBLE_EQ(*narrow.Rei, *narrow.ReiRight);
    // Worked out: the right kerb's strips of 2 m at y 7 -/+ 1/3, 1, 5/3 on the field's x.
    double inside = 0.0;
    double outside = 0.0;
    for (double part : { 1.0 / 3, 1.0, 5.0 / 3 })
        for (double x : narrow.Grid.X) {
            inside += IlluminanceAt(road, even, 30.0, x, 7.0 - part);
            outside += IlluminanceAt(road, even, 30.0, x, 7.0 + part);
        }
    EXPECT_NEAR(*narrow.ReiRight, outside / inside, 1e-12);

    // Strips are as wide as the verge but no wider than a lane.
    road.Verge = 3.5;
    const double lane = *CalculateSpacing(road, even, r3, 30.0).ReiRight;
    road.Verge = 10.0;
    EXPECT_DOUBLE_EQ(*CalculateSpacing(road, even, r3, 30.0).ReiRight, lane);
    EXPECT_NE(lane, *narrow.ReiRight);
}

TEST(En13201Limits, TheClassesOfEn13201Part2)
{
    const ClassLimits m1 = LimitsOf({ ClassFamily::M, 1 });
    EXPECT_EQ(*m1.MinLav, 2.0);
    EXPECT_EQ(*m1.MinUl, 0.70);
    EXPECT_EQ(*m1.MaxFti, 10);
    EXPECT_EQ(*m1.MinRei, 0.35);
    const ClassLimits m6 = LimitsOf({ ClassFamily::M, 6 });
    EXPECT_EQ(*m6.MinLav, 0.30);
    EXPECT_EQ(*m6.MinUo, 0.35);
    EXPECT_EQ(*m6.MaxFti, 20);
    EXPECT_FALSE(m6.MinEav);
    const ClassLimits c0 = LimitsOf({ ClassFamily::C, 0 });
    EXPECT_EQ(*c0.MinEav, 50);
    EXPECT_EQ(*c0.MinUo, 0.40);
    EXPECT_FALSE(c0.MaxEav || c0.MinEmin || c0.MinLav);
    EXPECT_EQ(*LimitsOf({ ClassFamily::C, 5 }).MinEav, 7.5);
    const ClassLimits p6 = LimitsOf({ ClassFamily::P, 6 });
    EXPECT_EQ(*p6.MinEav, 2);
    EXPECT_EQ(*p6.MaxEav, 3);
    EXPECT_EQ(*p6.MinEmin, 0.4);
    EXPECT_FALSE(p6.MinUo);
}

TEST(En13201Verdict, IlluminanceClassesOnTheirGridAndAPClassesCeiling)
{
    Road road = TwoLanes();
    road.Class = { ClassFamily::P, 3 };  // Eav 7.5 to 11.25 lx, Emin 1.5 lx
    road.Height = 6.0;
    const IntensityTable even = Even();
    const ReflectionTable r3 = ShippedR3();
    const SpacingFigures unit = CalculateSpacing(road, even, r3, 20.0);
    // Eav and Emin over the 5 lines (0.7, 2.1 ... 6.3) by 10 points.
    double sum = 0.0;
    double least = 1e9;
    for (double y : { 0.7, 2.1, 3.5, 4.9, 6.3 })
        for (double x : unit.Grid.X) {
            const double e = IlluminanceAt(road, even, 20.0, x, y);
            sum += e;
            least = std::min(least, e);
        }
    EXPECT_NEAR(*unit.Eav, sum / 50, 1e-12);
    EXPECT_NEAR(*unit.Emin, least, 1e-12);
    EXPECT_NEAR(*unit.Uo, least / (sum / 50), 1e-12);
    ASSERT_GT(*unit.Uo, 1.5 / 11.0);

    const auto verdict = [&](double eav) {
        road.Flux = eav / *unit.Eav;
        return CalculateSpacing(road, even, r3, 20.0);
    };
    EXPECT_TRUE(verdict(11.0).Complies);
    const SpacingFigures bright = verdict(12.0);
    EXPECT_FALSE(bright.Complies);
    for (const Criterion& c : bright.Criteria)
        EXPECT_EQ(c.Met, !(c.Name == "Eav" && c.AtMost)) << c.Name;
    EXPECT_FALSE(verdict(7.4).Complies);

    // A C class asks for Eav and Uo, with no ceiling.
    road.Class = { ClassFamily::C, 3 };  // 15 lx, Uo 0.40
    const SpacingFigures c3 = verdict(40.0);
    EXPECT_TRUE(c3.Complies);
    ASSERT_EQ(c3.Criteria.size(), 2u);
    EXPECT_EQ(c3.Criteria[0].Name, "Eav");
    EXPECT_EQ(c3.Criteria[1].Name, "Uo");
    EXPECT_FALSE(verdict(14.9).Complies);
}

TEST(En13201Verdict, AnMClassHoldsEveryCriterionAndREIOnlyWhereAssessed)
{
    Road road = TwoLanes();
    road.Verge = 3.5;
    road.Flux = 20.0;
    const SpacingFigures f = CalculateSpacing(road, Lopsided(), ShippedR3(), 30.0);
    ASSERT_EQ(f.Criteria.size(), 5u);
    const char* names[] { "Lav", "Uo", "Ul", "fTI", "REI" };
    bool all = true;
    for (std::size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(f.Criteria[i].Name, names[i]);
        EXPECT_EQ(f.Criteria[i].AtMost, i == 3);
        all = all && f.Criteria[i].Met;
    }
    EXPECT_EQ(f.Complies, all);
    EXPECT_DOUBLE_EQ(f.Criteria[0].Limit, 1.0);
    EXPECT_DOUBLE_EQ(f.Criteria[3].Limit, 15.0);
}

TEST(En13201Road, EverySpacingOfTheRangeAndTheSameFiguresOnManyThreads)
{
    Road road = TwoLanes();
    road.Verge = 3.5;
    road.Spacing = { 25, 40, 5 };
    const IntensityTable lopsided = Lopsided();
    const ReflectionTable r3 = ShippedR3();
    const std::vector<SpacingFigures> serial = CalculateRoad(road, lopsided, r3);
    ASSERT_EQ(serial.size(), 4u);
    EXPECT_DOUBLE_EQ(serial[3].Spacing, 40.0);

    std::vector<SpacingFigures> threaded(serial.size());
    std::vector<std::thread> threads;
    for (std::size_t i = 0; i < serial.size(); ++i)
        threads.emplace_back([&, i] { threaded[i] = CalculateSpacing(road, lopsided, r3, serial[i].Spacing); });
    for (std::thread& t : threads)
        t.join();
    for (std::size_t i = 0; i < serial.size(); ++i) {
        EXPECT_EQ(*threaded[i].Lav, *serial[i].Lav);
        EXPECT_EQ(*threaded[i].Fti, *serial[i].Fti);
        EXPECT_EQ(*threaded[i].Rei, *serial[i].Rei);
    }
}

}  // namespace
}  // namespace engine::en13201
