// Angle lists, built-in tables, the luminaire and observation angles and the
// interpolation in the intensity table and the R-table.

#include <algorithm>
#include <cmath>
#include <string_view>

#include "engine.h"

namespace engine {

namespace {

constexpr float kTwoPi = 2.0f * kPi;

// CIE standard R3, one row per beta angle, 29 tan gamma steps each (r x 10000).
// These are the published values, beta = 165 and 180 degrees included.
constexpr std::int32_t kBuiltInR3[kBetaCount][kTanGammaCount] = {
    {294, 326, 344, 357, 362, 357, 353, 339, 326, 289, 253, 217, 190, 163, 145,
     127, 113, 104, 95, 87, 83, 78, 73, 69, 65, 62, 59, 56, 53},
    {294, 326, 344, 353, 362, 357, 348, 335, 321, 280, 235, 194, 163, 136, 109,
     94, 77, 68, 60, 53, 47, 42, 38, 34, 32, 29, 26, 24, 22},
    {294, 321, 339, 353, 352, 348, 326, 303, 280, 222, 163, 122, 90, 73, 60,
     47, 36, 30, 24, 21, 17, 15, 12, 10, 9, 8, 7, 6, 6},
    {294, 321, 339, 339, 326, 298, 267, 231, 190, 127, 85, 60, 43, 31, 24,
     18, 15, 11, 9, 7, 6, 5, 4, 4, 3, 3, 3, 2, 2},
    {294, 317, 326, 321, 276, 244, 217, 172, 136, 86, 53, 35, 26, 20, 16,
     14, 11, 8, 7, 5, 4, 4, 3, 4, 2, 2, 2, 2, 2},
    {294, 312, 317, 303, 249, 208, 176, 127, 100, 65, 38, 25, 20, 15, 12,
     10, 9, 6, 5, 4, 4, 3, 2, 2, 2, 2, 2, 0, 0},
    {294, 308, 308, 285, 226, 176, 145, 104, 82, 54, 31, 22, 16, 12, 9,
     8, 8, 5, 4, 4, 3, 3, 0, 0, 0, 0, 0, 0, 0},
    {294, 308, 298, 267, 204, 154, 117, 89, 71, 44, 25, 19, 14, 10, 8,
     7, 7, 4, 3, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
    {294, 303, 289, 244, 181, 136, 100, 79, 62, 38, 23, 16, 12, 9, 8,
     6, 5, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
    {294, 298, 276, 222, 158, 118, 86, 70, 54, 34, 20, 15, 10, 8, 7,
     6, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
    {294, 294, 262, 204, 140, 104, 78, 62, 48, 25, 18, 13, 9, 8, 6,
     0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
    {294, 280, 235, 176, 118, 83, 72, 51, 39, 23, 15, 10, 7, 5, 4,
     0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
    {294, 271, 217, 158, 104, 73, 60, 45, 34, 22, 15, 9, 7, 5, 3,
     0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
    {294, 262, 204, 149, 100, 70, 57, 44, 34, 23, 14, 9, 7, 5, 3,
     0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
    {294, 258, 199, 149, 100, 71, 58, 45, 34, 24, 15, 10, 8, 5, 4,
     0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
    {294, 253, 199, 149, 100, 74, 60, 46, 35, 24, 15, 11, 8, 6, 4,
     0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
    {294, 249, 199, 145, 100, 77, 60, 45, 36, 24, 16, 11, 9, 7, 5,
     0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
    {294, 244, 199, 136, 100, 77, 60, 45, 36, 24, 16, 12, 9, 8, 7,
     0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
    {294, 240, 194, 136, 100, 77, 61, 46, 37, 24, 17, 12, 9, 8, 7,
     0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
    {294, 240, 194, 140, 100, 78, 62, 47, 38, 25, 17, 13, 10, 9, 7,
     0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
};

constexpr const char* kArrangementNames[kArrangementCount] = {
    "S/S (L);SING C/WAY",   "S/S (R);SING C/WAY",   "STAGGERED;SING C/WAY",
    "OPPOSITE;SING C/WAY",  "OPPOSITE;DUAL C/WAY",  "CENTRAL;DUAL C/WAY",
    "TWIN STAG;DUAL C/WAY", "TWIN OPP;DUAL C/WAY",
};

// Plane index (0-based, 0-51) of a cyclic plane node 0..54 (1-based numbering, where
// 0 stands for plane 52 and 53, 54 for planes 1 and 2).
int PlaneOfNode(int node) {
    if (node == 0) return kPlaneCount - 1;
    if (node > kPlaneCount) return node - kPlaneCount - 1;
    return node - 1;
}

// Angle of a cyclic plane node.
float AngleOfNode(const EngineData& data, int node) {
    if (node == 0) return data.PlaneAngles[kPlaneCount - 1] - data.PlaneAngles[kPlaneCount];
    if (node == kPlaneCount + 2) return data.PlaneAngles[1] + data.PlaneAngles[kPlaneCount];
    return data.PlaneAngles[node - 1];
}

}  // namespace

void BuildAngleTable(float* list, int groups, const int* counts, const float* steps,
                     float scale) {
    // Accumulate in degrees (exact for these steps) and convert each entry once.
    float degrees = 0.0f;
    int n = 0;
    list[n++] = 0.0f;
    for (int g = 0; g < groups; ++g) {
        for (int c = 0; c < counts[g]; ++c) {
            degrees += steps[g];
            list[n++] = degrees * scale;
        }
    }
}

void InitEngineConstants(EngineData& data) {
    data.InputUnit = data.JobFile;

    const int gammaCounts[] = {3, 3, 24, 5};
    const float gammaSteps[] = {10.0f, 5.0f, 2.5f, 15.0f};
    BuildAngleTable(data.GammaAngles.data(), 4, gammaCounts, gammaSteps, kDegToRad);

    // Planes 1-27 (0 to 180 degrees); 28-53 are 360 degrees minus planes 26 down to 1.
    const int planeCounts[] = {2, 1, 20, 1, 2};
    const float planeSteps[] = {15.0f, 10.0f, 5.0f, 10.0f, 15.0f};
    std::array<float, 27> halfDegrees{};
    BuildAngleTable(halfDegrees.data(), 5, planeCounts, planeSteps, 1.0f);
    for (int p = 0; p < 27; ++p) data.PlaneAngles[p] = halfDegrees[p] * kDegToRad;
    for (int p = 27; p <= kPlaneCount; ++p)
        data.PlaneAngles[p] = (360.0f - halfDegrees[kPlaneCount - p]) * kDegToRad;

    const int tanCounts[] = {8, 20};
    const float tanSteps[] = {0.25f, 0.5f};
    BuildAngleTable(data.TanGammaSteps.data(), 2, tanCounts, tanSteps, 1.0f);

    const int betaCounts[] = {1, 1, 8, 9};
    const float betaSteps[] = {2.0f, 3.0f, 5.0f, 15.0f};
    BuildAngleTable(data.BetaAngles.data(), 4, betaCounts, betaSteps, kDegToRad);
}

void LoadBuiltInTables(EngineData& data) {
    SetFixedText(data.ReflectionTableName, "CIE STANDARD R3");
    for (int b = 0; b < kBetaCount; ++b)
        for (int t = 0; t < kTanGammaCount; ++t) data.ReflectionGrid[t][b] = kBuiltInR3[b][t];

    for (int n = 0; n < kArrangementCount; ++n)
        SetFixedText(data.ArrangementNames[n], kArrangementNames[n]);

    data.DesignArrangements = {1, 3, 4, 5, 6};
    data.DesignSpacingCount = {5, 5, 6, 6, 7};
    data.DesignFirstSpacing = {35.0f, 45.0f, 50.0f, 55.0f, 60.0f};
    data.DesignBaseWidth[0] = {6.0f, 8.0f, 10.0f, 12.0f, 14.0f};
    data.DesignBaseWidth[1] = {6.0f, 8.0f, 10.0f, 12.0f, 14.0f};
    data.DesignBaseWidth[2] = {8.0f, 10.0f, 12.0f, 14.0f, 16.0f};
    data.DesignBaseWidth[3] = {10.0f, 12.0f, 14.0f, 16.0f, 18.0f};
}

void SetCurrentRow(EngineData& data, int k) {
    data.CurrentFacing = data.Rows[static_cast<std::size_t>(k - 1)].RowFacing;
}

PlaneGamma LuminaireAngles(const EngineData& data, float dy, float dx) {
    const double f = data.CurrentFacing;
    const double h = data.MountingHeight;
    const double sinU = data.SinUpcast;
    const double cosU = data.CosUpcast;
    const double pi = kPi;
    const double x = f * dx;
    const double y = -(f * cosU * dy + h * sinU);
    const double z = h * cosU - f * sinU * dy;

    const double rho = std::sqrt(x * x + y * y);
    double gamma;
    if (z > 0.0) gamma = std::atan(rho / z);
    else if (z == 0.0) gamma = kHalfPi;
    else gamma = pi + std::atan(rho / z);

    double a0;
    if (x == 0.0) a0 = y >= 0.0 ? pi / 2.0 : 3.0 * pi / 2.0;
    else if (x > 0.0) a0 = std::atan(y / x) + (y < 0.0 ? 2.0 * pi : 0.0);
    else a0 = pi + std::atan(y / x);

    double a = a0 + pi / 2.0;
    if (a >= 2.0 * pi) a -= 2.0 * pi;
    // Stored in single precision an angle just below 2 pi can round up to it.
    float stored = static_cast<float>(a);
    if (stored >= kTwoPi) stored -= kTwoPi;
    if (stored < 0.0f) stored = 0.0f;
    return {stored, static_cast<float>(gamma)};
}

TanBeta ObservationAngles(const EngineData& data, float a, float b, float c, float d) {
    const double da = a, db = b, dc = c, dd = d;
    const double tanGamma = std::sqrt(da * da + db * db) / data.MountingHeight;
    const double s = dd * db + dc * da;
    double beta;
    if (s == 0.0) {
        beta = kHalfPi;
    } else {
        const double b1 = std::atan(std::fabs(db * dc - dd * da) / s);
        beta = s > 0.0 ? b1 : static_cast<double>(kPi) + b1;
    }
    return {static_cast<float>(tanGamma), static_cast<float>(beta)};
}

// The 0-based index of the first of table[from .. to-1] greater than `value`, `to` when none
// is. The angle tables rise strictly, so this is the first such entry of a scan from `from`;
// a value that is not a number is greater than none.
namespace {
int UpperIndex(const float* table, int from, int to, float value) {
    return static_cast<int>(std::upper_bound(table + from, table + to, value) - table);
}
}  // namespace

float Interpolate3(int mode, float x, float d1, float d2, float f1, float f2, float f3) {
    const double dx = x, e1 = d1, e2 = d2, v1 = f1, v2 = f2, v3 = f3;
    if (mode > 0) {
        const double e = e1 + e2;
        return static_cast<float>(
            v1 + dx * ((v3 - v1) * e1 * (dx - e1) + (v2 - v1) * e * (e - dx)) / (e2 * e1 * e));
    }
    return static_cast<float>(v1 + dx * (v2 - v1) / e1);
}

float IntensityAt(const EngineData& data, float A, float gamma) {
    const float full = data.PlaneAngles[kPlaneCount];  // 360 degrees
    if (A >= full) A -= full;
    if (A < 0.0f) A += full;

    // First 1-based index K >= 2 with PlaneAngles(K) > A; never past entry 53.
    const int K = std::min(UpperIndex(data.PlaneAngles.data(), 1, kPlaneCount + 1, A) + 1, kPlaneCount + 1);
    const float spanA = data.PlaneAngles[K - 1] - data.PlaneAngles[K - 2];
    const float dA = data.PlaneAngles[K - 1] - A;
    const int p1 = dA > 0.5f * spanA ? K - 2 : K - 1;

    const int G = std::min(UpperIndex(data.GammaAngles.data(), 1, kGammaCount, gamma) + 1, kGammaCount);
    const float spanG = data.GammaAngles[G - 1] - data.GammaAngles[G - 2];
    const float dG = data.GammaAngles[G - 1] - gamma;
    int g1 = dG > 0.5f * spanG ? std::max(G - 2, 1) : G - 1;
    g1 = std::min(g1, kGammaCount - 2);

    const float a1 = AngleOfNode(data, p1);
    const float a2 = AngleOfNode(data, p1 + 1);
    const float a3 = AngleOfNode(data, p1 + 2);
    const int q1 = PlaneOfNode(p1), q2 = PlaneOfNode(p1 + 1), q3 = PlaneOfNode(p1 + 2);

    float v[3];
    for (int m = 0; m < 3; ++m) {
        const auto& row = data.IntensityGrid[static_cast<std::size_t>(g1 - 1 + m)];
        v[m] = Interpolate3(1, A - a1, a2 - a1, a3 - a2, static_cast<float>(row[q1]),
                            static_cast<float>(row[q2]), static_cast<float>(row[q3]));
    }
    const float t1 = data.GammaAngles[g1 - 1];
    const float t2 = data.GammaAngles[g1];
    const float t3 = data.GammaAngles[g1 + 1];
    // The parabolas through a steep table swing below zero beside its peaks; an intensity
    // cannot be negative. (A test against zero, not std::max, leaves every other value,
    // a negative zero included, exactly as it was.)
    const float intensity = Interpolate3(1, gamma - t1, t2 - t1, t3 - t2, v[0], v[1], v[2]);
    return intensity < 0.0f ? 0.0f : intensity;
}

float ReflectionAt(const EngineData& data, float tanGamma, float beta) {
    if (tanGamma > 12.0f) return 0.0f;

    // 1-based lower neighbours i (tan gamma) and j (beta).
    int j = std::min(UpperIndex(data.BetaAngles.data(), 0, kBetaCount, beta), kBetaCount - 1);
    j = std::max(j, 1);
    int i = std::min(UpperIndex(data.TanGammaSteps.data(), 0, kTanGammaCount, tanGamma) + 1, kTanGammaCount);
    i = std::max(i - 1, 1);

    const bool quadratic = i < 14 || (j < 7 && i < 18) || (j < 4 && i < 28);
    const int mode = quadratic ? 1 : 0;
    if (quadratic && j >= kBetaCount - 1) j = kBetaCount - 2;
    const int nodes = quadratic ? 3 : 2;

    const auto& t = data.TanGammaSteps;
    const float t1 = t[i - 1], t2 = t[i];
    const float t3 = quadratic ? t[i + 1] : t2;
    float w[3] = {0.0f, 0.0f, 0.0f};
    for (int m = 0; m < nodes; ++m) {
        const int col = j - 1 + m;
        const float r1 = static_cast<float>(data.ReflectionGrid[i - 1][col]);
        const float r2 = static_cast<float>(data.ReflectionGrid[i][col]);
        const float r3 = quadratic ? static_cast<float>(data.ReflectionGrid[i + 1][col]) : 0.0f;
        w[m] = Interpolate3(mode, tanGamma - t1, t2 - t1, t3 - t2, r1, r2, r3);
    }
    const auto& b = data.BetaAngles;
    const float b1 = b[j - 1], b2 = b[j];
    const float b3 = quadratic ? b[j + 1] : b2;
    return Interpolate3(mode, beta - b1, b2 - b1, b3 - b2, w[0], w[1], w[2]);
}

}  // namespace engine
