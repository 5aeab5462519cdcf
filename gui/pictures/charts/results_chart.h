#pragma once
// The results chart of a spacing run: average luminance, overall and longitudinal
// uniformity and threshold increment against the spacing, one panel each with the
// category's limit drawn across it and the compliant spacings marked, one series per pass
// (and per luminaire in multi-file mode). Drawn by Qt Charts onto any painter.
#include "picture_file.h"

#include <QString>

#include <array>
#include <memory>
#include <vector>

class QPainter;
class QGraphicsScene;
class QChart;

namespace lumivia {

struct SpacingChartPoint {
    double spacing = 0.0;
    bool hasResults = true;  // false: the engine gave no results at this spacing
    double lav = 0.0;
    double uo = 0.0;
    double ul = 0.0;
    double ti = 0.0;
    bool compliant = false;
};

struct SpacingChartSeries {
    QString name;  // "Normal", "Oncoming", "Lum3.cie Normal", "NZN4 lane 1 Normal"
    std::vector<SpacingChartPoint> points;
};

struct SpacingChartData {
    QString title;     // the job name
    QString category;  // "V3"
    double lavLimit = 0.0;  // minimum
    double uoLimit = 0.0;   // minimum
    double ulLimit = 0.0;   // minimum
    double tiLimit = 0.0;   // maximum
    std::vector<SpacingChartSeries> series;
    // Charts of other figures in the four panels (an EN 13201 road of a C or P class): each
    // panel's own title in place of the luminance one, and no limit drawn in a panel
    // whose `limited` is false. Empty titles keep the panels' own.
    std::array<QString, 4> titles;
    std::array<bool, 4> limited{true, true, true, true};
    QString note;  // the line under the title; empty: the category's
};

enum class ChartQuantity { Lav = 0, Uo = 1, Ul = 2, TI = 3 };

// The series of a panel that draws the limit, and the one that marks compliant spacings.
inline const QString kLimitSeriesName = QStringLiteral("Limit");
inline const QString kCompliantSeriesName = QStringLiteral("Compliant spacing");

class ResultsChart {
public:
    explicit ResultsChart(const SpacingChartData& data);
    ~ResultsChart();
    ResultsChart(const ResultsChart&) = delete;
    ResultsChart& operator=(const ResultsChart&) = delete;

    QChart* chart(ChartQuantity quantity) const { return charts_[static_cast<std::size_t>(quantity)]; }
    void Paint(QPainter& painter, const QRectF& area);

private:
    SpacingChartData data_;
    std::unique_ptr<QGraphicsScene> scene_;
    std::array<QChart*, 4> charts_{};
};

inline constexpr double kResultsChartAspect = 1.4;

Picture ResultsChartPicture(const SpacingChartData& data);

} // namespace lumivia
