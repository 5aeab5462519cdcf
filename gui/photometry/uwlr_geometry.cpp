#include "uwlr_geometry.h"

#include "common_helpers.h"

#include <cmath>

namespace lumivia {

namespace {

constexpr float kDegPerRad = 57.29577951f;
// Reference height of the integration; only ratios matter.
constexpr float kHeight = 1000.0f;
constexpr int kAzimuthCount = 36;
constexpr int kPolarSteps = 180;

// Trigonometry is evaluated in double precision, results are kept in single.
double Rad(float degrees)
{
    return static_cast<double>(degrees) / static_cast<double>(kDegPerRad);
}

float Deg(double radians)
{
    return static_cast<float>(radians * static_cast<double>(kDegPerRad));
}

float Sin(float degrees) { return static_cast<float>(std::sin(Rad(degrees))); }
float Cos(float degrees) { return static_cast<float>(std::cos(Rad(degrees))); }
float Tan(float degrees) { return static_cast<float>(std::tan(Rad(degrees))); }
float Atan(float value) { return Deg(std::atan(static_cast<double>(value))); }
float Sqrt(float value) { return static_cast<float>(std::sqrt(static_cast<double>(value))); }

// Mirror of an angle of a direction below the horizontal into the upper half.
float Reflect(float angle)
{
    if (angle == 0.0f)
        return 180.0f;
    return std::copysign(180.0f - std::fabs(angle), angle);
}

struct GridAngles {
    std::vector<float> Gammas;
    std::vector<float> Planes;
    GridAngles() { SetStandardAngles(Gammas, Planes, 0); }
};

const GridAngles& Grid()
{
    static const GridAngles grid;
    return grid;
}

} // namespace

PlanePoint PointAt(float bearing, float distance)
{
    NormalizeAngle(bearing);
    if (distance == 0.0f)
        return {};
    return {Sin(bearing) * distance, Cos(bearing) * distance};
}

Bearing BearingOf(float x, float y)
{
    Bearing result;
    result.Distance = Sqrt(x * x + y * y);
    const float c = x == 0.0f ? 90.0f : Atan(std::fabs(y) / std::fabs(x));
    if (x >= 0.0f)
        result.Angle = y >= 0.0f ? 90.0f - c : 90.0f + c;
    else
        result.Angle = y >= 0.0f ? 270.0f + c : 270.0f - c;
    NormalizeAngle(result.Angle);
    return result;
}

float BearingToMath(float angle)
{
    float math = 90.0f - angle;
    NormalizeAngle(math);
    return math;
}

float Interpolate(float x, float x1, float x2, float y1, float y2)
{
    return y1 + (x - x1) / (x2 - x1) * (y2 - y1);
}

CGamma LuminaireDirection(float polarAngle, float azimuth, float upcast)
{
    const float b = BearingToMath(azimuth);
    float alpha = 0.0f;
    float beta = 0.0f;
    if (polarAngle == 90.0f) {
        alpha = (b > 90.0f && b < 270.0f) ? -90.0f : 90.0f;
        beta = b >= 180.0f ? b - 360.0f : b;
    } else {
        const float r = kHeight * Tan(polarAngle);
        const PlanePoint p = PointAt(b, std::fabs(r));
        alpha = Atan(p.Y / kHeight);
        beta = Atan(p.X / Sqrt(kHeight * kHeight + p.Y * p.Y));
        if (polarAngle > 90.0f) {
            alpha = Reflect(alpha);
            beta = Reflect(beta);
        }
    }
    float o = alpha - upcast;
    if (o > 180.0f)
        o -= 360.0f;
    if (o < -180.0f)
        o += 360.0f;

    CGamma d;
    if (beta == 0.0f && o == 0.0f) {
        d = {azimuth, 0.0f};
    } else if (std::lround(std::fabs(o) * 100.0f) == 18000 && std::lround(std::fabs(beta) * 100.0f) == 18000) {
        d = {azimuth, 180.0f};
    } else if (std::fabs(o) == 90.0f) {
        const float along = beta > 0.0f ? beta : 360.0f - std::fabs(beta);
        d = {BearingToMath(along), 90.0f};
    } else {
        float x = std::fabs(kHeight / Cos(o) * Tan(beta));
        if (beta < 0.0f)
            x = -x;
        float y = std::fabs(kHeight * Tan(o));
        if (o < 0.0f)
            y = -y;
        const Bearing bearing = BearingOf(x, y);
        d.C = BearingToMath(bearing.Angle);
        d.Gamma = Atan(bearing.Distance / kHeight);
        if (std::fabs(o) > 90.0f)
            d.Gamma = 180.0f - std::fabs(d.Gamma);
    }
    if (d.Gamma > 180.0f)
        d.Gamma = 180.0f;
    return d;
}

float IntensityAt(const IntensityTable& table, float c, float gamma)
{
    // A bearing a hair below 0 normalizes to 360.0 in single precision: that is C 0.
    if (c >= 360.0f)
        c -= 360.0f;
    const std::vector<float>& gammas = Grid().Gammas;
    const std::vector<float>& planes = Grid().Planes;

    int j = kGammaCount - 1;  // 1-based row; the last interval when none matches
    for (int i = 1; i <= kGammaCount - 1; ++i) {
        if (gammas[i - 1] <= gamma && gamma < gammas[i]) {
            j = i;
            break;
        }
    }
    // The plane after 355 is 360 (C 0 again); after plane 52 (255) comes plane 1 (270).
    auto planeAfter = [&](int k) { return planes[k - 1] == 355.0f ? 360.0f : planes[k]; };
    int k = kFullPlaneCount;
    for (int i = 1; i <= kFullPlaneCount - 1; ++i) {
        if (planes[i - 1] <= c && c < planeAfter(i)) {
            k = i;
            break;
        }
    }
    const int kNext = k == kFullPlaneCount ? 1 : k + 1;
    const float cLow = planes[k - 1];
    const float cHigh = k == kFullPlaneCount ? planes[0] : planeAfter(k);

    auto rowValue = [&](int row) {
        return Interpolate(c, cLow, cHigh, static_cast<float>(table.At(row, k)),
                           static_cast<float>(table.At(row, kNext)));
    };
    return Interpolate(gamma, gammas[j - 1], gammas[j], rowValue(j), rowValue(j + 1));
}

UwlrFlux IntegrateUwlr(const IntensityTable& table, float upcast)
{
    std::array<float, kPolarSteps + 1> mean{};
    for (int l = 0; l <= kPolarSteps; ++l) {
        float sum = 0.0f;
        for (int a = 0; a < kAzimuthCount; ++a) {
            const float phi = static_cast<float>(a * 10);
            const CGamma d = LuminaireDirection(static_cast<float>(l), phi, upcast);
            sum += IntensityAt(table, d.C, d.Gamma);
        }
        mean[l] = sum / static_cast<float>(kAzimuthCount);
    }
    const float pi = 180.0f / kDegPerRad;
    const float zoneFactor = 2.0f * pi;
    UwlrFlux flux;
    for (int i = 0; i < kPolarSteps; ++i) {
        const float zone = (mean[i] + mean[i + 1]) / 2.0f *
                           (Cos(static_cast<float>(i)) - Cos(static_cast<float>(i + 1))) * zoneFactor;
        flux.Total += zone;
        if (i >= 90)
            flux.Upward += zone;
    }
    flux.Percent = flux.Total == 0.0f ? 0.0f : flux.Upward / flux.Total * 100.0f;
    return flux;
}

} // namespace lumivia
