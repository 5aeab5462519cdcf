/*
 * Reads an I-table file and draws its luminous intensities as polar curves. ReadPolarDiagram
 * converts the file into a scratch copy and parses that, MakePolarDiagram reduces the table to
 * three curves, the maximum and a ring scale, and PaintPolarDiagram draws the result on a fixed
 * logical canvas. Each curve joins two opposite C half-planes, one on either side of the centre,
 * with gamma 0 pointing straight down. PolarPoint does the conversion from gamma and value to a
 * position, using the centre, radius and outer value from LayoutPolarDiagram.
 */
#include "polar_diagram.h"

#include "itable_check.h"

#include <QFileInfo>
#include <QPainter>
#include <QPainterPath>
#include <QTemporaryDir>

#include <cmath>
#include <numbers>

namespace lumivia {

namespace {

// The drawing is laid out on a canvas of these logical units, scaled into the area.
constexpr double kCanvasWidth = 1000.0;
constexpr double kCanvasHeight = 750.0;
// The centre lies left of the middle to leave room for the legend at x = 735: the outer ring ends
// at 680, and the label of gamma 90, centred 324 units out and 60 wide, ends at 734. Upwards the
// ring reaches y = 105, clear of the heading lines, which end at 68.
constexpr double kCentreX = 380.0;
constexpr double kCentreY = 405.0;
constexpr double kRadius = 300.0;

double Radians(double degrees)
{
    return degrees * std::numbers::pi / 180.0;
}

// Returns an index counted from 1, as IntensityTable::At expects, or 0 when the angle is not in
// the grid. Angles match within 0.01 degrees because they are floats and may come out of
// arithmetic.
int PlaneIndexOf(const std::vector<float>& planes, float angle)
{
    for (std::size_t i = 0; i < planes.size(); ++i)
        if (std::fabs(planes[i] - angle) < 0.01f)
            return static_cast<int>(i) + 1;
    return 0;
}

// A plane's values by gamma; every plane of the standard grid has its opposite in the grid,
// so an angle off the grid (none) would draw as zero rather than read outside the table.
std::vector<float> PlaneValues(const IntensityTable& table, int planeIndex1)
{
    // The result counts from 0 while the table's gamma index counts from 1. The painter reads
    // these values by position in diagram.gammas, so there must be at least as many of them as
    // gamma angles.
    std::vector<float> values;
    for (int g = 1; g <= kGammaCount; ++g)
        values.push_back(planeIndex1 >= 1 && planeIndex1 <= kFullPlaneCount ? table.At(g, planeIndex1) : 0.0f);
    return values;
}

PolarCurve MakeCurve(const IntensityTable& table, const std::vector<float>& planes, float rightC,
                     const QString& label, QColor colour, Qt::PenStyle style)
{
    PolarCurve curve;
    curve.rightC = rightC;
    // The opposite half-plane, wrapped to stay below 360: 270 + 180 = 450 becomes 90.
    curve.leftC = std::fmod(rightC + 180.0f, 360.0f);
    curve.right = PlaneValues(table, PlaneIndexOf(planes, curve.rightC));
    curve.left = PlaneValues(table, PlaneIndexOf(planes, curve.leftC));
    curve.label = label;
    curve.colour = colour;
    curve.style = style;
    return curve;
}

// Rings at a round step (1, 2, 2.5 or 5 times a power of ten), at most five of them.
void ChooseRings(PolarDiagram& diagram)
{
    // A table without a positive value gets a scale up to 100, as the logarithm below needs a
    // number above zero.
    const double top = diagram.maxValue > 0 ? diagram.maxValue : 100.0;
    const double power = std::pow(10.0, std::floor(std::log10(top / 5.0)));
    // The first step that needs five rings or fewer wins. For a top of 437, power is 10; steps of
    // 10, 20, 25 and 50 would take 44, 22, 18 and 9 rings, while 100 takes 5, so the outer ring
    // stands for 500. Ten times power is more than a fifth of top, so the factor 10 is enough at
    // the latest.
    for (double factor : {1.0, 2.0, 2.5, 5.0, 10.0, 20.0}) {
        const double step = factor * power;
        // The small subtraction stops rounding noise from adding a ring when top is an exact
        // multiple of the step.
        const double rings = std::ceil(top / step - 1e-9);
        if (rings <= 5) {
            diagram.ringStep = static_cast<float>(step);
            diagram.outerValue = static_cast<float>(qMax(1.0, rings) * step);
            return;
        }
    }
}

QString Degrees(float angle)
{
    return QString::number(static_cast<double>(angle), 'g', 4) + QChar(0x00B0);
}

// "C 0-180" with an en dash; built by parts, as "%1180" would read as placeholder 11.
QString CPair(float rightC, float leftC)
{
    return QStringLiteral("C ") + QString::number(rightC, 'g', 4) + QChar(0x2013) + QString::number(leftC, 'g', 4);
}

// Scales the logical canvas into the area, centred, keeping its shape.
void ToCanvas(QPainter& painter, const QRectF& area)
{
    const CanvasPlace place = PlaceCanvas(area, QSizeF(kCanvasWidth, kCanvasHeight));
    painter.translate(place.origin);
    painter.scale(place.scale, place.scale);
}

} // namespace

PolarDiagram MakePolarDiagram(IntensityTable table)
{
    // The search below walks the full set of planes, so a symmetric or half table has to be filled
    // out first. The table is a by-value parameter, which leaves the caller's own table unchanged.
    if (table.SymmetryFlag == 1 || table.PlaneCount == kHalfPlaneCount)
        ExpandSymmetric(table);
    PolarDiagram diagram;
    diagram.description = table.Description.trimmed();
    diagram.gammas = StandardGammaAngles();
    const std::vector<float> planes = StandardCPlaneAngles(0);

    int maxPlane = PlaneIndexOf(planes, 0.0f);
    int maxGamma = 1;
    // Starting below zero lets a table of zeros still pick its first cell. The strict comparison
    // keeps the first of several equal maxima: the lowest plane, then the lowest gamma.
    int best = -1;
    for (int p = 1; p <= kFullPlaneCount; ++p)
        for (int g = 1; g <= kGammaCount; ++g)
            if (table.At(g, p) > best) {
                best = table.At(g, p);
                maxPlane = p;
                maxGamma = g;
            }
    diagram.maxValue = static_cast<float>(qMax(0, best));
    // Table indices count from 1 and the angle lists from 0, hence the - 1 here and for the plane.
    diagram.maxGamma = diagram.gammas[maxGamma - 1];
    diagram.maxC = planes[maxPlane - 1];

    diagram.curves.push_back(MakeCurve(table, planes, 0.0f,
                                       CPair(0.0f, 180.0f) + QStringLiteral(" (along the road)"),
                                       QColor(0, 84, 196), Qt::SolidLine));
    diagram.curves.push_back(MakeCurve(table, planes, 90.0f,
                                       CPair(90.0f, 270.0f) + QStringLiteral(" (across the road)"),
                                       QColor(0, 150, 60), Qt::DashLine));
    // The maximum's own plane goes to the right, its opposite to the left.
    const float maxC = diagram.maxC;
    // This curve has to stay last in the list: the painter takes the colour of the maximum's
    // marker from curves.back().
    diagram.curves.push_back(MakeCurve(table, planes, maxC,
                                       CPair(maxC, std::fmod(maxC + 180.0f, 360.0f)) +
                                           QStringLiteral(" (plane of maximum intensity)"),
                                       QColor(214, 40, 40), Qt::SolidLine));
    ChooseRings(diagram);
    return diagram;
}

PolarLayout LayoutPolarDiagram(const QRectF& area, const PolarDiagram& diagram)
{
    const CanvasPlace place = PlaceCanvas(area, QSizeF(kCanvasWidth, kCanvasHeight));
    PolarLayout layout;
    layout.centre = place.ToArea(QPointF(kCentreX, kCentreY));
    layout.radius = kRadius * place.scale;
    // A diagram without a scale gets 1, so that PolarPoint does not divide by zero.
    layout.outerValue = diagram.outerValue > 0 ? diagram.outerValue : 1.0;
    return layout;
}

QPointF PolarPoint(const PolarLayout& layout, double gammaDegrees, double value, int side)
{
    // The angle is measured from straight down, as y grows downwards: gamma 90 is level with the
    // centre and 180 above it. With a radius of 300 and an outer value of 500, the value 250 at
    // gamma 90 lands 150 to the right, or 150 to the left for a negative side.
    const double r = value / layout.outerValue * layout.radius;
    const double g = Radians(gammaDegrees);
    return layout.centre + QPointF((side < 0 ? -1.0 : 1.0) * r * std::sin(g), r * std::cos(g));
}

void PaintPolarDiagram(QPainter& painter, const QRectF& area, const PolarDiagram& diagram)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    // Filled before the canvas transform, in the area's own coordinates, so that the strips beside
    // a canvas of another shape turn white too.
    painter.fillRect(area, Qt::white);
    ToCanvas(painter, area);
    // On the canvas the layout is the one of the canvas rectangle itself.
    const PolarLayout layout = LayoutPolarDiagram(QRectF(0, 0, kCanvasWidth, kCanvasHeight), diagram);
    const QPointF centre = layout.centre;

    painter.setPen(Qt::black);
    painter.setFont(CanvasFont(24, true));
    painter.drawText(QRectF(20, 8, kCanvasWidth - 40, 34), Qt::AlignLeft | Qt::AlignVCenter,
                     diagram.description.isEmpty() ? QStringLiteral("I-table") : diagram.description);
    painter.setFont(CanvasFont(17));
    painter.drawText(QRectF(20, 42, kCanvasWidth - 40, 26), Qt::AlignLeft | Qt::AlignVCenter,
                     QStringLiteral("Luminous intensity in cd/klm (candelas per 1000 lamp lumens)"));

    // Rings with their values, and the gamma rays every 30 degrees.
    const QPen gridPen(QColor(170, 170, 170), 1.0);
    painter.setFont(CanvasFont(15));
    // The margin keeps the outermost ring when repeated addition drifts slightly past outerValue.
    // The step must be above zero, as ChooseRings makes it, or the loop would not end.
    for (double value = diagram.ringStep; value <= diagram.outerValue + 1e-6; value += diagram.ringStep) {
        const double r = value / layout.outerValue * layout.radius;
        painter.setPen(gridPen);
        painter.setBrush(Qt::NoBrush);
        painter.drawEllipse(centre, r, r);
        painter.setPen(QColor(90, 90, 90));
        painter.drawText(QPointF(centre.x() + 4, centre.y() - r - 3), QString::number(value, 'g', 5));
    }
    for (int gamma = 0; gamma <= 180; gamma += 30) {
        for (int side : {1, -1}) {
            // At 0 and 180 degrees the sine vanishes and both sides give the same vertical ray, so
            // it is drawn and labelled once.
            if ((gamma == 0 || gamma == 180) && side < 0)
                continue;
            painter.setPen(gridPen);
            painter.drawLine(centre, PolarPoint(layout, gamma, layout.outerValue, side));
            const QPointF at = PolarPoint(layout, gamma, layout.outerValue * 1.08, side);
            painter.setPen(QColor(90, 90, 90));
            painter.drawText(QRectF(at.x() - 30, at.y() - 11, 60, 22), Qt::AlignCenter, Degrees(gamma));
        }
    }
    painter.setFont(CanvasFont(16, true));
    painter.setPen(Qt::black);
    painter.drawText(QRectF(centre.x() + layout.radius * 0.55, 72, 200, 24), Qt::AlignLeft,
                     QStringLiteral("C 0 / C 90 %1").arg(QChar(0x2192)));
    painter.drawText(QRectF(centre.x() - layout.radius * 0.55 - 200, 72, 200, 24), Qt::AlignRight,
                     QStringLiteral("%1 C 180 / C 270").arg(QChar(0x2190)));

    // The curves, the maximum plane last so that it stays on top.
    for (const PolarCurve& curve : diagram.curves) {
        QPainterPath path;
        // The left half runs from the largest gamma down to 0 and the right half back up, so the
        // two meet below the centre in one unbroken line and a dash pattern carries on across the
        // join. The index is signed because the loop ends by going below 0.
        for (int i = static_cast<int>(diagram.gammas.size()) - 1; i >= 0; --i) {
            const QPointF p = PolarPoint(layout, diagram.gammas[i], curve.left[i], -1);
            if (path.elementCount() == 0)
                path.moveTo(p);
            else
                path.lineTo(p);
        }
        for (std::size_t i = 0; i < diagram.gammas.size(); ++i)
            path.lineTo(PolarPoint(layout, diagram.gammas[i], curve.right[i], 1));
        QPen pen(curve.colour, 3.0, curve.style);
        pen.setJoinStyle(Qt::RoundJoin);
        painter.setPen(pen);
        painter.setBrush(Qt::NoBrush);
        painter.drawPath(path);
    }
    // The maximum itself.
    const QPointF maxPoint = PolarPoint(layout, diagram.maxGamma, diagram.maxValue, 1);
    painter.setPen(QPen(Qt::black, 1.5));
    // The marker sits on the right-hand side because the last curve has the maximum's own plane as
    // its right half.
    painter.setBrush(diagram.curves.back().colour);
    painter.drawEllipse(maxPoint, 6, 6);

    // Legend.
    double y = 110;
    const double legendX = 735;
    painter.setFont(CanvasFont(16));
    for (const PolarCurve& curve : diagram.curves) {
        QPen pen(curve.colour, 3.0, curve.style);
        painter.setPen(pen);
        painter.drawLine(QPointF(legendX, y + 11), QPointF(legendX + 40, y + 11));
        painter.setPen(Qt::black);
        painter.drawText(QRectF(legendX + 48, y, kCanvasWidth - legendX - 52, 60), Qt::TextWordWrap, curve.label);
        // Label boxes are 60 high, so a step of 66 leaves a small gap. Three curves move y from
        // 110 to 308, and the text on the maximum starts at 318.
        y += 66;
    }
    painter.setPen(Qt::black);
    painter.setFont(CanvasFont(16, true));
    painter.drawText(QRectF(legendX, y + 10, kCanvasWidth - legendX - 10, 90), Qt::TextWordWrap,
                     QStringLiteral("Maximum %1 cd/klm\nin C %2 at %3 = %4")
                         .arg(QString::number(diagram.maxValue, 'f', 0), Degrees(diagram.maxC), QString(QChar(0x03B3)),
                              Degrees(diagram.maxGamma)));
    painter.restore();
}

Picture PolarPicture(const PolarDiagram& diagram)
{
    Picture picture;
    picture.name = QStringLiteral("Polar curves");
    picture.aspect = kPolarAspect;
    // The lambda holds its own copy of the diagram, so the picture can outlive the one passed in.
    picture.paint = [diagram](QPainter& painter, const QRectF& area) { PaintPolarDiagram(painter, area, diagram); };
    return picture;
}

PolarDiagramRead ReadPolarDiagram(const QString& iTablePath)
{
    PolarDiagramRead result;
    // The folder and the working copy in it are deleted when this function returns, on every path;
    // the diagram is built from the parsed table before that.
    QTemporaryDir scratch;
    if (!scratch.isValid()) {
        result.Error = QStringLiteral("no scratch folder for the working copy");
        return result;
    }
    if (!QFileInfo(iTablePath).isFile()) {
        result.Error = QStringLiteral("cannot find the I-table file");
        return result;
    }
    const QString copy = scratch.filePath(QStringLiteral("itable.sep"));
    ITableConversion conversion = ConvertITable(iTablePath, copy);
    // Taken over before the code is checked, so that the conversion's notices reach the caller
    // even when the file is refused.
    result.Messages = std::move(conversion.notices);
    if (conversion.code != kITableValid) {
        result.Error = conversion.code == kITableIesna
                           ? QStringLiteral("the file is in the IESNA format, not an I-table in the CIE/TRAVLUM format")
                           : QStringLiteral("the file is not an I-table in the CIE/TRAVLUM format");
        return result;
    }
    const IntensityTableRead read = ReadIntensityTable(copy, true);
    if (!read.Ok) {
        result.Error = read.Error;
        return result;
    }
    // Set only after every step has succeeded; each earlier return leaves Ok false and gives the
    // reason in Error.
    result.Ok = true;
    result.Diagram = MakePolarDiagram(read.Table);
    return result;
}

} // namespace lumivia
