// The EN 13201-3 calculation: grid, luminaires, luminance, threshold increment, edge
// illuminance ratio, illuminance, and the verdict.

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>

#include "calculation.h"

namespace engine::en13201 {

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kDegree = kPi / 180.0;
// The slack for lengths that decimal input makes a hair off a whole number of metres.
constexpr double kSlack = 1e-9;

double Mean(const std::vector<double>& values)
{
    return values.empty() ? 0.0 : std::accumulate(values.begin(), values.end(), 0.0) / static_cast<double>(values.size());
}

double Ratio(double part, double whole)
{
    return whole > 0.0 ? part / whole : 0.0;
}

// Where the rows stand, and how often their luminaires repeat.
struct Row {
    double Y = 0.0;
    double FirstX = 0.0;
    double Period = 0.0;
    bool Right = true;
};

std::vector<Row> RowsOf(const Road& road, double spacing)
{
    const double left = road.Overhang;
    const double right = road.CarriagewayWidth() - road.Overhang;
    switch (road.Layout) {
    case Arrangement::SingleLeft:
        return { { left, 0.0, spacing, false } };
    case Arrangement::SingleRight:
        return { { right, 0.0, spacing, true } };
    case Arrangement::Opposite:
        return { { left, 0.0, spacing, false }, { right, 0.0, spacing, true } };
    case Arrangement::Staggered:
        return { { left, 0.0, 2.0 * spacing, false }, { right, spacing, 2.0 * spacing, true } };
    }
    return {};
}

void AddCriterion(std::vector<Criterion>& criteria, const char* name, double value, std::optional<double> limit, bool atMost)
{
    if (!limit)
        return;
    const bool met = atMost ? value <= *limit : value >= *limit;
    criteria.push_back(Criterion { name, value, *limit, atMost, met });
}

}  // namespace

double FieldLength(Arrangement arrangement, double spacing)
{
    return arrangement == Arrangement::Staggered ? 2.0 * spacing : spacing;
}

FieldGrid LongitudinalGrid(double fieldLength)
{
    FieldGrid grid;
    grid.Length = fieldLength;
    grid.Count = fieldLength <= 30.0 + kSlack ? 10 : static_cast<int>(std::ceil(fieldLength / 3.0 - kSlack));
    grid.Step = fieldLength / grid.Count;
    for (int i = 0; i < grid.Count; ++i)
        grid.X.push_back(grid.Step / 2.0 + i * grid.Step);
    return grid;
}

std::vector<double> LuminanceLines(const Road& road)
{
    std::vector<double> lines;
    for (int lane = 0; lane < road.Lanes; ++lane)
        for (double part : { 1.0 / 6.0, 0.5, 5.0 / 6.0 })
            lines.push_back((lane + part) * road.LaneWidth);
    return lines;
}

std::vector<double> IlluminanceLines(const Road& road)
{
    const double width = road.CarriagewayWidth();
    const int n = std::max(3, static_cast<int>(std::ceil(width / 1.5 - kSlack)));
    std::vector<double> lines;
    for (int j = 0; j < n; ++j)
        lines.push_back((j + 0.5) * width / n);
    return lines;
}

std::vector<Luminaire> LuminairesBetween(const Road& road, double spacing, double lo, double hi)
{
    std::vector<Luminaire> luminaires;
    for (const Row& row : RowsOf(road, spacing)) {
        const auto first = static_cast<long>(std::ceil((lo - row.FirstX) / row.Period));
        const auto last = static_cast<long>(std::floor((hi - row.FirstX) / row.Period));
        for (long k = first; k <= last; ++k)
            luminaires.push_back(Luminaire { row.FirstX + static_cast<double>(k) * row.Period, row.Y, row.Right });
    }
    return luminaires;
}

LuminaireDirection DirectionTo(const Road& road, const Luminaire& luminaire, double x, double y, double z)
{
    // Along C 0, towards the road side (C 90) and down, before the tilt.
    const double along = (luminaire.RightRow ? 1.0 : -1.0) * (x - luminaire.X);
    const double across = (luminaire.RightRow ? -1.0 : 1.0) * (y - luminaire.Y);
    const double down = road.Height - z;
    // The tilt turns the luminaire's axis towards the road side, raising that side.
    const double u = road.Tilt * kDegree;
    const double X = along;
    const double Y = across * std::cos(u) - down * std::sin(u);
    const double Z = down * std::cos(u) + across * std::sin(u);
    LuminaireDirection direction;
    direction.Gamma = std::atan2(std::hypot(X, Y), Z) / kDegree;
    double c = std::atan2(Y, X) / kDegree;
    if (c < 0.0)
        c += 360.0;
    direction.C = c;
    return direction;
}

double BetaAngle(double observerX, double observerY, double pointX, double pointY, double luminaireX, double luminaireY)
{
    const double ax = pointX - observerX;
    const double ay = pointY - observerY;
    const double bx = luminaireX - pointX;
    const double by = luminaireY - pointY;
    if ((ax == 0.0 && ay == 0.0) || (bx == 0.0 && by == 0.0))
        return 0.0;
    return std::atan2(std::abs(ax * by - ay * bx), ax * bx + ay * by) / kDegree;
}

ClassLimits LimitsOf(LightingClass lightingClass)
{
    ClassLimits limits;
    const auto n = static_cast<std::size_t>(lightingClass.Number);
    switch (lightingClass.Family) {
    case ClassFamily::M: {
        static constexpr double lav[] = { 0, 2.00, 1.50, 1.00, 0.75, 0.50, 0.30 };
        static constexpr double uo[] = { 0, 0.40, 0.40, 0.40, 0.40, 0.35, 0.35 };
        static constexpr double ul[] = { 0, 0.70, 0.70, 0.60, 0.60, 0.40, 0.40 };
        static constexpr double fti[] = { 0, 10, 10, 15, 15, 15, 20 };
        static constexpr double rei[] = { 0, 0.35, 0.35, 0.30, 0.30, 0.30, 0.30 };
        limits.MinLav = lav[n];
        limits.MinUo = uo[n];
        limits.MinUl = ul[n];
        limits.MaxFti = fti[n];
        limits.MinRei = rei[n];
        break;
    }
    case ClassFamily::C: {
        static constexpr double eav[] = { 50, 30, 20, 15, 10, 7.5 };
        limits.MinEav = eav[n];
        limits.MinUo = 0.40;
        break;
    }
    case ClassFamily::P: {
        static constexpr double eav[] = { 0, 15, 10, 7.5, 5, 3, 2 };
        static constexpr double emin[] = { 0, 3, 2, 1.5, 1, 0.6, 0.4 };
        limits.MinEav = eav[n];
        limits.MaxEav = 1.5 * eav[n];
        limits.MinEmin = emin[n];
        break;
    }
    }
    return limits;
}

double LuminanceAt(const Road& road, const IntensityTable& completed, const FilledReflection& rTable, double spacing,
    double ox, double oy, double x, double y)
{
    const double reach = kMaxTanEpsilon * road.Height;
    double sum = 0.0;
    for (const Luminaire& luminaire : LuminairesBetween(road, spacing, x - reach, x + reach)) {
        const double tanEpsilon = std::hypot(luminaire.X - x, luminaire.Y - y) / road.Height;
        if (tanEpsilon > kMaxTanEpsilon)
            continue;
        const LuminaireDirection direction = DirectionTo(road, luminaire, x, y, 0.0);
        const double intensity = road.Flux * IntensityAt(completed, direction.C, direction.Gamma);
        const double r = ReflectionAt(rTable, tanEpsilon, BetaAngle(ox, oy, x, y, luminaire.X, luminaire.Y));
        sum += intensity * r;
    }
    return road.MaintenanceFactor * sum / (road.Height * road.Height);
}

double IlluminanceAt(const Road& road, const IntensityTable& completed, double spacing, double x, double y)
{
    const double reach = kMaxTanEpsilon * road.Height;
    double sum = 0.0;
    for (const Luminaire& luminaire : LuminairesBetween(road, spacing, x - reach, x + reach)) {
        const double plan = std::hypot(luminaire.X - x, luminaire.Y - y);
        if (plan > reach)
            continue;
        const LuminaireDirection direction = DirectionTo(road, luminaire, x, y, 0.0);
        const double distance = std::hypot(plan, road.Height);
        // I cos(epsilon) / d^2, cos(epsilon) = H / d.
        sum += road.Flux * IntensityAt(completed, direction.C, direction.Gamma) * road.Height / (distance * distance * distance);
    }
    return road.MaintenanceFactor * sum;
}

double VeilingLuminance(const Road& road, const IntensityTable& completed, double spacing, double ex, double ey)
{
    const double rise = road.Height - kEyeHeight;
    const double screen = std::tan(20.0 * kDegree);
    // The line of sight: along the road, 1 degree below the horizontal.
    const double sightX = std::cos(kDegree);
    const double sightZ = -std::sin(kDegree);
    double veiling = 0.0;
    for (const Luminaire& luminaire : LuminairesBetween(road, spacing, ex, ex + kGlareReach)) {
        const double ahead = luminaire.X - ex;
        if (ahead <= 0.0 || rise > screen * ahead)
            continue;  // behind the eye, or above the screening plane (the vehicle's roof)
        const double across = luminaire.Y - ey;
        const double distance = std::sqrt(ahead * ahead + across * across + rise * rise);
        const double cosTheta = std::clamp((ahead * sightX + rise * sightZ) / distance, -1.0, 1.0);
        const double theta = std::acos(cosTheta) / kDegree;
        if (theta > 60.0)
            continue;
        const LuminaireDirection direction = DirectionTo(road, luminaire, ex, ey, kEyeHeight);
        const double intensity = road.Flux * IntensityAt(completed, direction.C, direction.Gamma);
        const double eyeIlluminance = intensity * cosTheta / (distance * distance);
        veiling += 10.0 * eyeIlluminance / (theta * theta);
    }
    return veiling;
}

std::vector<double> GlareEyePositions(const Road& road, const FieldGrid& grid)
{
    std::vector<double> positions;
    const double start = -2.75 * (road.Height - kEyeHeight);
    for (int j = 0; j < grid.Count; ++j)
        positions.push_back(start + j * grid.Step);
    return positions;
}

SpacingFigures CalculateSpacing(const Road& road, const IntensityTable& itable, const ReflectionTable& rTable, double spacing)
{
    const IntensityTable completed = Completed(itable);
    SpacingFigures figures;
    figures.Spacing = spacing;
    figures.Grid = LongitudinalGrid(FieldLength(road.Layout, spacing));
    const FieldGrid& grid = figures.Grid;
    const ClassLimits limits = LimitsOf(road.Class);

    if (road.Class.Family == ClassFamily::M) {
        const FilledReflection r = Filled(rTable);
        const std::vector<double> lines = LuminanceLines(road);
        const std::vector<double> eyes = GlareEyePositions(road, grid);
        for (int lane = 0; lane < road.Lanes; ++lane) {
            ObserverFigures observer;
            observer.Lane = lane + 1;
            observer.Y = (lane + 0.5) * road.LaneWidth;
            const double ox = -kObserverDistance;
            std::vector<double> all;
            std::vector<double> own;
            for (std::size_t line = 0; line < lines.size(); ++line)
                for (double x : grid.X) {
                    const double luminance = LuminanceAt(road, completed, r, spacing, ox, observer.Y, x, lines[line]);
                    all.push_back(luminance);
                    if (line == static_cast<std::size_t>(3 * lane + 1))
                        own.push_back(luminance);
                }
            observer.Lav = Mean(all);
            observer.Uo = Ratio(*std::min_element(all.begin(), all.end()), observer.Lav);
            observer.Ul = Ratio(*std::min_element(own.begin(), own.end()), *std::max_element(own.begin(), own.end()));
            // The adaptation luminance is the lane's own observer's, as new.
            const double initial = observer.Lav / road.MaintenanceFactor;
            for (double ex : eyes) {
                const double veiling = VeilingLuminance(road, completed, spacing, ex, observer.Y);
                const double fti = initial > 0.0 ? 65.0 * veiling / std::pow(initial, 0.8)
                                                 : (veiling > 0.0 ? std::numeric_limits<double>::infinity() : 0.0);
                observer.Fti = std::max(observer.Fti, fti);
            }
            figures.Observers.push_back(observer);
        }
        const auto lowest = [&figures](double ObserverFigures::*field) {
            double value = std::numeric_limits<double>::infinity();
            for (const ObserverFigures& o : figures.Observers)
                value = std::min(value, o.*field);
            return value;
        };
        figures.Lav = lowest(&ObserverFigures::Lav);
        figures.Uo = lowest(&ObserverFigures::Uo);
        figures.Ul = lowest(&ObserverFigures::Ul);
        double fti = 0.0;
        for (const ObserverFigures& o : figures.Observers)
            fti = std::max(fti, o.Fti);
        figures.Fti = fti;

        if (road.Verge > 0.0) {
            const double w = std::min(road.LaneWidth, road.Verge);
            const double width = road.CarriagewayWidth();
            const auto edgeRatio = [&](double kerb, double inward) {
                std::vector<double> inside;
                std::vector<double> outside;
                for (double part : { 1.0 / 6.0, 0.5, 5.0 / 6.0 })
                    for (double x : grid.X) {
                        inside.push_back(IlluminanceAt(road, completed, spacing, x, kerb + inward * part * w));
                        outside.push_back(IlluminanceAt(road, completed, spacing, x, kerb - inward * part * w));
                    }
                return Ratio(Mean(outside), Mean(inside));
            };
            figures.ReiLeft = edgeRatio(0.0, 1.0);
            figures.ReiRight = edgeRatio(width, -1.0);
            figures.Rei = std::min(*figures.ReiLeft, *figures.ReiRight);
        }
        AddCriterion(figures.Criteria, "Lav", *figures.Lav, limits.MinLav, false);
        AddCriterion(figures.Criteria, "Uo", *figures.Uo, limits.MinUo, false);
        AddCriterion(figures.Criteria, "Ul", *figures.Ul, limits.MinUl, false);
        AddCriterion(figures.Criteria, "fTI", *figures.Fti, limits.MaxFti, true);
        if (figures.Rei)
            AddCriterion(figures.Criteria, "REI", *figures.Rei, limits.MinRei, false);
    } else {
        std::vector<double> values;
        for (double y : IlluminanceLines(road))
            for (double x : grid.X)
                values.push_back(IlluminanceAt(road, completed, spacing, x, y));
        figures.Eav = Mean(values);
        figures.Emin = *std::min_element(values.begin(), values.end());
        figures.Uo = Ratio(*figures.Emin, *figures.Eav);
        AddCriterion(figures.Criteria, "Eav", *figures.Eav, limits.MinEav, false);
        AddCriterion(figures.Criteria, "Eav", *figures.Eav, limits.MaxEav, true);
        AddCriterion(figures.Criteria, "Emin", *figures.Emin, limits.MinEmin, false);
        if (road.Class.Family == ClassFamily::C)
            AddCriterion(figures.Criteria, "Uo", *figures.Uo, limits.MinUo, false);
    }
    figures.Complies = std::all_of(figures.Criteria.begin(), figures.Criteria.end(), [](const Criterion& c) { return c.Met; });
    return figures;
}

std::vector<SpacingFigures> CalculateRoad(const Road& road, const IntensityTable& itable, const ReflectionTable& rTable)
{
    std::vector<SpacingFigures> figures;
    for (double spacing : RangeSpacings(road.Spacing))
        figures.push_back(CalculateSpacing(road, itable, rTable, spacing));
    return figures;
}

}  // namespace engine::en13201
