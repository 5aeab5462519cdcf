/*
 * Turns a picture's paint function into PNG, SVG or PDF bytes and puts them in a file, with or
 * without the save dialog, and supplies the canvas placement and font for drawing code. A save
 * picks the format from the extension, paints into a memory buffer through that format's writer,
 * and replaces the target only once the picture is complete. Failures travel up as text: an empty
 * string means success, and SavePictureFromUser turns anything else into a message.
 */
#include "picture_file.h"

#include "places.h"

#include "safe_write.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSvgGenerator>

namespace lumivia {

namespace {

constexpr int kImageWidth = 1600;

// Paints the picture into the device's whole area, which has the picture's shape.
bool PaintOn(QPaintDevice& device, const Picture& picture, const QRectF& area)
{
    // The painting has to be finished before the caller uses the device: an SVG gets its closing
    // part at the end, and an image should not be encoded while a painter is still active on it.
    // So end() is called here and its result handed back.
    QPainter painter;
    if (!painter.begin(&device))
        return false;
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    picture.paint(painter, area);
    return painter.end();
}

// Each format is drawn in memory and then replaces the file in one step: a disk that refuses
// the bytes leaves the old file (or none) rather than a cut-short picture.
QString WritePng(const Picture& picture, QIODevice& out)
{
    QImage image(PictureImageSize(picture), QImage::Format_ARGB32);
    // A new QImage starts with uninitialised pixels; the fill also puts white behind whatever the
    // picture leaves unpainted.
    image.fill(Qt::white);
    if (!PaintOn(image, picture, QRectF(QPointF(0, 0), QSizeF(image.size()))))
        return QStringLiteral("the picture could not be drawn");
    return image.save(&out, "PNG") ? QString() : QStringLiteral("the picture could not be drawn");
}

QString WriteSvg(const Picture& picture, QIODevice& out)
{
    const QSize size = PictureImageSize(picture);
    QSvgGenerator svg;
    svg.setOutputDevice(&out);
    svg.setSize(size);
    // With a view box equal to the size, one user unit is one pixel, and the picture is painted in
    // the same coordinates as for the PNG.
    svg.setViewBox(QRect(QPoint(0, 0), size));
    svg.setTitle(picture.name);
    svg.setDescription(QStringLiteral("Lumivia"));
    return PaintOn(svg, picture, QRectF(QPointF(0, 0), QSizeF(size))) ? QString()
                                                                      : QStringLiteral("the picture could not be drawn");
}

QString WritePdf(const Picture& picture, QIODevice& out)
{
    QPdfWriter pdf(&out);
    pdf.setTitle(picture.name);
    pdf.setCreator(QStringLiteral("Lumivia"));
    // Resolution, page size and orientation are set before the painter begins, because the first
    // page is laid out with them.
    pdf.setResolution(300);
    pdf.setPageSize(QPageSize(QPageSize::A4));
    pdf.setPageOrientation(picture.aspect >= 1.0 ? QPageLayout::Landscape : QPageLayout::Portrait);
    QPainter painter;
    if (!painter.begin(&pdf))
        return QStringLiteral("the picture could not be drawn");
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF page = painter.viewport();
    // Full page width is tried first, then full height if that is too tall. On a page of 3000 by
    // 2000 an aspect of 1.2 asks for a height of 2500, so the picture becomes 2400 by 2000. It is
    // centred across, here 300 from the left, but stays at the top.
    double width = page.width();
    double height = width / picture.aspect;
    if (height > page.height()) {
        height = page.height();
        width = height * picture.aspect;
    }
    picture.paint(painter, QRectF(page.x() + (page.width() - width) / 2, page.y(), width, height));
    return painter.end() ? QString() : QStringLiteral("the picture could not be drawn");
}

} // namespace

PictureFormat PictureFormatOf(const QString& path)
{
    // Only the part after the last dot counts, so "curves.v2.pdf" is a PDF; a name without a dot
    // ends as Unknown.
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == QLatin1String("png"))
        return PictureFormat::Png;
    if (suffix == QLatin1String("svg"))
        return PictureFormat::Svg;
    if (suffix == QLatin1String("pdf"))
        return PictureFormat::Pdf;
    return PictureFormat::Unknown;
}

QSize PictureImageSize(const Picture& picture)
{
    // An aspect of 0.1 or less, zero and negatives included, counts as square, which keeps the
    // division defined and the image below 16000 pixels high. An aspect of 1.5 gives 1600 by 1067.
    const double aspect = picture.aspect > 0.1 ? picture.aspect : 1.0;
    return QSize(kImageWidth, qMax(1, qRound(kImageWidth / aspect)));
}

QString SavePicture(const Picture& picture, const QString& path)
{
    if (!picture.paint)
        return QStringLiteral("there is no picture");
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QString problem;
    switch (PictureFormatOf(path)) {
    case PictureFormat::Png: problem = WritePng(picture, buffer); break;
    case PictureFormat::Svg: problem = WriteSvg(picture, buffer); break;
    case PictureFormat::Pdf: problem = WritePdf(picture, buffer); break;
    case PictureFormat::Unknown: return QStringLiteral("pictures are saved as .png, .svg or .pdf files");
    }
    // Up to this point only the buffer has been written, so a failed drawing leaves an existing
    // file as it was.
    if (!problem.isEmpty())
        return problem;
    buffer.close();
    if (!ReplaceFileContents(path, buffer.data()))
        return QStringLiteral("the file could not be written (is the disk full or the folder read-only?)");
    return QString();
}

Picture NamedFor(Picture picture, const QString& owner)
{
    if (!owner.trimmed().isEmpty())
        picture.name = DefaultFileName(owner, picture.name.toLower(), QString());
    return picture;
}

QString PictureFileFilter()
{
    return QStringLiteral("PNG Image (*.png)|*.png|SVG Drawing (*.svg)|*.svg|PDF Document (*.pdf)|*.pdf|"
                          "All Files (*.*)|*.*");
}

Reported<PictureSaveResult> SavePictureFromUser(const Desktop& desktop, const Picture& picture)
{
    const std::optional<QString> chosen = AskSaveName(*desktop.files, QStringLiteral("Save Picture"),
                                                       picture.name + QStringLiteral(".png"), PictureFileFilter(),
                                                       QStringLiteral(".png"), FileKind::Pictures);
    if (!chosen)
        return {PictureSaveResult::Cancelled, {}};
    const QString& path = *chosen;
    // A name of another format is refused by SavePicture with the formats it writes.
    const QString problem = SavePicture(picture, path);
    if (problem.isEmpty())
        return {PictureSaveResult::Saved, {}};
    return {PictureSaveResult::Failed,
            {{.title = kApplicationTitle,
              .icon = MessageIcon::Critical,
              .text = QStringLiteral("The picture could not be saved to %1: %2.")
                          .arg(QDir::toNativeSeparators(path), problem)}}};
}

CanvasPlace PlaceCanvas(const QRectF& area, QSizeF canvas)
{
    CanvasPlace place;
    // The smaller ratio lets the whole canvas fit, and the room left over is split evenly. A
    // canvas of 1000 by 750 in an area of 2000 by 900 gets the scale 1.2, not 2, and starts (2000
    // - 1200) / 2 = 400 from the left.
    place.scale = qMin(area.width() / canvas.width(), area.height() / canvas.height());
    place.origin = QPointF(area.x() + (area.width() - canvas.width() * place.scale) / 2,
                           area.y() + (area.height() - canvas.height() * place.scale) / 2);
    return place;
}

QFont CanvasFont(double pixels, bool bold)
{
    QFont font(QStringLiteral("Sans Serif"));
    font.setStyleHint(QFont::SansSerif);
    // Qt does not accept a pixel size of zero or less, hence the lower limit of 1.
    font.setPixelSize(qMax(1, qRound(pixels)));
    font.setBold(bold);
    return font;
}

ReportPicture AsReportPicture(const Picture& picture, const QString& caption, std::function<void(QWidget*)> show)
{
    ReportPicture report;
    report.caption = caption;
    report.paint = picture.paint;
    report.aspect = picture.aspect;
    report.show = std::move(show);
    return report;
}

} // namespace lumivia
