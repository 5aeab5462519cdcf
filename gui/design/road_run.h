#pragma once
// EN 13201 roads from a road file: the inputs gathered (the file, its I-table, the shipped
// R-table of its surface), every spacing calculated by the engine's EN 13201 mode on worker
// threads, the largest compliant spacing, and the readable report and CSV of the figures.
#include "en13201/calculation.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <vector>

namespace lumivia {

struct RoadInputs {
    engine::en13201::Road Road;
    QString RoadPath;
    QString ITablePath;  // the road file's itable, found from the road file's folder
    QString ITableDescription;
    engine::en13201::IntensityTable ITable;
    engine::en13201::ReflectionTable RTable;
};

struct RoadInputsRead {
    bool Ok = false;
    QString Error;  // names the file and what is wrong
    RoadInputs Inputs;
};

// Opens the I-table a road names: the path of an I-table to read, or an empty path and the
// problem. The default takes ".cie" (and any other name) as an I-table.
using ITableOpener = std::function<QString(const QString& path, QString& problem)>;

// Reads the road file, its I-table (checked and read as every I-table of the program) and
// the table of its surface from the R-table file `rtablePath` (RTables2005.DAT).
RoadInputsRead LoadRoadInputs(const QString& roadPath, const QString& rtablePath, const ITableOpener& opener = {});

// The figures of `spacings`, in their order, calculated on up to `jobs` threads.
std::vector<engine::en13201::SpacingFigures> CalculateRoadSpacings(const RoadInputs& inputs,
    const std::vector<double>& spacings, int jobs);

// The largest compliant spacing on the 0.1 m grid: from the road's first spacing (rounded
// up onto the grid) to its last (rounded down), or to 10 x the mounting height when the road
// has one spacing. Compliance need not fall off steadily with spacing, so the search comes
// down from the top through every step until one complies: the answer complies and every
// step above it was calculated and fails.
struct RoadSearchAnswer {
    int From = 0;  // tenths of a metre
    int Upto = 0;
    std::optional<engine::en13201::SpacingFigures> Best;
    // 0.1 m above the answer, or the first spacing when nothing complies; none when the
    // answer is the top of the range.
    std::optional<engine::en13201::SpacingFigures> Limiting;
    int Evaluations = 0;
};
RoadSearchAnswer SearchRoadSpacing(const RoadInputs& inputs, int jobs);

// The criteria a spacing fails, "Lav Ul" (the ceiling of a P class as "Eav max").
QString FailedCriteria(const engine::en13201::SpacingFigures& figures);

// The CSV names of a road's rows, "class,spacing_m,Lav,Uo,Ul,fTI,REI,Eav,Emin,comply", and
// one spacing's fields: those that do not apply empty, numbers with 3 decimals, YES or NO.
QString RoadCsvHeader();
QStringList RoadRowFields(const engine::en13201::Road& road, const engine::en13201::SpacingFigures& figures);

// "class,max_spacing_m,limited_by,Lav,Uo,Ul,fTI,REI,Eav,Emin" and the answer's fields: the
// figures at the answer, or at the first spacing when nothing complies (max_spacing_m empty).
QString RoadSearchCsvHeader();
QStringList RoadSearchFields(const engine::en13201::Road& road, const RoadSearchAnswer& answer);

// The readable report: the inputs, the class's limits, a line per spacing, then each
// spacing's field, per-observer figures and verdict.
QStringList RoadReportLines(const RoadInputs& inputs, const std::vector<engine::en13201::SpacingFigures>& figures);

} // namespace lumivia
