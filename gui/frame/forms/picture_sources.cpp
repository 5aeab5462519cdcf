/*
 * Supplies the window pictures at a requested size, either from a file in the application folder
 * or from SVG drawings compiled into the program. The folder variants work out a path and a
 * matching resource and hand both to one helper, which falls back to the drawing; the built-in
 * variants render the drawing directly. Country mode 1 selects New Zealand and any other value
 * Australia. The application path is joined to file names as it stands, so it must end with a
 * separator.
 */
#include "forms/picture_sources.h"

#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>

// The pictures are compiled into this static library; register them before first use.
static void InitShellPictures()
{
    static const bool done = [] {
        Q_INIT_RESOURCE(frame_pictures);
        return true;
    }();
    (void)done;
}

namespace lumivia {

namespace {

QPixmap RenderSvg(const QString& resource, int width, int height)
{
    InitShellPictures();
    // A size below 1 is raised to 1, because a null image cannot be painted on.
    QImage image(qMax(1, width), qMax(1, height), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QSvgRenderer renderer(resource);
    QPainter painter(&image);
    renderer.render(&painter);
    // Painting must end before the image is converted.
    painter.end();
    return QPixmap::fromImage(image);
}

QPixmap FromFolderOr(const QString& path, const QString& resource, int width, int height)
{
    if (QFileInfo(path).isFile()) {
        QPixmap picture(path);
        // A file that exists but cannot be decoded falls through to the drawing. A readable one is
        // stretched to the exact size, without keeping its proportions.
        if (!picture.isNull())
            return picture.scaled(width, height, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    }
    return RenderSvg(resource, width, height);
}

} // namespace

QString FlagFile(const QString& appPath, int countryMode)
{
    const QString stem = appPath + (countryMode == 1 ? QStringLiteral("FlagNZ") : QStringLiteral("FlagAUS"));
    // A GIF left by an older installation still counts; this build ships PNG (Qt writes no GIF).
    const QString gif = stem + QStringLiteral(".gif");
    // The GIF wins when both files exist. The PNG path is returned without a check, so callers
    // must cope with a missing file.
    return QFileInfo(gif).isFile() ? gif : stem + QStringLiteral(".png");
}

QPixmap FlagPicture(const QString& appPath, int countryMode, int width, int height)
{
    return FromFolderOr(FlagFile(appPath, countryMode),
                        countryMode == 1 ? QStringLiteral(":/frame/pictures/flag_nz.svg")
                                         : QStringLiteral(":/frame/pictures/flag_aus.svg"),
                        width, height);
}

QPixmap BuiltInFlagPicture(int countryMode, int width, int height)
{
    return RenderSvg(countryMode == 1 ? QStringLiteral(":/frame/pictures/flag_nz.svg")
                                      : QStringLiteral(":/frame/pictures/flag_aus.svg"),
                     width, height);
}

QPixmap SmallFlagPicture(int countryMode, int width, int height)
{
    return RenderSvg(countryMode == 1 ? QStringLiteral(":/frame/pictures/flag_nz_small.svg")
                                      : QStringLiteral(":/frame/pictures/flag_aus_small.svg"),
                     width, height);
}

QPixmap MainPicture(const QString& appPath, QSize size)
{
    return FromFolderOr(appPath + QStringLiteral("Lumivia-gray.bmp"),
                        QStringLiteral(":/frame/pictures/street_light.svg"), size.width(),
                        size.height());
}

} // namespace lumivia
