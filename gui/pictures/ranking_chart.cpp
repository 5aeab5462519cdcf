/*
 * Draws a ranking as horizontal bars on a virtual canvas 1400 units wide, which is then fitted
 * into the rectangle the painter is given. The canvas grows in height with the number of bars, and
 * the aspect handed to the Picture comes from that same height, so the two agree. Painting goes
 * over the bars twice: first to find the largest value, which sets the scale, and the least, which
 * gets the green, then to draw the rows. A bar without a usable value keeps its row and shows its
 * note instead.
 */
#include "ranking_chart.h"

#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace lumivia {

namespace {

constexpr double kCanvasWidth = 1400.0;
constexpr double kHeadHeight = 96.0;
constexpr double kBarPitch = 44.0;
constexpr double kBarHeight = 30.0;
constexpr double kFootHeight = 24.0;
constexpr double kNameLeft = 20.0;
constexpr double kNameWidth = 430.0;
constexpr double kBarLeft = kNameLeft + kNameWidth + 10.0;
constexpr double kValueWidth = 190.0;  // room after the longest bar for its value
// Bars run from 460 to 1190, so the largest value is 730 units long.
constexpr double kBarRight = kCanvasWidth - 20.0 - kValueWidth;

const QColor kBarColour(0, 84, 196);
const QColor kBestColour(0, 150, 60);

// Five bars give 96 + 5 * 44 + 24 = 340 units. An empty ranking counts as one row, which leaves
// room for the line that says so.
double CanvasHeight(const RankingChartData& data)
{
    return kHeadHeight + kBarPitch * static_cast<double>(std::max<std::size_t>(1, data.bars.size())) + kFootHeight;
}

QString QuantityCaption(RankingQuantity quantity)
{
    return quantity == RankingQuantity::WattsPerKm
               ? QStringLiteral("installed power per km of road (W/km)")
               : QStringLiteral("poles per km of road");
}

} // namespace

QString RankingUnit(RankingQuantity quantity)
{
    return quantity == RankingQuantity::WattsPerKm ? QStringLiteral("W/km") : QStringLiteral("poles/km");
}

QString RankingValueText(RankingQuantity quantity, double value)
{
    return QString::number(value, 'f', quantity == RankingQuantity::WattsPerKm ? 1 : 2) + u' ' + RankingUnit(quantity);
}

double RankingChartAspect(const RankingChartData& data)
{
    return kCanvasWidth / CanvasHeight(data);
}

void PaintRankingChart(const RankingChartData& data, QPainter& painter, const QRectF& area)
{
    const double height = CanvasHeight(data);
    painter.save();
    // Filled before the canvas transform, so that parts of the area the canvas does not cover turn
    // white too.
    painter.fillRect(area, Qt::white);
    const CanvasPlace place = PlaceCanvas(area, QSizeF(kCanvasWidth, height));
    painter.translate(place.origin);
    painter.scale(place.scale, place.scale);
    painter.setRenderHint(QPainter::Antialiasing);

    painter.setPen(Qt::black);
    painter.setFont(CanvasFont(24, true));
    const QString title = data.title.trimmed();
    painter.drawText(QRectF(kNameLeft, 6, kCanvasWidth - 40, 30), Qt::AlignLeft | Qt::AlignVCenter,
                     QStringLiteral("Ranking") + (title.isEmpty() ? QString() : QStringLiteral(": ") + title));
    painter.setFont(CanvasFont(16));
    // Both texts go in with one arg call, so a marker such as %2 within the category is not
    // replaced in turn.
    painter.drawText(QRectF(kNameLeft, 36, kCanvasWidth - 40, 24), Qt::AlignLeft | Qt::AlignVCenter,
                     QStringLiteral("Category %1. Bars: %2 at each luminaire's largest compliant spacing, "
                                    "written on the bar; in the ranking's order, the least in green.")
                         .arg(data.category, QuantityCaption(data.quantity)));

    double most = 0.0;
    double least = 0.0;
    // Without this flag the starting 0.0 would stay the least of positive values and no bar would
    // match it.
    bool anyValue = false;
    for (const RankingBar& bar : data.bars)
        if (bar.value && std::isfinite(*bar.value)) {
            most = std::max(most, *bar.value);
            least = anyValue ? std::min(least, *bar.value) : *bar.value;
            anyValue = true;
        }
    // If the largest value is 1000, the scale is 0.73 and a value of 500 gets 365 units. Zero
    // means there is no scale to draw to, and every row falls back to its note.
    const double perUnit = most > 0.0 ? (kBarRight - kBarLeft) / most : 0.0;

    const QFont nameFont = CanvasFont(17);
    const QFont barFont = CanvasFont(16, true);
    const QFont noteFont = CanvasFont(16);
    double top = kHeadHeight;
    bool greenGiven = false;  // one bar in green even when several share the least value
    for (const RankingBar& bar : data.bars) {
        const QRectF row(kNameLeft, top, kCanvasWidth - 2 * kNameLeft, kBarHeight);
        painter.setFont(nameFont);
        painter.setPen(Qt::black);
        const QString name = QFontMetricsF(nameFont).elidedText(bar.name, Qt::ElideMiddle, kNameWidth);
        painter.drawText(QRectF(kNameLeft, top, kNameWidth, kBarHeight), Qt::AlignRight | Qt::AlignVCenter, name);

        if (bar.value && std::isfinite(*bar.value) && perUnit > 0.0) {
            // At least 2 units, so that a very small value still shows.
            const double length = std::max(2.0, *bar.value * perUnit);
            const QRectF rect(kBarLeft, top, length, kBarHeight);
            // Exact comparison works because least is a copy of one of these values.
            const bool green = !greenGiven && *bar.value == least;
            greenGiven = greenGiven || green;
            painter.fillRect(rect, green ? kBestColour : kBarColour);
            const QString spacing = bar.spacing ? QString::number(*bar.spacing, 'f', 1) + QStringLiteral(" m") : QString();
            painter.setFont(barFont);
            // The 16 allows for 8 units of padding on either side within the bar.
            const double spacingWidth = QFontMetricsF(barFont).horizontalAdvance(spacing) + 16.0;
            double valueLeft = rect.right() + 8.0;
            if (spacingWidth <= length) {
                painter.setPen(Qt::white);
                painter.drawText(rect.adjusted(8, 0, -8, 0), Qt::AlignLeft | Qt::AlignVCenter, spacing);
            } else if (!spacing.isEmpty()) {
                // A bar too short for its spacing has it written after it.
                painter.setPen(Qt::black);
                painter.drawText(QRectF(valueLeft, top, spacingWidth, kBarHeight), Qt::AlignLeft | Qt::AlignVCenter,
                                 spacing);
                valueLeft += spacingWidth;
            }
            painter.setPen(Qt::black);
            painter.setFont(noteFont);
            painter.drawText(QRectF(valueLeft, top, kCanvasWidth - valueLeft, kBarHeight),
                             Qt::AlignLeft | Qt::AlignVCenter, RankingValueText(data.quantity, *bar.value));
        } else {
            painter.setPen(QColor(110, 110, 110));
            painter.setFont(noteFont);
            // A spacing can be known where the value is not, as when the luminaire's power is
            // missing, so it is added to the note.
            QString note = bar.note;
            if (bar.spacing)
                note += QStringLiteral(" (largest compliant spacing ") + QString::number(*bar.spacing, 'f', 1) +
                        QStringLiteral(" m)");
            painter.drawText(QRectF(kBarLeft + 10, top, kCanvasWidth - kBarLeft - 30, kBarHeight),
                             Qt::AlignLeft | Qt::AlignVCenter, note);
        }
        // Rows with a note advance as well, which keeps the rows in step with the height from
        // CanvasHeight.
        top += kBarPitch;
    }
    if (data.bars.empty()) {
        painter.setPen(QColor(110, 110, 110));
        painter.setFont(noteFont);
        painter.drawText(QRectF(kBarLeft, top, kCanvasWidth - kBarLeft - 20, kBarHeight),
                         Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("No luminaires ranked."));
    }
    // The base line comes last, over the bars' left edges, from 6 units above the first row to the
    // start of the foot.
    painter.setPen(QColor(160, 160, 160));
    painter.drawLine(QPointF(kBarLeft, kHeadHeight - 6), QPointF(kBarLeft, height - kFootHeight));
    painter.restore();
}

Picture RankingChartPicture(const RankingChartData& data)
{
    Picture picture;
    picture.name = QStringLiteral("Ranking chart");
    picture.aspect = RankingChartAspect(data);
    // The data is captured by value, so the picture can still be painted after the caller's object
    // is gone.
    picture.paint = [data](QPainter& painter, const QRectF& area) { PaintRankingChart(data, painter, area); };
    return picture;
}

} // namespace lumivia
