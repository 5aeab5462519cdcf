// The results chart: each panel's limit line at the category's value, drawn where the
// panel's axes put that value, the compliant spacings marked, one series per pass.
#include "charts/results_chart.h"
#include "pictures_test_support.h"

#include <QChart>
#include <QLineSeries>
#include <QScatterSeries>

#include <gtest/gtest.h>

namespace lumivia {
namespace {

SpacingChartData TwoPasses()
{
    SpacingChartData data;
    data.title = QStringLiteral("MAIN ROAD");
    data.category = QStringLiteral("V3");
    data.lavLimit = 0.75;
    data.uoLimit = 0.33;
    data.ulLimit = 0.5;
    data.tiLimit = 20.0;
    SpacingChartSeries normal{QStringLiteral("Normal"), {}};
    SpacingChartSeries oncoming{QStringLiteral("Oncoming"), {}};
    for (int k = 0; k < 5; ++k) {
        const double s = 30.0 + 5.0 * k;
        normal.points.push_back({s, true, 1.2 - 0.15 * k, 0.5 - 0.04 * k, 0.7 - 0.06 * k, 8.0 + k, k < 3});
        oncoming.points.push_back({s, k != 4, 1.1 - 0.15 * k, 0.45 - 0.04 * k, 0.65 - 0.06 * k, 9.0 + k, k < 2});
    }
    data.series = {normal, oncoming};
    return data;
}

QAbstractSeries* Named(QChart* chart, const QString& name)
{
    for (QAbstractSeries* series : chart->series())
        if (series->name() == name)
            return series;
    return nullptr;
}

TEST(ResultsChart, LimitLinesStandAtTheCategoryValues)
{
    const SpacingChartData data = TwoPasses();
    ResultsChart chart(data);
    const struct {
        ChartQuantity quantity;
        double limit;
    } panels[] = {{ChartQuantity::Lav, 0.75}, {ChartQuantity::Uo, 0.33}, {ChartQuantity::Ul, 0.5}, {ChartQuantity::TI, 20.0}};

    const QSize size(1400, 1000);  // the chart's own canvas: scene units are pixels
    const QImage image = test::Render([&](QPainter& p, const QRectF& a) { chart.Paint(p, a); }, size);
    for (const auto& panel : panels) {
        QChart* c = chart.chart(panel.quantity);
        ASSERT_NE(c, nullptr);
        auto* limit = qobject_cast<QLineSeries*>(Named(c, kLimitSeriesName));
        ASSERT_NE(limit, nullptr);
        ASSERT_EQ(limit->count(), 2);
        EXPECT_DOUBLE_EQ(limit->at(0).y(), panel.limit);
        EXPECT_DOUBLE_EQ(limit->at(1).y(), panel.limit);
        EXPECT_DOUBLE_EQ(limit->at(0).x(), 30.0);
        EXPECT_DOUBLE_EQ(limit->at(1).x(), 50.0);
        // In the picture: the limit's red runs along the row the axes give its value.
        const QPointF left = c->mapToPosition(QPointF(32.0, panel.limit), limit) + c->pos();
        const QPointF right = c->mapToPosition(QPointF(48.0, panel.limit), limit) + c->pos();
        EXPECT_NEAR(left.y(), right.y(), 0.01);
        int red = 0;
        for (int x = qRound(left.x()); x <= qRound(right.x()); ++x)
            for (int dy = -1; dy <= 1; ++dy)
                if (test::Near(image.pixelColor(x, qRound(left.y()) + dy), QColor(200, 0, 0), 60)) {
                    ++red;
                    break;
                }
        // A dashed line: more than a third of its run is red.
        EXPECT_GT(red, (right.x() - left.x()) / 3) << static_cast<int>(panel.quantity);
    }
}

TEST(ResultsChart, OneSeriesPerPassAndTheCompliantSpacingsMarked)
{
    ResultsChart chart(TwoPasses());
    QChart* lav = chart.chart(ChartQuantity::Lav);
    auto* normal = qobject_cast<QLineSeries*>(Named(lav, QStringLiteral("Normal")));
    auto* oncoming = qobject_cast<QLineSeries*>(Named(lav, QStringLiteral("Oncoming")));
    ASSERT_TRUE(normal && oncoming);
    EXPECT_EQ(normal->count(), 5);
    EXPECT_EQ(oncoming->count(), 4);  // the spacing without results is left out
    EXPECT_DOUBLE_EQ(normal->at(2).y(), 0.9);
    auto* marks = qobject_cast<QScatterSeries*>(Named(chart.chart(ChartQuantity::TI), kCompliantSeriesName));
    ASSERT_NE(marks, nullptr);
    // Normal 30, 35, 40 and oncoming 30, 35, each at its own value.
    const QList<QPointF> expected{{30, 8}, {35, 9}, {40, 10}, {30, 9}, {35, 10}};
    EXPECT_EQ(marks->points(), expected);
}

} // namespace
} // namespace lumivia
