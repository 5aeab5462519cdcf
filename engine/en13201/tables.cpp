// Interpolation in the intensity table and the r-table.

#include <algorithm>
#include <cmath>

#include "tables.h"

namespace engine::en13201 {

namespace {

// The position of `value` in the ascending `nodes`: the index of the lower node of the
// interval holding it (the last interval for the last node) and the fraction across it.
template <std::size_t N>
std::pair<std::size_t, double> Bracket(const std::array<double, N>& nodes, double value)
{
    // Values outside the nodes are held at the ends, not extrapolated. The upper end gives N - 2
    // with fraction 1, so the index plus 1 is a valid node in every case.
    if (value <= nodes.front())
        return { 0, 0.0 };
    if (value >= nodes.back())
        return { N - 2, 1.0 };
    // upper_bound finds the first node above the value, so a value on a node gets that node with
    // fraction 0. Among the gammas, 32 lies between 30 and 35 and gives { 3, 0.4 }.
    const auto upper = static_cast<std::size_t>(std::upper_bound(nodes.begin(), nodes.end(), value) - nodes.begin());
    const std::size_t lower = upper - 1;
    return { lower, (value - nodes[lower]) / (nodes[upper] - nodes[lower]) };
}

// The 52 planes in ascending C from 0 with C 360 (plane of C 0 again) at the end, and the
// table column of each.
struct PlaneOrder {
    std::array<double, kFullPlaneCount + 1> Angles{};
    std::array<int, kFullPlaneCount + 1> Column{};
};

const PlaneOrder& SortedPlanes()
{
    // Built on the first call and only read afterwards; the language lets a single thread
    // initialise it while others wait.
    static const PlaneOrder order = [] {
        PlaneOrder o;
        std::array<int, kFullPlaneCount> columns{};
        for (int i = 0; i < kFullPlaneCount; ++i)
            columns[static_cast<std::size_t>(i)] = i;
        const auto& planes = PlaneAngles();
        // Column numbers are sorted, not the angles, so each angle keeps its place in the table: C
        // 0 comes first with column 13, and C 270, column 0, lands at position 39.
        std::sort(columns.begin(), columns.end(), [&planes](int a, int b) { return planes[static_cast<std::size_t>(a)] < planes[static_cast<std::size_t>(b)]; });
        for (std::size_t i = 0; i < kFullPlaneCount; ++i) {
            o.Column[i] = columns[i];
            o.Angles[i] = planes[static_cast<std::size_t>(columns[i])];
        }
        // The closing entry lets C between 355 and 360 be interpolated like any other interval.
        o.Column[kFullPlaneCount] = o.Column[0];
        o.Angles[kFullPlaneCount] = 360.0;
        return o;
    }();
    return order;
}

}  // namespace

const std::array<double, kGammaCount>& GammaAngles()
{
    static const std::array<double, kGammaCount> angles = [] {
        std::array<double, kGammaCount> a{ 0.0, 10.0, 20.0, 30.0, 35.0, 40.0, 45.0 };
        // 7 + 24 + 5 values fill the 36 places: this loop ends at 47.5 + 2.5 x 23 = 105, the next
        // at 180.
        for (std::size_t i = 0; i < 24; ++i)
            a[7 + i] = 47.5 + 2.5 * static_cast<double>(i);
        for (std::size_t i = 0; i < 5; ++i)
            a[31 + i] = 120.0 + 15.0 * static_cast<double>(i);
        return a;
    }();
    return angles;
}

const std::array<double, kFullPlaneCount>& PlaneAngles()
{
    static const std::array<double, kFullPlaneCount> angles = [] {
        std::vector<double> p{ 270, 285, 300, 310, 315, 320, 325, 330, 335, 340, 345, 350, 355 };
        for (int c = 0; c <= 50; c += 5)
            p.push_back(c);
        for (double c : { 60.0, 75.0, 90.0, 105.0, 120.0 })
            p.push_back(c);
        for (int c = 130; c <= 230; c += 5)
            p.push_back(c);
        for (double c : { 240.0, 255.0 })
            p.push_back(c);
        // The pieces must add up to exactly 52, here 13 + 11 + 5 + 21 + 2, because the copy goes
        // by the length of p. The first 27 of them end at C 90, which Completed relies on.
        std::array<double, kFullPlaneCount> a{};
        std::copy(p.begin(), p.end(), a.begin());
        return a;
    }();
    return angles;
}

IntensityTable Completed(const IntensityTable& table)
{
    IntensityTable full = table;
    // Columns 1 (C 270) and 27 (C 90) lie on the symmetry plane and have no partner. Column 26 (C
    // 75) is copied to 28 (C 105), and column 2 (C 285) to 52 (C 255).
    if (table.PlaneCount == kHalfPlaneCount) {
        // Column j (1-based) is C 90 - a for j = 2..26; column 54 - j is C 90 + a.
        for (auto& row : full.Values)
            for (int j = 2; j <= 26; ++j)
                row[static_cast<std::size_t>(54 - j - 1)] = row[static_cast<std::size_t>(j - 1)];
        full.PlaneCount = kFullPlaneCount;
    }
    return full;
}

double IntensityAt(const IntensityTable& completed, double cDegrees, double gammaDegrees)
{
    const PlaneOrder& planes = SortedPlanes();
    // fmod keeps the sign, so -30 stays -30 and becomes 330 below. PlaneCount is not looked at
    // here: a table of 27 planes has to go through Completed first.
    double c = std::fmod(cDegrees, 360.0);
    if (c < 0.0)
        c += 360.0;
    // Named copies, not the bindings themselves: clang before 16 cannot capture a binding.
    const auto [plane, planeFraction] = Bracket(planes.Angles, c);
    const auto [g, gf] = Bracket(GammaAngles(), std::clamp(gammaDegrees, 0.0, 180.0));
    const std::size_t p = plane;
    const double pf = planeFraction;
    // Planes next to each other in angle need not be so in the table: C 262.5 lies halfway between
    // column 51 (C 255) and column 0 (C 270).
    const auto inPlane = [&](std::size_t gamma) {
        const auto& row = completed.Values[gamma];
        const double a = row[static_cast<std::size_t>(planes.Column[p])];
        const double b = row[static_cast<std::size_t>(planes.Column[p + 1])];
        return a + (b - a) * pf;
    };
    const double low = inPlane(g);
    const double high = inPlane(g + 1);
    return low + (high - low) * gf;
}

const std::array<double, kTanEpsilonCount>& TanEpsilonSteps()
{
    static const std::array<double, kTanEpsilonCount> steps = [] {
        std::array<double, kTanEpsilonCount> s{};
        // Index 8 gives 2.0, where the step widens to 0.5; the last index, 28, gives 2 + 0.5 x 20
        // = 12.
        for (std::size_t i = 0; i <= 8; ++i)
            s[i] = 0.25 * static_cast<double>(i);
        for (std::size_t i = 9; i < kTanEpsilonCount; ++i)
            s[i] = 2.0 + 0.5 * static_cast<double>(i - 8);
        return s;
    }();
    return steps;
}

const std::array<double, kBetaCount>& BetaAngles()
{
    static const std::array<double, kBetaCount> angles = [] {
        std::array<double, kBetaCount> b{ 0.0, 2.0 };
        // Index 10 gives 45, where the step widens to 15; the last index, 19, gives 45 + 15 x 9 =
        // 180.
        for (std::size_t i = 2; i <= 10; ++i)
            b[i] = 5.0 * static_cast<double>(i - 1);
        for (std::size_t i = 11; i < kBetaCount; ++i)
            b[i] = 45.0 + 15.0 * static_cast<double>(i - 10);
        return b;
    }();
    return angles;
}

FilledReflection Filled(const ReflectionTable& table)
{
    FilledReflection filled;
    for (std::size_t b = 0; b < kBetaCount; ++b) {
        // Starting afresh for each beta keeps one row's value out of the next; zeros before a
        // row's first value stay 0.
        double last = 0.0;
        for (std::size_t t = 0; t < kTanEpsilonCount; ++t) {
            const int value = table.Values[b][t];
            if (value != 0)
                last = value / 10000.0;
            filled.R[b][t] = last;
        }
    }
    return filled;
}

double ReflectionAt(const FilledReflection& table, double tanEpsilon, double betaDegrees)
{
    // Bracket alone would hold the value of the last column for any larger tan epsilon. Exactly 12
    // is still read from the table.
    if (tanEpsilon > TanEpsilonSteps().back())
        return 0.0;
    const auto [step, stepFraction] = Bracket(TanEpsilonSteps(), std::max(tanEpsilon, 0.0));
    const auto [b, bf] = Bracket(BetaAngles(), std::clamp(betaDegrees, 0.0, 180.0));
    const std::size_t t = step;
    const double tf = stepFraction;
    const auto along = [&](std::size_t beta) {
        const auto& row = table.R[beta];
        return row[t] + (row[t + 1] - row[t]) * tf;
    };
    const double low = along(b);
    const double high = along(b + 1);
    // Tan epsilon is interpolated within both rows first, then beta between them: for beta 50 the
    // rows are 45 and 60, and the result lies a third of the way from the first to the second.
    return low + (high - low) * bf;
}

}  // namespace engine::en13201
