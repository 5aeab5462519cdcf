#pragma once
// The polar intensity diagram of an I-table: intensity (cd/klm) against the gamma angle
// in the C 0-180 plane (along the road), the C 90-270 plane (across it) and the plane
// pair that holds the table's maximum, nadir downwards, the first C-plane of each pair to
// the right.
#include "intensity_table.h"
#include "picture_file.h"

#include <QColor>
#include <QPointF>
#include <QRectF>
#include <QString>

#include <vector>

class QPainter;

namespace lumivia {

struct PolarCurve {
    QString label;
    float rightC = 0.0f;  // C-angle drawn to the right of the nadir
    float leftC = 0.0f;   // and its opposite plane, to the left
    std::vector<float> right;  // one value per standard gamma angle
    std::vector<float> left;
    QColor colour;
    Qt::PenStyle style = Qt::SolidLine;
};

struct PolarDiagram {
    QString description;
    std::vector<float> gammas;     // the standard gamma angles
    std::vector<PolarCurve> curves;  // along, across, maximum plane
    float maxValue = 0.0f;
    float maxGamma = 0.0f;
    float maxC = 0.0f;
    float outerValue = 100.0f;  // the value of the outermost ring
    float ringStep = 20.0f;
};

// The diagram of a table; a symmetric table is expanded to its 52 planes first.
PolarDiagram MakePolarDiagram(IntensityTable table);

// Where the diagram's circle lies when painted into `area`.
struct PolarLayout {
    QPointF centre;
    double radius = 0.0;      // of the outermost ring
    double outerValue = 1.0;  // cd/klm at that ring
};
PolarLayout LayoutPolarDiagram(const QRectF& area, const PolarDiagram& diagram);

// The point of an intensity: `gamma` degrees from the nadir, to the right (side +1) or
// to the left (side -1) of the centre.
QPointF PolarPoint(const PolarLayout& layout, double gammaDegrees, double value, int side);

void PaintPolarDiagram(QPainter& painter, const QRectF& area, const PolarDiagram& diagram);

inline constexpr double kPolarAspect = 4.0 / 3.0;

Picture PolarPicture(const PolarDiagram& diagram);

struct PolarDiagramRead {
    bool Ok = false;
    QString Error;
    PolarDiagram Diagram;
    Notices Messages;  // the layout check's TAB and negative-value messages, for the caller to show
};

// Validates and reads an I-table file as the program's readers do and makes its diagram.
PolarDiagramRead ReadPolarDiagram(const QString& iTablePath);

} // namespace lumivia
