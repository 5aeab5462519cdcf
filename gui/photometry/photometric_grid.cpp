#include "photometric_grid.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace lumivia {

namespace {

constexpr double kAngleTolerance = 1e-6;
constexpr double kRadPerDeg = std::numbers::pi / 180.0;

// The mirror images of a given plane under the declared symmetry, the plane itself first.
std::vector<double> Images(double c, DeclaredSymmetry symmetry)
{
    switch (symmetry) {
    case DeclaredSymmetry::Quadrant: return {c, 180.0 - c, 180.0 + c, 360.0 - c};
    case DeclaredSymmetry::AboutC0C180: return {c, 360.0 - c};
    case DeclaredSymmetry::AboutC90C270: return {c, 180.0 - c};
    case DeclaredSymmetry::None:
    case DeclaredSymmetry::Rotational: break;
    }
    return {c};
}

// Integral over gamma of the piecewise linear profile times sin(gamma), exact.
double ProfileIntegral(const std::vector<double>& gammas, const std::vector<double>& values)
{
    double sum = 0.0;
    for (std::size_t k = 0; k + 1 < gammas.size(); ++k) {
        const double g0 = gammas[k] * kRadPerDeg;
        const double g1 = gammas[k + 1] * kRadPerDeg;
        const double width = g1 - g0;
        if (width <= 0.0)
            continue;
        const double slope = (values[k + 1] - values[k]) / width;
        // Integral of (a + b (g - g0)) sin g from g0 to g1.
        sum += values[k] * (std::cos(g0) - std::cos(g1))
             + slope * (std::sin(g1) - std::sin(g0) - width * std::cos(g1));
    }
    return sum;
}

} // namespace

double WrapDegrees(double angle)
{
    double wrapped = std::fmod(angle, 360.0);
    if (wrapped < 0.0)
        wrapped += 360.0;
    if (wrapped >= 360.0 - kAngleTolerance * 0.5)
        wrapped = 0.0;
    return wrapped;
}

FullDistribution::FullDistribution(const PhotometricGrid& grid) : gammas_(grid.GammaAngles)
{
    struct Plane {
        double angle;
        std::size_t source;
    };
    std::vector<Plane> unfolded;
    const bool rotational = grid.Symmetry == DeclaredSymmetry::Rotational;
    for (std::size_t i = 0; i < grid.CAngles.size() && !(rotational && i > 0); ++i) {
        for (double image : Images(grid.CAngles[i], grid.Symmetry)) {
            const double angle = rotational ? 0.0 : WrapDegrees(image);
            // A plane given twice (0 and 360, or a plane on the mirror) keeps its first values.
            const bool known = std::any_of(unfolded.begin(), unfolded.end(), [angle](const Plane& p) {
                return std::abs(p.angle - angle) < kAngleTolerance;
            });
            if (!known)
                unfolded.push_back({angle, i});
        }
    }
    std::sort(unfolded.begin(), unfolded.end(), [](const Plane& a, const Plane& b) { return a.angle < b.angle; });
    for (const Plane& plane : unfolded) {
        planes_.push_back(plane.angle);
        values_.push_back(grid.Candela[plane.source]);
        planeIntegrals_.push_back(ProfileIntegral(gammas_, values_.back()));
    }
}

void FullDistribution::Bracket(double c, int& lower, int& upper, double& weight) const
{
    const int count = static_cast<int>(planes_.size());
    const double angle = WrapDegrees(c);
    if (count == 1) {
        lower = upper = 0;
        weight = 0.0;
        return;
    }
    // The last plane at or before the angle; before the first plane the turn wraps.
    const auto next = std::upper_bound(planes_.begin(), planes_.end(), angle);
    lower = static_cast<int>(next - planes_.begin()) - 1;
    double from = 0.0;
    if (lower < 0) {
        lower = count - 1;
        from = planes_[lower] - 360.0;
    } else {
        from = planes_[lower];
    }
    upper = (lower + 1) % count;
    const double to = upper == 0 ? planes_[0] + 360.0 : planes_[upper];
    weight = (angle - from) / (to - from);
}

double FullDistribution::IntensityAt(double c, double gamma) const
{
    if (planes_.empty() || gammas_.empty())
        return 0.0;
    if (gamma < gammas_.front() - kAngleTolerance || gamma > gammas_.back() + kAngleTolerance)
        return 0.0;
    std::size_t g = 0;
    double gammaWeight = 0.0;
    if (gammas_.size() > 1) {
        const auto next = std::upper_bound(gammas_.begin(), gammas_.end(), gamma);
        g = next == gammas_.begin() ? 0 : static_cast<std::size_t>(next - gammas_.begin()) - 1;
        g = std::min(g, gammas_.size() - 2);
        gammaWeight = std::clamp((gamma - gammas_[g]) / (gammas_[g + 1] - gammas_[g]), 0.0, 1.0);
    }
    int lower = 0;
    int upper = 0;
    double weight = 0.0;
    Bracket(c, lower, upper, weight);
    auto along = [this, g, gammaWeight](int plane) {
        const std::vector<double>& v = values_[plane];
        if (gammaWeight == 0.0)
            return v[g];
        return v[g] + gammaWeight * (v[g + 1] - v[g]);
    };
    const double low = along(lower);
    if (weight == 0.0)
        return low;
    return low + weight * (along(upper) - low);
}

double FullDistribution::PlaneIntegralAt(double c) const
{
    int lower = 0;
    int upper = 0;
    double weight = 0.0;
    Bracket(c, lower, upper, weight);
    return planeIntegrals_[lower] + weight * (planeIntegrals_[upper] - planeIntegrals_[lower]);
}

double FullDistribution::Flux() const
{
    return SectorFlux(0.0, 360.0);
}

double FullDistribution::SectorFlux(double cFrom, double cTo) const
{
    if (planes_.empty())
        return 0.0;
    const double span = std::clamp(cTo - cFrom, 0.0, 360.0);
    // The integrand is linear between planes: the trapezoid rule over every plane inside
    // the sector and its two ends is exact.
    std::vector<double> cuts{cFrom, cFrom + span};
    const double base = std::floor(cFrom / 360.0) * 360.0;
    for (double turn : {base - 360.0, base, base + 360.0, base + 720.0})
        for (double plane : planes_)
            if (plane + turn > cFrom && plane + turn < cFrom + span)
                cuts.push_back(plane + turn);
    std::sort(cuts.begin(), cuts.end());
    double sum = 0.0;
    for (std::size_t k = 0; k + 1 < cuts.size(); ++k)
        sum += (PlaneIntegralAt(cuts[k]) + PlaneIntegralAt(cuts[k + 1])) / 2.0 * (cuts[k + 1] - cuts[k]) * kRadPerDeg;
    return sum;
}

} // namespace lumivia
