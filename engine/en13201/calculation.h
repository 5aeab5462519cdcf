#pragma once
// The EN 13201 calculation of one road at one spacing: the field and its grid, the
// luminaires, luminance for every observer, the threshold increment, the edge illuminance
// ratio, horizontal illuminance, and the verdict against the class's limits.
//
// Road coordinates: x along the road, the way every observer looks, the field running from
// the reference row's luminaire at x = 0; y across it from the left kerb (y = 0) to the
// right kerb (y = W), as the observers see it; heights above the road surface. Every call
// works on its own data only, so threads may calculate at once.

#include <optional>
#include <string>
#include <vector>

#include "road.h"
#include "tables.h"

namespace engine::en13201 {

inline constexpr double kObserverDistance = 60.0;  // before the field
inline constexpr double kEyeHeight = 1.5;
inline constexpr double kMaxTanEpsilon = 12.0;
inline constexpr double kGlareReach = 500.0;  // luminaires ahead counted for the threshold increment

// The calculation field along the road and its points.
struct FieldGrid {
    double Length = 0.0;      // one spacing; two for staggered rows
    int Count = 0;            // N
    double Step = 0.0;        // D = Length / N
    std::vector<double> X;    // D/2 + i D
};

double FieldLength(Arrangement arrangement, double spacing);
// N = 10 for a field of up to 30 m, otherwise the smallest N with Length / N <= 3 m.
FieldGrid LongitudinalGrid(double fieldLength);

// The y of the luminance grid's lines: 3 per lane at 1/6, 1/2, 5/6 of it, lane by lane
// from the left.
std::vector<double> LuminanceLines(const Road& road);
// The y of the illuminance grid's lines: n = max(3, ceil(W / 1.5)) at (j + 1/2) W / n.
std::vector<double> IlluminanceLines(const Road& road);

// One luminaire: where it stands and which way it faces. A right-hand row faces the road
// towards smaller y with C 0 pointing the way the observers look; a left-hand row is the
// same luminaire turned half round.
struct Luminaire {
    double X = 0.0;
    double Y = 0.0;
    bool RightRow = true;
};

// Every luminaire of the installation with lo <= X <= hi.
std::vector<Luminaire> LuminairesBetween(const Road& road, double spacing, double lo, double hi);

// The direction from a luminaire (at road.Height, tilted by road.Tilt) to (x, y, z), in its
// own C-gamma frame, degrees.
struct LuminaireDirection {
    double C = 0.0;
    double Gamma = 0.0;
};
LuminaireDirection DirectionTo(const Road& road, const Luminaire& luminaire, double x, double y, double z);

// Beta in degrees: the angle in plan between observer -> point and point -> luminaire
// (0 with the luminaire straight beyond the point; 0 too with it straight above).
double BetaAngle(double observerX, double observerY, double pointX, double pointY, double luminaireX, double luminaireY);

// The limits of a class (EN 13201-2:2015); a criterion the class does not set is empty.
struct ClassLimits {
    std::optional<double> MinLav, MinUo, MinUl, MaxFti, MinRei;  // M
    std::optional<double> MinEav, MaxEav, MinEmin;               // C and P (MinUo for C)
};
ClassLimits LimitsOf(LightingClass lightingClass);

// The figures of one observer (M classes): Lav and Uo over the whole carriageway, Ul on its
// own lane's centre line, fTI of its lane.
struct ObserverFigures {
    int Lane = 0;        // 1 from the left
    double Y = 0.0;
    double Lav = 0.0;
    double Uo = 0.0;
    double Ul = 0.0;
    double Fti = 0.0;
};

// One criterion of the class: the figure, the limit, whether it holds.
struct Criterion {
    std::string Name;  // "Lav", "Uo", "Ul", "fTI", "REI", "Eav", "Emin"
    double Value = 0.0;
    double Limit = 0.0;
    bool AtMost = false;  // the figure must not exceed the limit
    bool Met = false;
};

struct SpacingFigures {
    double Spacing = 0.0;
    FieldGrid Grid;
    std::vector<ObserverFigures> Observers;  // M classes
    // M: the minima over the observers and the highest fTI; REI when assessed (the lower edge).
    std::optional<double> Lav, Uo, Ul, Fti, Rei;
    std::optional<double> ReiLeft, ReiRight;
    // C and P (Uo above is Emin / Eav).
    std::optional<double> Eav, Emin;
    std::vector<Criterion> Criteria;
    bool Complies = false;
};

// Luminance (maintained, cd/m2) at road point (x, y) as the observer at (ox, oy) sees it.
double LuminanceAt(const Road& road, const IntensityTable& completed, const FilledReflection& rTable, double spacing,
    double ox, double oy, double x, double y);
// Maintained horizontal illuminance (lx) at (x, y) on the road surface's plane.
double IlluminanceAt(const Road& road, const IntensityTable& completed, double spacing, double x, double y);
// Veiling luminance (cd/m2, initial) for an eye at (ex, ey, 1.5) looking along the road.
double VeilingLuminance(const Road& road, const IntensityTable& completed, double spacing, double ex, double ey);
// The eye positions of the threshold increment: from 2.75 (H - 1.5) before the luminaire
// at x = 0, N positions D apart.
std::vector<double> GlareEyePositions(const Road& road, const FieldGrid& grid);

// The whole calculation at one spacing. `itable` may hold 27 or 52 planes.
SpacingFigures CalculateSpacing(const Road& road, const IntensityTable& itable, const ReflectionTable& rTable,
    double spacing);

// Every spacing of the road's range, in order.
std::vector<SpacingFigures> CalculateRoad(const Road& road, const IntensityTable& itable, const ReflectionTable& rTable);

}  // namespace engine::en13201
