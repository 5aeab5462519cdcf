/*
 * Builds a fixed canvas of four charts, two by two, and scales it into whatever area a painter is
 * given. The constructor copies the data and makes each panel once through MakePanel, which works
 * out titles, limits and axis ranges. The panels then live in one graphics scene. Paint renders
 * that scene first and writes the heading into the strip left free above the panels.
 * ResultsChartPicture wraps a chart in a Picture whose paint function shares ownership of it, so
 * repeated paintings reuse the same panels.
 */
#include "charts/results_chart.h"

#include <QChart>
#include <QGraphicsScene>
#include <QLegendMarker>
#include <QLineSeries>
#include <QPainter>
#include <QScatterSeries>
#include <QValueAxis>

#include <cmath>

namespace lumivia {

namespace {

constexpr double kCanvasWidth = 1400.0;
// With the aspect of 1.4 the canvas is 1400 by 1000 units; after the title strip each panel gets
// 700 by 470.
constexpr double kCanvasHeight = kCanvasWidth / kResultsChartAspect;
constexpr double kTitleHeight = 60.0;

const QColor kSeriesColours[] = {QColor(0, 84, 196),  QColor(230, 120, 0), QColor(0, 150, 60),
                                 QColor(140, 60, 170), QColor(0, 160, 170), QColor(150, 100, 40),
                                 QColor(200, 60, 130), QColor(90, 90, 90)};

double ValueOf(const SpacingChartPoint& point, ChartQuantity quantity)
{
    switch (quantity) {
    case ChartQuantity::Lav: return point.lav;
    case ChartQuantity::Uo: return point.uo;
    case ChartQuantity::Ul: return point.ul;
    case ChartQuantity::TI: return point.ti;
    }
    return 0.0;
}

// A title given in the data wins over the built-in one. The titles are indexed by the enumerator's
// value, so the order of ChartQuantity must match the order in which the caller fills the array.
QString PanelTitle(ChartQuantity quantity, const SpacingChartData& data)
{
    if (const QString& own = data.titles[static_cast<std::size_t>(quantity)]; !own.isEmpty())
        return own;
    switch (quantity) {
    case ChartQuantity::Lav:
        return QStringLiteral("Average luminance (cd/m%1), %2 minimum %3")
            .arg(QChar(0x00B2))
            .arg(data.category)
            .arg(data.lavLimit, 0, 'f', 2);
    case ChartQuantity::Uo:
        return QStringLiteral("Overall uniformity Uo, minimum %1").arg(data.uoLimit, 0, 'f', 2);
    case ChartQuantity::Ul:
        return QStringLiteral("Longitudinal uniformity Ul, minimum %1").arg(data.ulLimit, 0, 'f', 2);
    case ChartQuantity::TI:
        return QStringLiteral("Threshold increment TI (%), maximum %1").arg(data.tiLimit, 0, 'f', 0);
    }
    return QString();
}

double LimitOf(ChartQuantity quantity, const SpacingChartData& data)
{
    switch (quantity) {
    case ChartQuantity::Lav: return data.lavLimit;
    case ChartQuantity::Uo: return data.uoLimit;
    case ChartQuantity::Ul: return data.ulLimit;
    case ChartQuantity::TI: return data.tiLimit;
    }
    return 0.0;
}

// Rounds up to the next listed step within the value's power of ten: 16.5 has power 10 and gives
// 20, 2.2 has power 1 and gives 2.5. Zero or less has no logarithm and gives 1. The small
// tolerance keeps a value that sits on a step from being pushed to the next one by rounding.
double NiceTop(double value)
{
    if (value <= 0)
        return 1.0;
    const double power = std::pow(10.0, std::floor(std::log10(value)));
    for (double factor : {1.0, 1.2, 1.5, 2.0, 2.5, 3.0, 4.0, 5.0, 6.0, 8.0, 10.0})
        if (factor * power >= value - 1e-9)
            return factor * power;
    return 10.0 * power;
}

QChart* MakePanel(ChartQuantity quantity, const SpacingChartData& data)
{
    auto* chart = new QChart();
    chart->setTitle(PanelTitle(quantity, data));
    QFont titleFont = chart->titleFont();
    titleFont.setPointSizeF(11);
    titleFont.setBold(true);
    chart->setTitleFont(titleFont);
    chart->setBackgroundRoundness(0);
    chart->setAnimationOptions(QChart::NoAnimation);

    // The range starts inside out so that the first point sets both ends. With no points it stays
    // that way, which the test after the loop recognises.
    double xMin = std::numeric_limits<double>::max();
    double xMax = std::numeric_limits<double>::lowest();
    const bool limited = data.limited[static_cast<std::size_t>(quantity)];
    // Starting from the limit keeps the limit line inside the axis even when the values all lie
    // below it.
    double yMax = limited ? LimitOf(quantity, data) : 0.0;
    auto* compliant = new QScatterSeries();
    compliant->setName(kCompliantSeriesName);
    compliant->setMarkerShape(QScatterSeries::MarkerShapeRectangle);
    compliant->setMarkerSize(13);
    compliant->setColor(QColor(0, 140, 0, 60));
    compliant->setBorderColor(QColor(0, 140, 0));
    compliant->setPen(QPen(QColor(0, 140, 0), 2.5));

    std::size_t colour = 0;
    std::vector<QAbstractSeries*> all;
    for (const SpacingChartSeries& series : data.series) {
        auto* line = new QLineSeries();
        line->setName(series.name);
        // The colours start again in each panel, so a series has the same colour in all four. A
        // ninth series takes the first colour again.
        const QColor c = kSeriesColours[colour++ % std::size(kSeriesColours)];
        line->setPen(QPen(c, 2.5));
        line->setPointsVisible(true);
        for (const SpacingChartPoint& point : series.points) {
            xMin = std::min(xMin, point.spacing);
            xMax = std::max(xMax, point.spacing);
            // A spacing without results has already widened the x axis but adds no value, so the
            // line runs straight from the neighbour before it to the one after.
            if (!point.hasResults)
                continue;
            const double value = ValueOf(point, quantity);
            line->append(point.spacing, value);
            yMax = std::max(yMax, value);
            if (point.compliant)
                compliant->append(point.spacing, value);
        }
        all.push_back(line);
    }
    if (xMin > xMax) {
        xMin = 0;
        xMax = 1;
    }
    // A single spacing would give an axis of no width: 30 m becomes 29 to 31.
    if (xMax - xMin < 1e-6) {
        xMin -= 1;
        xMax += 1;
    }
    if (limited) {
        auto* limit = new QLineSeries();
        limit->setName(kLimitSeriesName);
        QPen limitPen(QColor(200, 0, 0), 2.0, Qt::DashLine);
        limit->setPen(limitPen);
        // The two ends use the final x range, so this must come after the range has been settled
        // above.
        limit->append(xMin, LimitOf(quantity, data));
        limit->append(xMax, LimitOf(quantity, data));
        all.push_back(limit);
    }
    all.push_back(compliant);

    auto* xAxis = new QValueAxis();
    xAxis->setTitleText(QStringLiteral("Spacing (m)"));
    xAxis->setRange(xMin, xMax);
    xAxis->setLabelFormat(QStringLiteral("%.1f"));
    auto* yAxis = new QValueAxis();
    // Ten percent of headroom, then rounding: a highest value of 15 gives 16.5 and a top of 20,
    // before Qt adjusts the range to its own round ticks.
    yAxis->setRange(0.0, NiceTop(yMax * 1.1));
    yAxis->applyNiceNumbers();
    yAxis->setLabelFormat(quantity == ChartQuantity::TI ? QStringLiteral("%.0f") : QStringLiteral("%.2f"));
    chart->addAxis(xAxis, Qt::AlignBottom);
    chart->addAxis(yAxis, Qt::AlignLeft);
    // A series can be attached to an axis only once both belong to the chart, hence axes first,
    // then each series, then its attachments.
    for (QAbstractSeries* series : all) {
        chart->addSeries(series);
        series->attachAxis(xAxis);
        series->attachAxis(yAxis);
    }
    chart->legend()->setAlignment(Qt::AlignBottom);
    return chart;
}

} // namespace

// The index k is both the ChartQuantity and the place in the grid: 0 and 1 on top, 2 and 3 below.
// For k = 3 the panel starts at x 700, y 530. The scene owns the charts after addItem; charts_
// merely points to them.
ResultsChart::ResultsChart(const SpacingChartData& data) : data_(data), scene_(std::make_unique<QGraphicsScene>())
{
    const double panelWidth = kCanvasWidth / 2;
    const double panelHeight = (kCanvasHeight - kTitleHeight) / 2;
    for (int k = 0; k < 4; ++k) {
        QChart* chart = MakePanel(static_cast<ChartQuantity>(k), data_);
        scene_->addItem(chart);
        chart->setGeometry(QRectF((k % 2) * panelWidth, kTitleHeight + (k / 2) * panelHeight, panelWidth, panelHeight));
        charts_[static_cast<std::size_t>(k)] = chart;
    }
    scene_->setSceneRect(0, 0, kCanvasWidth, kCanvasHeight);
}

// Defined here because the header only declares QGraphicsScene, and the unique_ptr needs the
// complete type to delete it.
ResultsChart::~ResultsChart() = default;

void ResultsChart::Paint(QPainter& painter, const QRectF& area)
{
    painter.save();
    painter.fillRect(area, Qt::white);
    const CanvasPlace place = PlaceCanvas(area, QSizeF(kCanvasWidth, kCanvasHeight));
    const double scale = place.scale;
    const QRectF target(place.origin, QSizeF(kCanvasWidth * scale, kCanvasHeight * scale));
    // The target is in the painter's own coordinates, so the scene must be rendered before the
    // translation and scaling below, which serve the heading texts alone.
    scene_->render(&painter, target, scene_->sceneRect());
    painter.translate(target.topLeft());
    painter.scale(scale, scale);
    painter.setFont(CanvasFont(24, true));
    painter.setPen(Qt::black);
    // Both places are filled by one call of arg, so a percent sign with a digit in the job name is
    // not taken for a place to fill.
    painter.drawText(QRectF(20, 6, kCanvasWidth - 40, 30), Qt::AlignLeft | Qt::AlignVCenter,
                     QStringLiteral("Spacing results%1%2").arg(data_.title.trimmed().isEmpty() ? QString() : QStringLiteral(": "),
                                                               data_.title.trimmed()));
    painter.setFont(CanvasFont(16));
    painter.drawText(QRectF(20, 34, kCanvasWidth - 40, 24), Qt::AlignLeft | Qt::AlignVCenter,
                     data_.note.isEmpty()
                         ? QStringLiteral("Category %1. Dashed red: the category's limit; green squares: spacings "
                                          "that comply with every limit.")
                               .arg(data_.category)
                         : data_.note);
    painter.restore();
}

Picture ResultsChartPicture(const SpacingChartData& data)
{
    Picture picture;
    picture.name = QStringLiteral("Spacing results chart");
    picture.aspect = kResultsChartAspect;
    // One chart for every painting of the picture, kept with it.
    auto chart = std::make_shared<ResultsChart>(data);
    picture.paint = [chart](QPainter& painter, const QRectF& area) { chart->Paint(painter, area); };
    return picture;
}

} // namespace lumivia
