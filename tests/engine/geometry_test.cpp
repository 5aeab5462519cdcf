// Angle lists, built-in tables, luminaire and observation angles, table interpolation.

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>
#include <string>

#include "engine.h"

namespace engine {
namespace {

constexpr double kDeg = 3.141593 / 180.0;

float Deg(double degrees) { return static_cast<float>(degrees * kDeg); }

class GeometryTest : public ::testing::Test {
protected:
    void SetUp() override {
        InitEngineConstants(data);
        LoadBuiltInTables(data);
    }
    // A table whose every cell differs, so that a wrong node shows.
    void FillDistinctIntensities() {
        for (int g = 0; g < kGammaCount; ++g)
            for (int p = 0; p < kPlaneCount; ++p)
                data.IntensityGrid[g][p] = 100 + 13 * g + 7 * ((p * 11) % kPlaneCount);
    }
    EngineData data;
};

TEST_F(GeometryTest, AngleListsHoldTheirDegreeValues) {
    struct Case {
        const char* list;
        int index;  // 1-based
        double degrees;
    };
    const Case cases[] = {
        {"gamma", 1, 0},     {"gamma", 4, 30},    {"gamma", 7, 45},    {"gamma", 8, 47.5},
        {"gamma", 21, 80},   {"gamma", 31, 105},  {"gamma", 32, 120},  {"gamma", 36, 180},
        {"plane", 1, 0},     {"plane", 3, 30},    {"plane", 4, 40},    {"plane", 14, 90},
        {"plane", 24, 140},  {"plane", 25, 150},  {"plane", 27, 180},  {"plane", 28, 195},
        {"plane", 30, 220},  {"plane", 50, 320},  {"plane", 52, 345},  {"plane", 53, 360},
        {"beta", 1, 0},      {"beta", 2, 2},      {"beta", 3, 5},      {"beta", 4, 10},
        {"beta", 11, 45},    {"beta", 12, 60},    {"beta", 20, 180},
    };
    for (const auto& c : cases) {
        const float* list = std::string(c.list) == "gamma"   ? data.GammaAngles.data()
                            : std::string(c.list) == "plane" ? data.PlaneAngles.data()
                                                             : data.BetaAngles.data();
        EXPECT_NEAR(list[c.index - 1], c.degrees * kDeg, 1e-6) << c.list << " " << c.index;
    }
    const float tanSteps[][2] = {{1, 0}, {2, 0.25f}, {9, 2.0f}, {10, 2.5f}, {29, 12.0f}};
    for (const auto& t : tanSteps)
        EXPECT_EQ(data.TanGammaSteps[static_cast<int>(t[0]) - 1], t[1]);
    // Lists rise strictly, and the last plane is a full turn in single precision.
    for (int p = 1; p <= kPlaneCount; ++p) EXPECT_LT(data.PlaneAngles[p - 1], data.PlaneAngles[p]);
    EXPECT_EQ(data.PlaneAngles[kPlaneCount], 2.0f * kPi);
}

TEST_F(GeometryTest, BuiltInR3IsThePublishedTable) {
    std::ifstream csv(std::string(ENGINE_FIXTURES_DIR) + "/R3.csv");
    ASSERT_TRUE(csv.good());
    std::string line;
    int beta = 0;
    while (std::getline(csv, line) && beta < kBetaCount) {
        std::stringstream cells(line);
        std::string cell;
        for (int t = 0; t < kTanGammaCount; ++t) {
            ASSERT_TRUE(std::getline(cells, cell, ','));
            EXPECT_EQ(data.ReflectionGrid[t][beta], std::stoi(cell)) << "beta " << beta << " tan " << t;
        }
        ++beta;
    }
    EXPECT_EQ(beta, kBetaCount);
    // The beta = 165 and 180 degree rows, where a transposed copy is easy to miss.
    EXPECT_EQ(data.ReflectionGrid[3][18], 136);
    EXPECT_EQ(data.ReflectionGrid[3][19], 140);
    EXPECT_EQ(std::string(data.ReflectionTableName.data(), 20), "CIE STANDARD R3     ");
    EXPECT_EQ(std::string(data.ArrangementNames[6].data(), 20), "TWIN STAG;DUAL C/WAY");
}

TEST_F(GeometryTest, LuminaireAngles) {
    struct Case {
        float upcast, facing, height, dy, dx;
        double planeDeg, gammaDeg;
    };
    const float h = 10.0f;
    const Case cases[] = {
        {0, +1, h, 0, 20, 90, std::atan(2.0) / kDeg},    // straight ahead along the road
        {0, +1, h, -10, 0, 180, 45},                     // road side of a +1 row
        {0, +1, h, 10, 0, 0, 45},                        // behind the row
        {0, -1, h, 0, 20, 270, std::atan(2.0) / kDeg},   // a -1 row turns the road round
        {0, -1, h, 10, 0, 180, 45},                      // road side of a -1 row
        {0, +1, h, 0, 0, 180, 0},                        // straight below
        {10, -1, h, static_cast<float>(h * std::tan(10 * kDeg)), 0, -1, 0},  // on the tilted axis
        {0, +1, 0.0f, 0, 5, 90, 90},                     // level with the luminaire
    };
    for (const auto& c : cases) {
        data.MountingHeight = c.height;
        data.SinUpcast = std::sin(Deg(c.upcast));
        data.CosUpcast = std::cos(Deg(c.upcast));
        data.CurrentFacing = c.facing;
        const PlaneGamma r = LuminaireAngles(data, c.dy, c.dx);
        if (c.planeDeg >= 0) {  // on the axis the plane is undefined
            EXPECT_NEAR(r.A, c.planeDeg * kDeg, 2e-6) << c.dy << "," << c.dx << " F" << c.facing;
        }
        EXPECT_NEAR(r.Gamma, c.gammaDeg * kDeg, 2e-6) << c.dy << "," << c.dx << " F" << c.facing;
        EXPECT_GE(r.A, 0.0f);
        EXPECT_LT(r.A, data.PlaneAngles[kPlaneCount]);
    }
}

TEST_F(GeometryTest, ObservationAngles) {
    data.MountingHeight = 10.0f;
    struct Case {
        float a, b, c, d;
        double tanGamma, betaDeg;
    };
    const Case cases[] = {
        {0, -5, 0, -65, 0.5, 0},      // luminaire beyond the point: behind it as seen
        {0, 5, 0, -65, 0.5, 180},     // luminaire between observer and point
        {0, 0, 2, -65, 0, 90},        // luminaire straight above the point
        {3, 0, 0, -60, 0.3, 90},      // luminaire beside the point, across the sight line
        {-4, -3, 0, -60, 0.5, std::atan2(4.0, 3.0) / kDeg},
    };
    for (const auto& c : cases) {
        const TanBeta r = ObservationAngles(data, c.a, c.b, c.c, c.d);
        EXPECT_NEAR(r.TanGamma, c.tanGamma, 1e-6);
        EXPECT_NEAR(r.Beta, c.betaDeg * kDeg, 2e-6) << c.a << "," << c.b;
    }
}

TEST(Interpolate3Test, QuadraticPassesThroughItsNodesAndLinearIgnoresTheThird) {
    // Parabola through (0, 4), (2, 10), (5, 1) on uneven nodes.
    const auto parabola = [](double x) {
        return 4 * (x - 2) * (x - 5) / ((0 - 2) * (0 - 5)) + 10 * x * (x - 5) / (2 * (2 - 5)) +
               1 * x * (x - 2) / (5 * (5 - 2));
    };
    for (float x : {0.0f, 1.0f, 2.0f, 3.5f, 5.0f, 6.0f})
        EXPECT_NEAR(Interpolate3(1, x, 2, 3, 4, 10, 1), parabola(x), 1e-4) << x;
    EXPECT_FLOAT_EQ(Interpolate3(0, 1.0f, 2, 3, 4, 10, 1000), 7.0f);
    EXPECT_FLOAT_EQ(Interpolate3(-1, 2.0f, 2, 3, 4, 10, 1000), 10.0f);
}

TEST_F(GeometryTest, IntensityAtNodesAndWrapAround) {
    FillDistinctIntensities();
    const auto I = [&](int gamma1, int plane1) {
        return static_cast<float>(data.IntensityGrid[gamma1 - 1][plane1 - 1]);
    };
    // On a node the parabolas pass through the table value.
    EXPECT_NEAR(IntensityAt(data, Deg(90), Deg(80)), I(21, 14), 1e-2);
    EXPECT_NEAR(IntensityAt(data, Deg(0), Deg(0)), I(1, 1), 1e-2);
    EXPECT_NEAR(IntensityAt(data, Deg(0), Deg(80)), I(21, 1), 1e-2);
    EXPECT_NEAR(IntensityAt(data, Deg(180), Deg(180)), I(36, 27), 1e-2);
    EXPECT_NEAR(IntensityAt(data, Deg(345), Deg(47.5)), I(8, 52), 1e-2);
    EXPECT_NEAR(IntensityAt(data, Deg(140), Deg(165)), I(35, 24), 1e-2);

    // 359 degrees: nodes 345, 360 (= plane 1) and 375 (= plane 2).
    const float x = 14.0f, d = 15.0f;
    const double f1 = I(21, 52), f2 = I(21, 1), f3 = I(21, 2);
    const double expected = f1 * (x - d) * (x - 2 * d) / (2 * d * d) +
                            f2 * x * (x - 2 * d) / (-d * d) + f3 * x * (x - d) / (2 * d * d);
    EXPECT_NEAR(IntensityAt(data, Deg(359), Deg(80)), expected, 0.05);
    // 1 degree: nodes -15 (= plane 52), 0 and 15.
    const double e1 = I(21, 52) * (16.0 - 15) * (16.0 - 30) / (2 * 225) +
                      I(21, 1) * 16.0 * (16.0 - 30) / -225 + I(21, 2) * 16.0 * (16 - 15) / (2 * 225);
    EXPECT_NEAR(IntensityAt(data, Deg(1), Deg(80)), e1, 0.05);

    // A full turn, or an angle a hair below it, is plane 1 again and never runs past the list.
    const float fullTurn = data.PlaneAngles[kPlaneCount];
    EXPECT_NEAR(IntensityAt(data, fullTurn, Deg(80)), I(21, 1), 1e-2);
    EXPECT_NEAR(IntensityAt(data, std::nextafter(fullTurn, 0.0f), Deg(80)), I(21, 1), 0.05);
}

TEST_F(GeometryTest, IntensityAtGammaEnds) {
    // Values linear in gamma: every gamma node choice reproduces them exactly.
    for (int g = 0; g < kGammaCount; ++g)
        for (int p = 0; p < kPlaneCount; ++p)
            data.IntensityGrid[g][p] = static_cast<int>(std::lround(data.GammaAngles[g] / kDeg * 10));
    for (double gamma : {0.0, 3.0, 44.0, 100.0, 170.0, 179.0, 180.0})
        EXPECT_NEAR(IntensityAt(data, Deg(200), Deg(gamma)), gamma * 10, 0.05) << gamma;
}

TEST_F(GeometryTest, IntensityAtNeverGoesBelowZeroBesideASteepPeak) {
    // A legal but steep table: one strong value among zeros. The parabolas through it swing
    // below zero beside the peak; light cannot be negative.
    const struct {
        int gamma, plane, value;
    } peaks[] = {{1, 1, 9999}, {1, 14, 9999}, {21, 20, 2000}};
    for (const auto& peak : peaks) {
        for (auto& row : data.IntensityGrid)
            row.fill(0);
        data.IntensityGrid[peak.gamma - 1][peak.plane - 1] = peak.value;
        float lowest = 0.0f;
        for (double a = 0.0; a < 360.0; a += 1.25)
            for (double g = 0.0; g <= 180.0; g += 1.25)
                lowest = std::min(lowest, IntensityAt(data, Deg(a), Deg(g)));
        EXPECT_EQ(lowest, 0.0f) << peak.gamma << "/" << peak.plane;
        // The peak itself is still there.
        EXPECT_GT(IntensityAt(data, data.PlaneAngles[peak.plane - 1], data.GammaAngles[peak.gamma - 1]), 0.9f * peak.value);
    }
}

TEST_F(GeometryTest, ReflectionAtOnTheBuiltInTable) {
    for (int b = 0; b < kBetaCount; ++b)
        EXPECT_FLOAT_EQ(ReflectionAt(data, 0.0f, data.BetaAngles[b]), 294.0f) << b;
    EXPECT_FLOAT_EQ(ReflectionAt(data, 12.0f, 0.0f), 53.0f);
    EXPECT_EQ(ReflectionAt(data, 12.01f, 0.0f), 0.0f);
    EXPECT_EQ(ReflectionAt(data, 100.0f, Deg(90)), 0.0f);

    // T = 5.2, beta = 30: bilinear between tan 5.0 / 5.5 and beta 30 / 35.
    EXPECT_NEAR(ReflectionAt(data, 5.2f, Deg(30)), 8 + 0.4 * (7 - 8), 1e-4);
    EXPECT_NEAR(ReflectionAt(data, 5.2f, Deg(32.5)), 0.5 * (7.6 + (8 + 0.4 * (6 - 8))), 1e-4);

    // T = 5.2, beta = 20: quadratic over tan 5.0, 5.5, 6.0 and beta 20, 25, 30.
    const auto lagrange = [](double x, const double* n, const double* f) {
        double sum = 0;
        for (int a = 0; a < 3; ++a) {
            double term = f[a];
            for (int b = 0; b < 3; ++b)
                if (b != a) term *= (x - n[b]) / (n[a] - n[b]);
            sum += term;
        }
        return sum;
    };
    const double tans[] = {5.0, 5.5, 6.0};
    const double rows[3][3] = {{12, 10, 9}, {9, 8, 8}, {8, 7, 7}};  // beta 20, 25, 30
    double columns[3];
    for (int b = 0; b < 3; ++b) columns[b] = lagrange(5.2, tans, rows[b]);
    const double betas[] = {20, 25, 30};
    EXPECT_NEAR(ReflectionAt(data, 5.2f, Deg(22)), lagrange(22, betas, columns), 1e-3);

    // beta = 180 exactly uses its own row, near tan 12 too.
    EXPECT_NEAR(ReflectionAt(data, 0.25f, Deg(180)), 240, 1e-3);
    EXPECT_NEAR(ReflectionAt(data, 0.75f, data.BetaAngles[19]), 140, 1e-3);
}

}  // namespace
}  // namespace engine
