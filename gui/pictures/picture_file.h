#pragma once
// A picture and its files: PNG, SVG or PDF, by the file name's extension, drawn by the
// picture's own paint function so that every file shows what the screen shows.
#include "platform/desktop.h"

#include <QFont>
#include <QPointF>
#include <QRectF>
#include <QSize>
#include <QString>

namespace lumivia {

struct Picture {
    QString name;         // the preset file name without extension ("Polar curves")
    PicturePaint paint;
    double aspect = 1.5;  // width to height
};

// The picture named after what it shows: owner "Lum3" makes "Polar curves" into
// "Lum3 - polar curves" (see DefaultFileName); an empty owner leaves the name alone.
Picture NamedFor(Picture picture, const QString& owner);

enum class PictureFormat { Unknown, Png, Svg, Pdf };

// The format by the file's extension, letter case ignored.
PictureFormat PictureFormatOf(const QString& path);

// The pixel size of an image of the picture: 1600 pixels across.
QSize PictureImageSize(const Picture& picture);

// Writes the picture; empty when written, else the reason it was not.
QString SavePicture(const Picture& picture, const QString& path);

// The filter of the save dialog: PNG, SVG and PDF, and all files.
QString PictureFileFilter();

enum class PictureSaveResult { Saved, Cancelled, Failed };

// "Save Picture...": the save dialog, then the file in the format its extension names
// (".png" added to a name without one); a refused extension or a file that cannot be
// written comes with the message that says so.
Reported<PictureSaveResult> SavePictureFromUser(const Desktop& desktop, const Picture& picture);

// Pictures are laid out on a canvas of logical units, scaled into the area they are painted
// in, centred, keeping the canvas's shape: the canvas's place in the area.
struct CanvasPlace {
    QPointF origin;      // the canvas's top-left corner in the area's coordinates
    double scale = 1.0;  // area units per canvas unit
    QPointF ToArea(QPointF canvasPoint) const { return origin + scale * canvasPoint; }
};
CanvasPlace PlaceCanvas(const QRectF& area, QSizeF canvas);

// A sans-serif font of a size in canvas units (pixel size), so that it scales with the canvas.
QFont CanvasFont(double pixels, bool bold = false);

// The picture as a report's picture: printed after the report, shown by `show`.
ReportPicture AsReportPicture(const Picture& picture, const QString& caption,
                              std::function<void(QWidget*)> show);

} // namespace lumivia
