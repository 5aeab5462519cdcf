#pragma once
// File > EN 13201 Road...: the form's fields as texts, their checks (the road file reader's
// own, so that the form and the file take the same values), the road they make, the road
// file they are opened from and saved as, and the runs behind Calculate and Largest
// Compliant Spacing: the road written as a road file and calculated from it, as lumivia-calc
// --road calculates it. Kept apart from the widgets.
#include "road_run.h"

#include <QString>
#include <QStringList>

#include <array>
#include <optional>
#include <vector>

namespace lumivia {

enum class RoadField {
    Class, Lanes, LaneWidth, Verge, Surface, Arrangement, Spacing, Upto, Increment, Height, Overhang, Tilt,
    ITable, Flux, MaintenanceFactor,
    Count
};
inline constexpr int kRoadFieldCount = static_cast<int>(RoadField::Count);

// The caption of a field as the form shows it ("Mounting Height").
QString RoadFieldCaption(RoadField field);

// The lists of the form's choice fields, in the road file's spelling.
QStringList RoadClassNames();        // M1-M6, C0-C5, P1-P6
QStringList RoadSurfaceNames();      // R1-R4
QStringList RoadArrangementNames();  // single-left, single-right, opposite, staggered

struct RoadFieldTexts {
    std::array<QString, kRoadFieldCount> Texts;
    QString& operator[](RoadField field) { return Texts[static_cast<std::size_t>(field)]; }
    const QString& operator[](RoadField field) const { return Texts[static_cast<std::size_t>(field)]; }
    bool operator==(const RoadFieldTexts&) const = default;
};

// The fields of a road: Upto and Increment empty for a road of one spacing; the I-table as
// the road names it.
RoadFieldTexts FieldsOfRoad(const engine::en13201::Road& road);

struct RoadFieldsCheck {
    bool Passed = false;
    RoadField Field = RoadField::Class;  // the first field that cannot be used
    QString Problem;                     // "Mounting Height: above 1.5 m (the observer's eye)"
    engine::en13201::Road Road;
};

// Checks the fields in the form's order. Upto empty: one spacing (Increment is not used);
// Upto given: Increment must be too.
RoadFieldsCheck CheckRoadFields(const RoadFieldTexts& fields);

// The I-table named relative to `fromFolder` (or absolute), named relative to `toFolder`.
QString RebasedITable(const QString& itable, const QString& fromFolder, const QString& toFolder);

// The same for a form: a table outside `toFolder` (and its subfolders) by its full path.
QString ShownITable(const QString& itable, const QString& fromFolder, const QString& toFolder);

// A road file opened for the form: the road with its I-table as ShownITable names it.
struct RoadFileRead {
    bool Ok = false;
    QString Error;
    engine::en13201::Road Road;
};
RoadFileRead ReadRoadFile(const QString& path, const QString& toFolder);

// Writes the road as a road file at `path` (whole or not at all), its I-table, named relative
// to `fromFolder`, named relative to the file's own folder. Empty when written, else why not.
QString WriteRoadFile(const QString& path, engine::en13201::Road road, const QString& fromFolder);

// The road the form remembers, in the application folder (`appPath` ends in a separator).
inline const QString kRememberedRoadName = QStringLiteral("Lumivia-Road.road");
// The report of Calculate and of the search.
inline const QString kRoadReportName = QStringLiteral("Lumivia-Road.dat");

// The road the form opens with: the remembered one, or the example road (M3 on two lanes,
// the sample I-table Lum3.cie) when there is none or it cannot be read.
engine::en13201::Road RememberedRoad(const QString& appPath);
engine::en13201::Road ExampleRoad();

// Calculate: the road written to the remembered road file, read back and calculated there
// with the folder's road surfaces, every spacing of its range.
struct RoadCalculation {
    bool Ok = false;
    QString Error;
    RoadInputs Inputs;
    std::vector<engine::en13201::SpacingFigures> Figures;
    QStringList Report;  // the lines lumivia-calc --road prints for the remembered road file
};
RoadCalculation CalculateRoad(const engine::en13201::Road& road, const QString& appPath, int jobs);

// Largest Compliant Spacing: the same road searched on the 0.1 m grid; the report names the
// answer and what limits it, then the figures at the answer and 0.1 m above it.
struct RoadSearch {
    bool Ok = false;
    QString Error;
    RoadInputs Inputs;
    RoadSearchAnswer Answer;
    std::vector<engine::en13201::SpacingFigures> Figures;  // the answer's and the limiting one's
    QStringList Report;
};
RoadSearch SearchRoad(const engine::en13201::Road& road, const QString& appPath, int jobs);

} // namespace lumivia
