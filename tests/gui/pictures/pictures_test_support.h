#pragma once
// Helpers of the picture tests: rendering a picture into an image and finding the pixels
// of one colour in it.
#include "picture_file.h"

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QPointF>

#include <cmath>
#include <functional>
#include <optional>

namespace lumivia::test {

inline QImage Render(const PicturePaint& paint, QSize size)
{
    QImage image(size, QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    paint(painter, QRectF(QPointF(0, 0), QSizeF(size)));
    painter.end();
    return image;
}

inline bool Near(QColor a, QColor b, int tolerance)
{
    return std::abs(a.red() - b.red()) <= tolerance && std::abs(a.green() - b.green()) <= tolerance &&
           std::abs(a.blue() - b.blue()) <= tolerance;
}

// The pixel of `colour` farthest from `centre` among those within `maxDistance`.
inline std::optional<QPointF> FarthestPixel(const QImage& image, QColor colour, QPointF centre, double maxDistance,
                                            int tolerance = 40)
{
    std::optional<QPointF> best;
    double bestDistance = -1;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QPointF p(x + 0.5, y + 0.5);
            const double d = std::hypot(p.x() - centre.x(), p.y() - centre.y());
            if (d > maxDistance || d <= bestDistance)
                continue;
            if (Near(image.pixelColor(x, y), colour, tolerance)) {
                bestDistance = d;
                best = p;
            }
        }
    return best;
}

} // namespace lumivia::test
