#pragma once
// The main window's pictures. A picture file of that name in the application folder is
// used when present; otherwise the built-in drawing (SVG sources compiled into the program).
#include <QPixmap>
#include <QSize>
#include <QString>

namespace lumivia {

// The flag file of a country in the application folder: "FlagAUS.gif" (0) or "FlagNZ.gif" (1)
// when present, else the PNG of the same stem that this build stages.
QString FlagFile(const QString& appPath, int countryMode);

// The country flag captioned with its mode, from its flag file when that can be read.
QPixmap FlagPicture(const QString& appPath, int countryMode, int width, int height);

// The built-in captioned flag, whatever the application folder holds.
QPixmap BuiltInFlagPicture(int countryMode, int width, int height);

// A small uncaptioned flag for the Options form.
QPixmap SmallFlagPicture(int countryMode, int width, int height);

// The picture beside the luminaire panel ("Lumivia-gray.bmp").
QPixmap MainPicture(const QString& appPath, QSize size);

} // namespace lumivia
