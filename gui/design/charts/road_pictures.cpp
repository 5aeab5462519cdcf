/*
 * Prepares the data of two pictures of an EN 13201 road: the figures over a range of spacings, and
 * the luminance map at one spacing. The chart only copies finished figures and limits into four
 * panels, whose meaning depends on the family of the road's class. The map takes the grid and the
 * observer's figures as given but works out the luminance of its points anew. It also shifts
 * lengthwise positions so that they count from the observer and not from the start of the field.
 */
#include "charts/road_pictures.h"

#include <QChar>

namespace lumivia {

namespace en = engine::en13201;

namespace {

// The superscript two is given by its code point, so the text does not depend on the encoding of
// the source.
QString Squared()
{
    return QStringLiteral("m") + QChar(0x00B2);
}

} // namespace

SpacingChartData RoadChartData(const en::Road& road, const std::vector<en::SpacingFigures>& figures)
{
    const QString className = QString::fromStdString(en::ClassName(road.Class));
    const en::ClassLimits limits = en::LimitsOf(road.Class);
    SpacingChartData data;
    data.title = QStringLiteral("EN 13201 road");
    data.category = className;
    SpacingChartSeries series;
    series.name = QStringLiteral("Class ") + className;
    // Family M is judged by luminance; every other family takes the illuminance branch here and in
    // the limits below.
    const bool luminance = road.Class.Family == en::ClassFamily::M;
    for (const en::SpacingFigures& f : figures) {
        SpacingChartPoint point;
        point.spacing = f.Spacing;
        point.compliant = f.Complies;
        if (luminance) {
            // A figure that is absent is plotted as 0 and its point is kept, so the series has one
            // point for each spacing passed in.
            point.lav = f.Lav.value_or(0.0);
            point.uo = f.Uo.value_or(0.0);
            point.ul = f.Ul.value_or(0.0);
            point.ti = f.Fti.value_or(0.0);
        } else {
            // The panels' slots carry Eav, Uo, Emin and Eav again (against its ceiling).
            point.lav = f.Eav.value_or(0.0);
            point.uo = f.Uo.value_or(0.0);
            point.ul = f.Emin.value_or(0.0);
            // In this branch ti holds lux, not a percentage. An Eav of 12 goes into both lav and
            // ti, the first to be held against the minimum and the second against the maximum.
            point.ti = f.Eav.value_or(0.0);
        }
        series.points.push_back(point);
    }
    data.series.push_back(series);

    if (luminance) {
        data.lavLimit = limits.MinLav.value_or(0.0);
        data.uoLimit = limits.MinUo.value_or(0.0);
        data.ulLimit = limits.MinUl.value_or(0.0);
        data.tiLimit = limits.MaxFti.value_or(0.0);
        // The arg call with two strings fills %1 and %2 in one pass, which leaves %3 for the
        // number.
        data.titles = {QStringLiteral("Average luminance Lav (cd/%1), %2 minimum %3")
                           .arg(Squared(), className)
                           .arg(data.lavLimit, 0, 'f', 2),
                       QStringLiteral("Overall uniformity Uo, minimum %1").arg(data.uoLimit, 0, 'f', 2),
                       QStringLiteral("Longitudinal uniformity Ul, minimum %1").arg(data.ulLimit, 0, 'f', 2),
                       QStringLiteral("Threshold increment fTI (%), maximum %1").arg(data.tiLimit, 0, 'f', 0)};
        data.note = QStringLiteral("Class %1, the lowest over the observers (fTI the highest). Dashed red: the "
                                   "class's limit; green squares: spacings that comply with every limit.")
                        .arg(className);
        // Returns without touching data.limited, so luminance classes keep the defaults of
        // SpacingChartData.
        return data;
    }

    data.lavLimit = limits.MinEav.value_or(0.0);
    data.uoLimit = limits.MinUo.value_or(0.0);
    data.ulLimit = limits.MinEmin.value_or(0.0);
    data.tiLimit = limits.MaxEav.value_or(0.0);
    // A missing limit has become 0 above, so these flags are what tells "no limit" from a limit of
    // 0. Their order is that of the panels: lav, uo, ul, ti. A class with only MinEav and MinEmin
    // gives true, false, true, false.
    data.limited = {true, limits.MinUo.has_value(), limits.MinEmin.has_value(), limits.MaxEav.has_value()};
    data.titles = {
        QStringLiteral("Average illuminance Eav (lx), %1 minimum %2").arg(className).arg(data.lavLimit, 0, 'f', 2),
        limits.MinUo ? QStringLiteral("Overall uniformity Uo = Emin / Eav, minimum %1").arg(data.uoLimit, 0, 'f', 2)
                     : QStringLiteral("Overall uniformity Uo = Emin / Eav, no limit for %1").arg(className),
        limits.MinEmin ? QStringLiteral("Minimum illuminance Emin (lx), minimum %1").arg(data.ulLimit, 0, 'f', 2)
                       : QStringLiteral("Minimum illuminance Emin (lx), no limit for %1").arg(className),
        limits.MaxEav ? QStringLiteral("Average illuminance Eav (lx), maximum %1").arg(data.tiLimit, 0, 'f', 2)
                      : QStringLiteral("Average illuminance Eav (lx), no maximum for %1").arg(className)};
    data.note = QStringLiteral("Class %1, maintained horizontal illuminance. Dashed red: the class's limit; green "
                               "squares: spacings that comply with every limit.")
                    .arg(className);
    return data;
}

LuminanceMap RoadLuminanceMap(const RoadInputs& inputs, const en::SpacingFigures& figures)
{
    const en::Road& road = inputs.Road;
    // Both tables are prepared once, ahead of the loops, because LuminanceAt needs them for each
    // grid point.
    const en::IntensityTable completed = en::Completed(inputs.ITable);
    const en::FilledReflection r = en::Filled(inputs.RTable);
    // The middle of the first lane: 1.75 for a lane 3.5 m wide.
    const double observerY = 0.5 * road.LaneWidth;  // the first lane's observer
    // The observer stands before the start of the field, hence the negative x.
    const double ox = -en::kObserverDistance;

    LuminanceMap map;
    map.title = QStringLiteral("EN 13201 %1, spacing %2 m")
                    .arg(QString::fromStdString(en::ClassName(road.Class)), QString::number(figures.Spacing, 'f', 1));
    map.observerR = observerY;
    map.observerS = 0.0;
    // Subtracting the negative ox adds the viewing distance: with an observer 60 m back, a point
    // at x = 1.5 is drawn at 61.5. This matches observerS = 0.
    for (double x : figures.Grid.X)
        map.xs.push_back(x - ox);
    map.ys = en::LuminanceLines(road);
    for (double y : map.ys) {
        std::vector<double> line;
        // LuminanceAt gets the unshifted x together with ox; passing the shifted values of map.xs
        // would count the distance twice. The result is one line of values per entry of map.ys,
        // with one value per entry of map.xs.
        for (double x : figures.Grid.X)
            line.push_back(en::LuminanceAt(road, completed, r, figures.Spacing, ox, observerY, x, y));
        map.values.push_back(line);
    }
    // One luminaire of each row within the field; each row repeats every field length.
    map.rowSpacing = figures.Grid.Length;
    // The range stops just short of the field's end, so that a luminaire exactly there is left to
    // the next repeat. In a 30 m field one standing at 30 m stays out; otherwise its row would be
    // listed twice.
    for (const en::Luminaire& l : en::LuminairesBetween(road, figures.Spacing, 0.0, figures.Grid.Length - 1e-6)) {
        LuminaireRowPlace row;
        row.offset = l.Y;
        row.towardsObserver = !l.RightRow;
        // Shifted in the same way as map.xs, so that luminaires and grid points share one origin.
        row.start = l.X - ox;
        map.rows.push_back(row);
    }
    map.roadWidth = road.CarriagewayWidth();
    map.carriageways = 1;
    map.carriagewayWidth = road.CarriagewayWidth();

    const auto figure = [&map](const QString& label, const QString& value) { map.figures.push_back({label, value}); };
    figure(QStringLiteral("SPACING"), QString::number(figures.Spacing, 'f', 1) + QStringLiteral(" M"));
    // Without observers only the spacing is listed, since front() must not be called on an empty
    // vector.
    if (!figures.Observers.empty()) {
        // These figures belong to a single observer, so they can be better than the chart's, which
        // are the lowest over the observers.
        const en::ObserverFigures& o = figures.Observers.front();
        figure(QStringLiteral("OBSERVER POSITION"), QStringLiteral("LANE %1, Y = %2").arg(o.Lane).arg(o.Y, 0, 'f', 2));
        figure(QStringLiteral("AVERAGE LUMINANCE"), QString::number(o.Lav, 'f', 3) + QStringLiteral(" CD/SQ-M"));
        figure(QStringLiteral("OVERALL UNIFORMITY"), QString::number(o.Uo, 'f', 3));
        figure(QStringLiteral("LONGITUDINAL UNIFORMITY"), QString::number(o.Ul, 'f', 3));
        figure(QStringLiteral("THRESHOLD INCREMENT"), QString::number(o.Fti, 'f', 3) + QStringLiteral(" %"));
    }
    return map;
}

} // namespace lumivia
