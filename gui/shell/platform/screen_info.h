#pragma once
// Desktop work area and twips conversion.
#include <QRect>

namespace lumivia {

class ScreenInfo {
public:
    virtual ~ScreenInfo() = default;
    // Usable area of the primary screen in pixels (without task bars).
    virtual QRect WorkArea() = 0;
    // Logical dots per inch; 1440 twips make one inch.
    virtual double LogicalDpiX() = 0;
    virtual double LogicalDpiY() = 0;

    int TwipsToPixelsX(int twips) { return qRound(twips * LogicalDpiX() / 1440.0); }
    int TwipsToPixelsY(int twips) { return qRound(twips * LogicalDpiY() / 1440.0); }
    int PixelsToTwipsX(int pixels) { return qRound(pixels * 1440.0 / LogicalDpiX()); }
    int PixelsToTwipsY(int pixels) { return qRound(pixels * 1440.0 / LogicalDpiY()); }
};

} // namespace lumivia
