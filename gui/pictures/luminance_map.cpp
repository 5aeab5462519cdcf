/*
 * Reads the luminance distribution from an engine's text report and paints it as a coloured map of
 * the road. ReadLuminanceMap checks that the file ends properly and passes its lines to
 * ParseLuminanceMap, which collects the installation, then the grid of the first entry, then the
 * figures, and refuses a report where any needed part is missing. The painting relies on that: it
 * indexes the grid without further checks. LayoutLuminanceMap fixes the scales for the field,
 * while texts and legends are placed on a canvas of 1400 by 700 units.
 */
#include "luminance_map.h"

#include "viewer_logic.h"

#include <QFile>
#include <QPainter>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>
#include <limits>

namespace lumivia {

namespace {

constexpr double kCanvasWidth = 1400.0;
constexpr double kCanvasHeight = 700.0;
// The map's box on the canvas; the colour scale goes below it, the figures to the right.
const QRectF kMapBox(190.0, 110.0, 840.0, 380.0);
constexpr double kFigureX = 1070.0;

// Marks a grid cell whose text is no number. NaN compares false with everything, so the searches
// for extremes and the colouring test for it explicitly.
const double kNoValue = std::numeric_limits<double>::quiet_NaN();

// The number in columns first-last (from 1); nullopt when there is none.
std::optional<double> Field(const QString& line, int first, int last)
{
    bool ok = false;
    // Columns count from 1 and include both ends: 34 to 38 takes five characters from index 33. A
    // line that ends before the field gives an empty text, which is no number.
    const double value = line.mid(first - 1, last - first + 1).trimmed().toDouble(&ok);
    return ok ? std::optional<double>(value) : std::nullopt;
}

// Fields of `width` columns from column `first` to the end of the line.
std::vector<double> Fields(const QString& line, int first, int width)
{
    std::vector<double> values;
    for (int at = first - 1; at < line.size(); at += width) {
        const QString text = line.mid(at, width).trimmed();
        // A blank field is dropped and makes the row shorter, which the completeness test in
        // ParseLuminanceMap then catches. Text that is no number, such as asterisks, keeps its
        // place as NaN instead, so the values after it stay in their columns.
        if (text.isEmpty())
            continue;
        bool ok = false;
        const double value = text.toDouble(&ok);
        values.push_back(ok ? value : kNoValue);
    }
    return values;
}

bool IsStars(const QString& line)
{
    const QString text = line.trimmed();
    return text.size() > 10 && text.count(u'*') == text.size();
}

// Takes the installation from fixed columns of the lines before the first distribution. A field
// that is blank or unreadable falls back to 0, or to 1 for the number of carriageways.
void ReadInstallation(const QStringList& lines, LuminanceMap& map, double& printedSpacing, bool& staggered)
{
    double lanes = 0.0;
    double laneWidth = 0.0;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString& line = lines[i];
        if (map.title.isEmpty() && IsStars(line) && !line.contains(u'/')) {
            // The title is the first line with text among the three after a line of stars; if they
            // are blank, the next line of stars is tried.
            for (qsizetype k = i + 1; k < lines.size() && k < i + 4; ++k)
                if (!lines[k].trimmed().isEmpty()) {
                    map.title = lines[k].trimmed();
                    break;
                }
        }
        if (line.contains(QLatin1String("NO. OF CARRIAGEWAYS")))
            map.carriageways = static_cast<int>(Field(line, 34, 35).value_or(1));
        else if (line.contains(QLatin1String("CARRIAGEWAY WIDTH")))
            map.carriagewayWidth = Field(line, 34, 38).value_or(0.0);
        else if (line.contains(QLatin1String("NO. OF LANES PER CARRIAGEWAY")))
            lanes = Field(line, 34, 35).value_or(0.0);
        else if (line.contains(QLatin1String("WIDTH OF LANE")))
            laneWidth = Field(line, 31, 35).value_or(0.0);
        else if (line.contains(QLatin1String("WIDTH OF CENTRAL MEDIAN")))
            map.medianWidth = Field(line, 31, 35).value_or(0.0);
        else if (line.contains(QLatin1String("LUMINAIRE SPACING")))
            printedSpacing = Field(line, 30, 36).value_or(0.0);
        else if (line.contains(QLatin1String("STAGGERED")))
            staggered = true;
        else if (line.contains(QLatin1String(" OBSERVER")) && !line.contains(QLatin1String("POSITION")) &&
                 line.size() > 23 && line.at(10).isDigit()) {
            // The length is tested before the digit in column 11, so that a short line is never
            // indexed beyond its end. Rows are added in the report's order, and ParseLuminanceMap
            // depends on that order when it places staggered rows.
            LuminaireRowPlace row;
            row.offset = Field(line, 18, 23).value_or(0.0);
            row.towardsObserver = line.contains(QLatin1String("TOWARDS"));
            map.rows.push_back(row);
        }
        // Observer lines further down belong to the results and must not be taken for luminaire
        // rows.
        if (line.contains(QLatin1String("LUMINANCE DISTRIBUTION")))
            break;
    }
    // Without a printed carriageway width it follows from the lanes: two lanes of 3.5 m give 7 m.
    if (map.carriagewayWidth <= 0.0)
        map.carriagewayWidth = lanes * laneWidth;
    // Two carriageways of 7 m with a median of 4 m make a road 18 m wide.
    map.roadWidth = map.carriageways > 1 ? 2 * map.carriagewayWidth + map.medianWidth : map.carriagewayWidth;
}

// The figures of the report after the first parameter heading: each result line as label
// and value, an observer line as the start of an entry.
void ReadFigures(const QStringList& lines, qsizetype from, LuminanceMap& map)
{
    // Starts where the grid ended and stops at the next distribution heading, so the entries that
    // follow under the same heading are listed too.
    for (qsizetype i = from; i < lines.size(); ++i) {
        const QString line = lines[i];
        if (line.contains(QLatin1String("LUMINANCE DISTRIBUTION")))
            break;
        if (line.contains(QLatin1String("OBSERVER POSITION"))) {
            map.figures.push_back({QStringLiteral("OBSERVER POSITION"),
                                   QStringLiteral("R = %1").arg(Field(line, 24, 30).value_or(0.0), 0, 'f', 2)});
        } else if (line.contains(QLatin1String("CANNOT BE CALCULATED"))) {
            // The whole sentence becomes the label with no value. This must come before the split
            // at column 50, which could cut the sentence in two.
            map.figures.push_back({line.simplified(), QString()});
        } else if (line.size() > 50 && !line.left(50).trimmed().isEmpty()) {
            // The label fills the first 50 columns and the value the rest. Runs of blanks are
            // reduced to one, so labels can be compared with plain texts.
            map.figures.push_back({line.left(50).simplified(), line.mid(50).simplified()});
        }
    }
}

// Every result figure of the engine is written with two decimals, or as asterisks when it
// does not fit its field; anything else is a figure cut short.
bool WholeFigure(const QString& value)
{
    // Accepts "1.25", ".45" and "12.50 %", and a field of asterisks; refuses "1.2" and "12", which
    // may have lost their last digits.
    static const QRegularExpression whole(QStringLiteral("^(-?\\d*\\.\\d\\d|\\*+)( |$)"));
    return whole.match(value).hasMatch();
}

// Why the first entry's figures are not all there (empty when they are): each must be whole,
// and the entry has its luminance, uniformity and surround figures, and the glare figures
// when the job asked for them.
QString MissingFigures(const LuminanceMap& map, bool glareRequested)
{
    QStringList labels;
    int observers = 0;
    for (const ReportFigure& figure : map.figures) {
        if (figure.label == QLatin1String("OBSERVER POSITION")) {
            // The second observer heading starts another entry, which is not judged here. The
            // first is only skipped, since its value is written as "R = ..." and is no figure.
            if (++observers > 1)
                break;
            continue;
        }
        // An empty value is let through because a line saying that something cannot be calculated
        // carries none.
        if (!figure.value.isEmpty() && !WholeFigure(figure.value))
            return QStringLiteral("the figure of ") + figure.label + QStringLiteral(" is cut short (\"") +
                   figure.value + QStringLiteral("\")");
        labels << figure.label;
    }
    QStringList required{QStringLiteral("AVERAGE LUMINANCE"), QStringLiteral("OVERALL UNIFORMITY"),
                         QStringLiteral("SURROUND ILLUMINANCE LEFT"), QStringLiteral("RIGHT")};
    if (glareRequested)
        required << QStringLiteral("VEILING LUMINANCE") << QStringLiteral("THRESHOLD INCREMENT")
                 << QStringLiteral("SPECIFIC LUMINAIRE INDEX");
    // The labels must match in full, so a label that was itself cut short counts as missing.
    for (const QString& label : required)
        if (!labels.contains(label))
            return QStringLiteral("it has no ") + label + QStringLiteral(" figure");
    // Either the mark or the statement that it cannot be calculated completes the glare block.
    if (glareRequested && !labels.contains(QStringLiteral("DISCOMFORT GLARE CONTROL MARK")) &&
        !labels.contains(QStringLiteral("DISCOMFORT GLARE CANNOT BE CALCULATED")))
        return QStringLiteral("it has no DISCOMFORT GLARE CONTROL MARK figure");
    return QString();
}

} // namespace

// Gives the cell as (line, point), the order in which values is indexed. Of equal maxima the first
// found stays, because the comparison is strict. There is no cell when the grid is empty or holds
// nothing but NaN.
std::optional<std::pair<int, int>> LuminanceMap::MaximumCell() const
{
    std::optional<std::pair<int, int>> best;
    double top = -std::numeric_limits<double>::infinity();
    for (std::size_t j = 0; j < values.size(); ++j)
        for (std::size_t i = 0; i < values[j].size(); ++i)
            if (!std::isnan(values[j][i]) && values[j][i] > top) {
                top = values[j][i];
                best = std::make_pair(static_cast<int>(j), static_cast<int>(i));
            }
    return best;
}

double LuminanceMap::Maximum() const
{
    const auto cell = MaximumCell();
    return cell ? values[cell->first][cell->second] : 0.0;
}

// If no number was found, low is still infinite and 0 is returned, in keeping with Maximum.
double LuminanceMap::Minimum() const
{
    double low = std::numeric_limits<double>::infinity();
    for (const auto& line : values)
        for (double value : line)
            if (!std::isnan(value))
                low = std::min(low, value);
    return std::isinf(low) ? 0.0 : low;
}

// Works through the lines in one direction. The index i is shared by the steps: it finds the
// distribution, runs through the grid to the parameter heading, and from there ReadFigures takes
// over. Ok is set at the very end, so a caller must test it before using Map, which may be partly
// filled after an error.
LuminanceMapRead ParseLuminanceMap(const QStringList& lines)
{
    LuminanceMapRead result;
    LuminanceMap& map = result.Map;
    double printedSpacing = 0.0;
    bool staggered = false;
    ReadInstallation(lines, map, printedSpacing, staggered);

    qsizetype i = 0;
    while (i < lines.size() && !lines[i].contains(QLatin1String("LUMINANCE DISTRIBUTION")))
        ++i;
    if (i == lines.size()) {
        result.Error = QStringLiteral("the report holds no luminance distribution");
        return result;
    }
    // Every page of the first entry's distribution, up to its parameter heading.
    bool observerSeen = false;
    // A long distribution is printed on several pages, each with further columns of the same
    // lines. pageColumn is the number of columns collected before the current page, and line
    // counts the rows within it.
    std::size_t pageColumn = 0;
    std::size_t line = 0;
    for (; i < lines.size(); ++i) {
        const QString& text = lines[i];
        if (text.contains(QLatin1String("LIGHT TECHNICAL PARAMETERS")))
            break;
        if (text.contains(QLatin1String("LUMINANCE DISTRIBUTION"))) {
            // Must be taken at the page's heading, before its "R / S" line adds more columns. If
            // the first page holds 12 points, the second starts with pageColumn 12.
            pageColumn = map.xs.size();
            line = 0;
        } else if (text.contains(QLatin1String("OBSERVER POSITION: R =")) && !observerSeen) {
            map.observerR = Field(text, 24, 30).value_or(0.0);
            map.observerS = Field(text, 36, 42).value_or(0.0);
            observerSeen = true;
        } else if (text.contains(QLatin1String("R / S"))) {
            for (double x : Fields(text, 10, 6))
                map.xs.push_back(x);
        } else if (text.size() > 9 && text.mid(7, 2) == QLatin1String(" *") && Field(text, 2, 7)) {
            // A grid row is known by a number in columns 2 to 7 followed by " *" in columns 8 and
            // 9; its values come after that, six columns each.
            const std::vector<double> row = Fields(text, 10, 6);
            // The first page creates the lines with their offsets. Later pages repeat the offsets,
            // so their rows are appended to the existing lines by position.
            if (pageColumn == 0) {
                map.ys.push_back(*Field(text, 2, 7));
                map.values.emplace_back();
            }
            // A row beyond those of the first page has no line to join and is left out.
            if (line < map.values.size())
                map.values[line].insert(map.values[line].end(), row.begin(), row.end());
            ++line;
        }
    }
    const std::size_t points = map.xs.size();
    // Each line must have a value, or a NaN, for each x. The painting later indexes values by the
    // sizes of ys and xs, so a ragged grid must not get past this point.
    bool complete = points >= 1 && !map.ys.empty();
    for (const auto& row : map.values)
        complete = complete && row.size() == points;
    if (!complete) {
        result.Error = QStringLiteral("the luminance distribution of the report is incomplete");
        return result;
    }
    ReadFigures(lines, i, map);
    // The glare figures come as one block: the installation block announces it (in the
    // engine's full job), and once one of its figures is there, all of them must be.
    const auto hasLabel = [&map](const char* label) {
        return std::any_of(map.figures.begin(), map.figures.end(),
                           [label](const ReportFigure& figure) { return figure.label == QLatin1String(label); });
    };
    const bool glareRequested = lines.indexOf(QRegularExpression(QStringLiteral("^ GLARE CALCULATION"))) >= 0 ||
                                hasLabel("VEILING LUMINANCE") || hasLabel("THRESHOLD INCREMENT") ||
                                hasLabel("SPECIFIC LUMINAIRE INDEX");
    if (const QString missing = MissingFigures(map, glareRequested); !missing.isEmpty()) {
        result.Error = QStringLiteral("the engine report is incomplete: ") + missing;
        return result;
    }

    // The field covers one spacing along each row: as many steps as it has points.
    const double step = points > 1 ? map.xs[1] - map.xs[0] : (printedSpacing > 0 ? printedSpacing : 1.0);
    // Points stand in the middle of their share of the spacing: 12 points 3 m apart cover 36 m,
    // though the first and last are 33 m apart. A single point has no step and takes the printed
    // spacing, or 1 if there is none.
    map.rowSpacing = step * static_cast<double>(points);
    if (staggered && !map.rows.empty()) {
        // Row 1 (and its mirror on a dual carriageway) stands half a spacing on.
        map.rows[0].start = map.xs.front() + map.rowSpacing / 2;
        // Four rows on a dual carriageway are two pairs, so the third row is shifted like the
        // first.
        if (map.carriageways > 1 && map.rows.size() == 4)
            map.rows[2].start = map.rows[0].start;
    }
    for (LuminaireRowPlace& row : map.rows)
        if (!staggered)
            row.start = map.xs.front();
    result.Ok = true;
    return result;
}

LuminanceMapRead ReadLuminanceMap(const QString& veloutPath)
{
    LuminanceMapRead result;
    const std::optional<QStringList> lines = ReadReportLines(veloutPath);
    if (!lines) {
        result.Error = QStringLiteral("the engine report cannot be read");
        return result;
    }
    // The engine ends every line it writes: a report that stops within one was cut short.
    QFile file(veloutPath);
    // The last byte is read from the file itself. If the file is empty or cannot be opened again
    // here, this test is passed over and the parser judges the lines.
    if (file.open(QIODevice::ReadOnly) && file.size() > 0 && file.seek(file.size() - 1) && file.read(1) != "\n") {
        result.Error = QStringLiteral("the engine report is incomplete: it ends in the middle of a line");
        return result;
    }
    return ParseLuminanceMap(*lines);
}

// Maps low to blue and high to red, mixing the two stops around the value. With low 0.5 and high
// 2.5, a value of 1.25 gives t = 0.375, halfway between the second and third stops, hence the
// colour (0, 170, 183).
QColor LuminanceColour(double value, double low, double high)
{
    struct Stop {
        double at;
        int r, g, b;
    };
    static constexpr Stop kStops[] = {
        {0.0, 30, 40, 150}, {0.25, 0, 140, 255}, {0.5, 0, 200, 110}, {0.75, 255, 215, 0}, {1.0, 215, 25, 25}};
    // Must come before the scaling, since clamping would pass a NaN on.
    if (std::isnan(value))
        return QColor(200, 200, 200);
    // A field of one single luminance has no range to divide by and is drawn in the middle colour.
    const double t = high > low ? std::clamp((value - low) / (high - low), 0.0, 1.0) : 0.5;
    for (std::size_t k = 1; k < std::size(kStops); ++k) {
        if (t <= kStops[k].at) {
            const Stop& a = kStops[k - 1];
            const Stop& b = kStops[k];
            const double f = (t - a.at) / (b.at - a.at);
            return QColor(qRound(a.r + f * (b.r - a.r)), qRound(a.g + f * (b.g - a.g)), qRound(a.b + f * (b.b - a.b)));
        }
    }
    return QColor(kStops[4].r, kStops[4].g, kStops[4].b);
}

namespace {

// The part of the road that is drawn, in metres: x along it and y across it.
struct View {
    double x0, x1, y0, y1;
};

// Takes the first two values as the step of the whole axis, so the points are expected to be
// evenly spaced.
double StepOf(const std::vector<double>& values, double fallback)
{
    return values.size() > 1 ? values[1] - values[0] : fallback;
}

// Needs at least one x and one y. With a first point at 1.5 m, a step of 3 m and a spacing of 36
// m, the view runs from -2 to 39.5 m along the road.
View ViewOf(const LuminanceMap& map)
{
    const double dx = StepOf(map.xs, 5.0);
    const double dy = StepOf(map.ys, 1.0);
    View view{map.xs.front() - dx / 2 - 2.0, map.xs.front() + map.rowSpacing + 2.0, map.ys.front() - dy / 2,
              map.ys.back() + dy / 2};
    view.y0 = std::min(view.y0, 0.0);
    view.y1 = std::max(view.y1, map.roadWidth);
    // Luminaires may stand beside the road, so the view grows to take in their rows. The margin
    // added afterwards leaves room for their circles.
    for (const LuminaireRowPlace& row : map.rows) {
        view.y0 = std::min(view.y0, row.offset);
        view.y1 = std::max(view.y1, row.offset);
    }
    view.y0 -= 1.5;
    view.y1 += 1.5;
    return view;
}

QString Number(double value, int decimals)
{
    return QString::number(value, 'f', decimals);
}

void PaintColourScale(QPainter& painter, const QRectF& bar, double low, double high)
{
    const int steps = 200;
    for (int k = 0; k < steps; ++k) {
        // Each strip takes the value at its middle. The strips are drawn a little wider than their
        // share so that they overlap and no gaps show between them.
        const double value = low + (high - low) * (k + 0.5) / steps;
        painter.fillRect(QRectF(bar.x() + bar.width() * k / steps, bar.y(), bar.width() / steps + 0.6, bar.height()),
                         LuminanceColour(value, low, high));
    }
    painter.setPen(QPen(Qt::black, 1.0));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(bar);
    painter.setFont(CanvasFont(16));
    for (int k = 0; k <= 4; ++k) {
        // Five ticks divide the range evenly: 0.5 to 2.5 is labelled 0.50, 1.00, 1.50, 2.00 and
        // 2.50.
        const double value = low + (high - low) * k / 4.0;
        const double x = bar.x() + bar.width() * k / 4.0;
        painter.drawLine(QPointF(x, bar.bottom()), QPointF(x, bar.bottom() + 6));
        painter.drawText(QRectF(x - 50, bar.bottom() + 7, 100, 22), Qt::AlignCenter, Number(value, 2));
    }
    painter.drawText(QRectF(bar.right() + 12, bar.y() - 4, 200, bar.height() + 8), Qt::AlignLeft | Qt::AlignVCenter,
                     QStringLiteral("cd/m%1").arg(QChar(0x00B2)));
}

} // namespace

LuminanceMapLayout LayoutLuminanceMap(const QRectF& area, const LuminanceMap& map)
{
    const CanvasPlace place = PlaceCanvas(area, QSizeF(kCanvasWidth, kCanvasHeight));
    const View view = ViewOf(map);
    // The field fills the box: along the road to its width, across to its height, but never
    // drawn more than kMostStretch times wider across than along (nor wider along than
    // across: a field wider than long keeps its true shape). The subtitle says the stretch.
    const double along = kMapBox.width() / (view.x1 - view.x0);
    const double across = kMapBox.height() / (view.y1 - view.y0);
    LuminanceMapLayout layout;
    layout.scaleX = qMin(along, across) * place.scale;
    layout.scaleY = across >= along ? qMin(across, kMostStretch * along) * place.scale : layout.scaleX;
    if (across < along)
        layout.scaleX = across * place.scale;
    layout.viewX0 = view.x0;
    layout.viewY0 = view.y0;
    // The view's lower ends in x and y fall on the box's top left corner, so y grows downwards on
    // the drawing.
    layout.origin = place.ToArea(kMapBox.topLeft());
    return layout;
}

// The cell reaches half a step to each side of its point: with a step of 3 m, the point at 4.5 m
// covers 3 to 6 m. The fallback steps for a single point or line must equal those in ViewOf, or
// the cell would not fit the view made for it.
QRectF LuminanceCellRect(const LuminanceMapLayout& layout, const LuminanceMap& map, int line, int point)
{
    const double dx = StepOf(map.xs, 5.0);
    const double dy = StepOf(map.ys, 1.0);
    const QPointF topLeft = layout.ToDevice(map.xs[point] - dx / 2, map.ys[line] - dy / 2);
    const QPointF bottomRight = layout.ToDevice(map.xs[point] + dx / 2, map.ys[line] + dy / 2);
    return QRectF(topLeft, bottomRight);
}

// Expects a map that was parsed successfully. The order of drawing matters, since later parts
// cover earlier ones: road, median, cells, lines, luminaires, then the texts. The painter's state
// is saved and restored around it all.
void PaintLuminanceMap(QPainter& painter, const QRectF& area, const LuminanceMap& map)
{
    painter.save();
    painter.fillRect(area, Qt::white);
    // The field is drawn in device units (its layout is what the tests check); the texts on
    // the logical canvas.
    const LuminanceMapLayout layout = LayoutLuminanceMap(area, map);
    const CanvasPlace place = PlaceCanvas(area, QSizeF(kCanvasWidth, kCanvasHeight));
    const double canvasScale = place.scale;
    const View view = ViewOf(map);
    const double low = map.Minimum();
    const double high = map.Maximum();

    // Road surface, carriageways and median.
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(225, 225, 225));
    const QPointF roadTopLeft = layout.ToDevice(view.x0, 0.0);
    const QPointF roadBottomRight = layout.ToDevice(view.x1, map.roadWidth);
    painter.drawRect(QRectF(roadTopLeft, roadBottomRight));
    if (map.carriageways > 1 && map.medianWidth > 0) {
        painter.setBrush(QColor(170, 205, 160));
        painter.drawRect(QRectF(layout.ToDevice(view.x0, map.carriagewayWidth),
                                layout.ToDevice(view.x1, map.carriagewayWidth + map.medianWidth)));
    }
    // The cells, one per calculation point.
    for (std::size_t j = 0; j < map.ys.size(); ++j)
        for (std::size_t i = 0; i < map.xs.size(); ++i)
            painter.fillRect(LuminanceCellRect(layout, map, static_cast<int>(j), static_cast<int>(i)),
                             LuminanceColour(map.values[j][i], low, high));
    // Road edges.
    painter.setPen(QPen(Qt::black, 1.5 * canvasScale));
    for (double y : {0.0, map.roadWidth})
        painter.drawLine(layout.ToDevice(view.x0, y), layout.ToDevice(view.x1, y));
    // Calculation lines through their points; the observer's own line stronger.
    for (double y : map.ys) {
        // The observer's position and the line offsets are read from separate printed fields, so
        // they are compared with a tolerance of 1 cm.
        const bool own = std::fabs(y - map.observerR) <= 0.01;
        QPen pen(own ? QColor(0, 0, 0) : QColor(60, 60, 60), (own ? 2.5 : 1.0) * canvasScale,
                 own ? Qt::SolidLine : Qt::DotLine);
        painter.setPen(pen);
        painter.drawLine(layout.ToDevice(map.xs.front(), y), layout.ToDevice(map.xs.back(), y));
    }
    // Luminaires of every row within the view.
    painter.setFont(CanvasFont(14 * canvasScale));
    for (std::size_t k = 0; k < map.rows.size(); ++k) {
        const LuminaireRowPlace& row = map.rows[k];
        double x = row.start;
        // Goes back by whole spacings to the first luminaire in the view, then forward to the
        // last. With a view from -2 to 39.5 m and a spacing of 36 m, a row starting at 1.5 m shows
        // luminaires at 1.5 and 37.5 m, and one starting at 19.5 m shows just that one.
        while (x - map.rowSpacing >= view.x0 - 1e-6)
            x -= map.rowSpacing;
        for (; x <= view.x1 + 1e-6; x += map.rowSpacing) {
            const QPointF at = layout.ToDevice(x, row.offset);
            const double r = 7 * canvasScale;
            painter.setPen(QPen(Qt::black, 1.5 * canvasScale));
            painter.setBrush(QColor(255, 255, 255));
            painter.drawEllipse(at, r, r);
            painter.setBrush(Qt::black);
            painter.drawEllipse(at, r / 2.5, r / 2.5);
        }
    }

    // Everything else on the canvas.
    painter.translate(place.origin);
    // From here on the painter works in canvas units, so ToDevice no longer fits and onCanvas
    // takes its place.
    painter.scale(canvasScale, canvasScale);
    const auto onCanvas = [&](double x, double y) {
        // The layout's scales already include the canvas scale. It is divided out here because the
        // painter now applies it itself.
        return QPointF(kMapBox.x() + (x - view.x0) * layout.scaleX / canvasScale,
                       kMapBox.y() + (y - view.y0) * layout.scaleY / canvasScale);
    };
    painter.setPen(Qt::black);
    painter.setFont(CanvasFont(24, true));
    painter.drawText(QRectF(20, 8, kCanvasWidth - 40, 34), Qt::AlignLeft | Qt::AlignVCenter,
                     map.title.isEmpty() ? QStringLiteral("Engine report") : map.title);
    painter.setFont(CanvasFont(17));
    painter.drawText(QRectF(20, 44, kCanvasWidth - 40, 26), Qt::AlignLeft | Qt::AlignVCenter,
                     QStringLiteral("Road luminance (cd/m%1), observer at R = %2 m, S = %3 m; %4 points along "
                                    "%5 calculation lines, %6")
                         .arg(QChar(0x00B2))
                         .arg(Number(map.observerR, 2), Number(map.observerS, 2))
                         .arg(map.xs.size())
                         .arg(map.ys.size())
                         .arg(layout.Stretch() > 1.005
                                  ? QStringLiteral("across the road drawn %1 times the scale along it")
                                        .arg(Number(layout.Stretch(), 1))
                                  : QStringLiteral("drawn to scale")));

    // Distances along the road every 10 m, across at the road's edges.
    painter.setFont(CanvasFont(14));
    const QPointF bottomLeft = onCanvas(view.x0, view.y1);
    // Starts at the first multiple of ten inside the view: a view from 4 m gets its first tick at
    // 10.
    for (double x = std::ceil(view.x0 / 10.0) * 10.0; x <= view.x1; x += 10.0) {
        const QPointF at = onCanvas(x, view.y1);
        painter.drawLine(at, at + QPointF(0, 6));
        painter.drawText(QRectF(at.x() - 30, at.y() + 7, 60, 18), Qt::AlignCenter, Number(x, 0));
    }
    painter.drawText(QRectF(onCanvas(view.x1, view.y1).x() - 200, bottomLeft.y() + 24, 200, 18), Qt::AlignRight,
                     QStringLiteral("S (m from the observer)"));
    for (double y : {0.0, map.roadWidth}) {
        const QPointF at = onCanvas(view.x0, y);
        painter.drawText(QRectF(at.x() - 70, at.y() - 9, 64, 18), Qt::AlignRight | Qt::AlignVCenter,
                         QStringLiteral("R %1").arg(Number(y, 1)));
    }

    // The observer stands 60 m before the field, off the drawing: marked at its R.
    const QPointF eye(30, onCanvas(view.x0, map.observerR).y());
    painter.setPen(QPen(Qt::black, 2));
    painter.setBrush(QColor(255, 190, 0));
    painter.drawPolygon(QPolygonF({eye + QPointF(0, -9), eye + QPointF(16, 0), eye + QPointF(0, 9)}));
    painter.drawLine(eye + QPointF(18, 0), QPointF(kMapBox.x() - 78, eye.y()));
    painter.setFont(CanvasFont(13));
    // The distance in the text is worked out from the report, first point less observer: 0 less
    // -60 gives 60 m.
    painter.drawText(QRectF(4, eye.y() + 10, 170, 40), Qt::TextWordWrap,
                     QStringLiteral("Observer, R %1 m,\n%2 m before the field").arg(Number(map.observerR, 2))
                         .arg(Number(map.xs.front() - map.observerS, 0)));

    // Colour scale just below the field's distances, then the legend of the marks.
    const double scaleY = std::min(bottomLeft.y() + 64, kCanvasHeight - 140);
    // The upper bound of 560 on scaleY keeps the legend and the line of extremes, which hang below
    // the scale, on the canvas: they then end at 664 of 700.
    PaintColourScale(painter, QRectF(kMapBox.x(), scaleY, 560, 26), low, high);
    painter.setFont(CanvasFont(14));
    painter.setPen(Qt::black);
    const double legendY = scaleY + 60;
    painter.setBrush(Qt::white);
    painter.drawEllipse(QPointF(kMapBox.x() + 8, legendY + 9), 7, 7);
    painter.setBrush(Qt::black);
    painter.drawEllipse(QPointF(kMapBox.x() + 8, legendY + 9), 2.8, 2.8);
    painter.drawText(QRectF(kMapBox.x() + 22, legendY, 200, 18), Qt::AlignLeft | Qt::AlignVCenter,
                     QStringLiteral("luminaire"));
    painter.setPen(QPen(Qt::black, 2.5));
    painter.drawLine(QPointF(kMapBox.x() + 140, legendY + 9), QPointF(kMapBox.x() + 180, legendY + 9));
    painter.setPen(QPen(QColor(60, 60, 60), 1.0, Qt::DotLine));
    painter.drawLine(QPointF(kMapBox.x() + 390, legendY + 9), QPointF(kMapBox.x() + 430, legendY + 9));
    painter.setPen(Qt::black);
    painter.drawText(QRectF(kMapBox.x() + 188, legendY, 200, 18), Qt::AlignLeft | Qt::AlignVCenter,
                     QStringLiteral("observer's line"));
    painter.drawText(QRectF(kMapBox.x() + 438, legendY, 200, 18), Qt::AlignLeft | Qt::AlignVCenter,
                     QStringLiteral("calculation line"));
    // The cell's second index picks the distance along the road and its first the calculation
    // line. Without a cell both places stay empty.
    painter.drawText(QRectF(kMapBox.x(), legendY + 26, 800, 18), Qt::AlignLeft | Qt::AlignVCenter,
                     QStringLiteral("Maximum %1 cd/m%2 at S %3 m, R %4 m; minimum %5 cd/m%2")
                         .arg(Number(high, 2))
                         .arg(QChar(0x00B2))
                         .arg(map.MaximumCell() ? Number(map.xs[map.MaximumCell()->second], 1) : QString())
                         .arg(map.MaximumCell() ? Number(map.ys[map.MaximumCell()->first], 2) : QString())
                         .arg(Number(low, 2)));

    // The report's figures.
    painter.setFont(CanvasFont(17, true));
    painter.drawText(QRectF(kFigureX, kMapBox.y() - 34, kCanvasWidth - kFigureX - 10, 24), Qt::AlignLeft,
                     QStringLiteral("Figures of the report"));
    double y = kMapBox.y();
    const double figureWidth = kCanvasWidth - kFigureX - 8;
    // The values line up after the longest label that leaves them room.
    painter.setFont(CanvasFont(12));
    double longestLabel = 0;
    double longestValue = 0;
    for (const ReportFigure& figure : map.figures)
        if (!figure.value.isEmpty() && figure.label != QLatin1String("OBSERVER POSITION")) {
            longestLabel = std::max(longestLabel, double(painter.fontMetrics().horizontalAdvance(figure.label)));
            longestValue = std::max(longestValue, double(painter.fontMetrics().horizontalAdvance(figure.value)));
        }
    // The longest value always gets its room, and labels give way. With 322 units in all, a
    // longest label of 250 and a longest value of 90 leave 232 for the labels, and longer ones are
    // shortened with dots.
    const double labelWidth = std::min(longestLabel + 10, figureWidth - longestValue);
    for (const ReportFigure& figure : map.figures) {
        // Figures that would run off the bottom of the canvas are left out.
        if (y > kCanvasHeight - 24)
            break;
        const bool entry = figure.label == QLatin1String("OBSERVER POSITION");
        painter.setFont(CanvasFont(12, entry));
        if (entry) {
            y += 6;
            painter.drawText(QRectF(kFigureX, y, figureWidth, 20), Qt::AlignLeft, QStringLiteral("Observer ") + figure.value);
        } else if (figure.value.isEmpty()) {
            // A line without a value (the glare mark that cannot be calculated) wraps.
            const QRectF box(kFigureX, y, figureWidth, 40);
            painter.drawText(box, Qt::AlignLeft | Qt::TextWordWrap, figure.label);
            // Together with the step at the end of the loop this makes room for the two lines the
            // wrapped text may need.
            y += 20;
        } else {
            painter.drawText(QRectF(kFigureX, y, labelWidth, 20), Qt::AlignLeft,
                             painter.fontMetrics().elidedText(figure.label, Qt::ElideRight, qRound(labelWidth - 4)));
            painter.drawText(QRectF(kFigureX + labelWidth, y, figureWidth - labelWidth, 20), Qt::AlignLeft,
                             figure.value);
        }
        y += 21;
    }
    painter.restore();
}

Picture LuminanceMapPicture(const LuminanceMap& map)
{
    Picture picture;
    picture.name = QStringLiteral("Luminance map");
    picture.aspect = kLuminanceMapAspect;
    // The function keeps its own copy of the map, so the picture can be painted after the caller's
    // map is gone.
    picture.paint = [map](QPainter& painter, const QRectF& area) { PaintLuminanceMap(painter, area, map); };
    return picture;
}

} // namespace lumivia
