#pragma once
// The luminance map of an engine report: the luminance distribution of the report's first
// observer entry as a false-colour map of the calculation field, drawn true to scale (one
// scale across and along the road), with the rows of luminaires, the observer, the
// calculation lines, a colour scale in cd/m2 and the report's figures beside it.
#include "picture_file.h"

#include <QColor>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

class QPainter;

namespace lumivia {

struct LuminaireRowPlace {
    double offset = 0.0;   // across the road from its left-hand edge, m
    bool towardsObserver = false;
    double start = 60.0;   // along the road: one luminaire here, the others every row spacing
};

struct ReportFigure {
    QString label;  // "AVERAGE LUMINANCE", "OBSERVER POSITION" for a new entry
    QString value;  // "1.69 CD/SQ-M", "R = 6.00"
};

struct LuminanceMap {
    QString title;
    double observerR = 0.0;
    double observerS = 0.0;
    std::vector<double> xs;  // points along the road, m from the observer
    std::vector<double> ys;  // calculation lines across the road, m from the left-hand edge
    // values[j][i]: line j, point i, cd/m2; NaN where the report has no number (a field of
    // asterisks).
    std::vector<std::vector<double>> values;
    std::vector<LuminaireRowPlace> rows;
    double rowSpacing = 0.0;  // along each row: the field length
    double roadWidth = 0.0;   // carriageways and median
    int carriageways = 1;
    double carriagewayWidth = 0.0;
    double medianWidth = 0.0;
    std::vector<ReportFigure> figures;

    // The largest value and where it is (line, point); nullopt when the map has none.
    std::optional<std::pair<int, int>> MaximumCell() const;
    double Minimum() const;
    double Maximum() const;
};

struct LuminanceMapRead {
    bool Ok = false;
    QString Error;
    LuminanceMap Map;
};

LuminanceMapRead ReadLuminanceMap(const QString& veloutPath);
LuminanceMapRead ParseLuminanceMap(const QStringList& reportLines);

// The false colour of a value on the scale from `low` to `high`: dark blue through cyan,
// green and yellow to red at the top.
QColor LuminanceColour(double value, double low, double high);

// Where the field lies when the map is painted into `area`: metres to device points.
struct LuminanceMapLayout {
    QPointF origin;       // device point of (viewX0, viewY0)
    double scaleX = 1.0;  // device units per metre along the road
    double scaleY = 1.0;  // across it: up to kMostStretch times scaleX, so that a long, narrow
                          // field fills its box instead of lying in it as a strip
    double viewX0 = 0.0;
    double viewY0 = 0.0;
    QPointF ToDevice(double x, double y) const
    {
        return origin + QPointF((x - viewX0) * scaleX, (y - viewY0) * scaleY);
    }
    double Stretch() const { return scaleY / scaleX; }
};
inline constexpr double kMostStretch = 4.0;
LuminanceMapLayout LayoutLuminanceMap(const QRectF& area, const LuminanceMap& map);

// The cell of line j, point i (from 0) in device coordinates.
QRectF LuminanceCellRect(const LuminanceMapLayout& layout, const LuminanceMap& map, int line, int point);

void PaintLuminanceMap(QPainter& painter, const QRectF& area, const LuminanceMap& map);

inline constexpr double kLuminanceMapAspect = 2.0;

Picture LuminanceMapPicture(const LuminanceMap& map);

} // namespace lumivia
