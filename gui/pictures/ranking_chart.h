#pragma once
// The ranking chart of a largest-compliant-spacing search over several luminaires: one
// horizontal bar per luminaire in the ranking's order, its length the installed power per
// kilometre (W/km) or the poles per kilometre at the luminaire's largest compliant spacing,
// that spacing written on the bar, the least in green. Painted onto any painter by the same
// code (screen, PNG, SVG, PDF, printer).
#include "picture_file.h"

#include <QString>

#include <optional>
#include <vector>

class QPainter;

namespace lumivia {

enum class RankingQuantity { PolesPerKm, WattsPerKm };

struct RankingBar {
    QString name;                    // the luminaire as the ranking names it
    std::optional<double> spacing;   // metres; none when nothing complies
    std::optional<double> value;     // the bar's length; none when it cannot be drawn
    QString note;                    // said instead of a bar: "nothing complies", "power not known"
};

struct RankingChartData {
    QString title;     // the job name
    QString category;  // "V3"
    RankingQuantity quantity = RankingQuantity::PolesPerKm;
    std::vector<RankingBar> bars;  // best first
};

// "W/km" or "poles/km".
QString RankingUnit(RankingQuantity quantity);
// The bar's value as written after it: "1254.7 W/km", "21.55 poles/km".
QString RankingValueText(RankingQuantity quantity, double value);

void PaintRankingChart(const RankingChartData& data, QPainter& painter, const QRectF& area);

// Wide and low for a few luminaires, taller for many: width to height.
double RankingChartAspect(const RankingChartData& data);

Picture RankingChartPicture(const RankingChartData& data);

} // namespace lumivia
