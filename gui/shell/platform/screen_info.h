#pragma once
// Desktop work area and twips conversion.
#include <QList>
#include <QRect>

namespace lumivia {

class ScreenInfo {
public:
    virtual ~ScreenInfo() = default;
    // Usable area of the primary screen in pixels (without task bars).
    virtual QRect WorkArea() = 0;
    // Usable areas of every screen now connected, the primary one first.
    virtual QList<QRect> ScreenAreas() = 0;
    // Logical dots per inch; 1440 twips make one inch.
    virtual double LogicalDpiX() = 0;
    virtual double LogicalDpiY() = 0;

    int TwipsToPixelsX(int twips) { return qRound(twips * LogicalDpiX() / 1440.0); }
    int TwipsToPixelsY(int twips) { return qRound(twips * LogicalDpiY() / 1440.0); }
    int PixelsToTwipsX(int pixels) { return qRound(pixels * 1440.0 / LogicalDpiX()); }
    int PixelsToTwipsY(int pixels) { return qRound(pixels * 1440.0 / LogicalDpiY()); }
};

// Where a window of the given frame (pixels) may stand so that it can be seen: where it
// is, when enough of its title bar lies on a screen to grab it; otherwise on the screen
// nearest to it, pulled in just far enough to lie wholly on it (its top-left corner on
// the screen when the window is larger than the screen).
QPoint KeepOnScreen(const QRect& frame, const QList<QRect>& screens);

} // namespace lumivia
