#include "common_helpers.h"

namespace lumivia {

bool HasComma(const QString& text)
{
    return text.contains(QLatin1Char(','));
}

Notice CommaNotice()
{
    return {.title = kApplicationTitle, .icon = MessageIcon::Critical, .text = kCommaMessage};
}

int FullYear(int year)
{
    if (year < 80)
        return year + 2000;
    if (year < 100)
        return year + 1900;
    if (year < 1980)
        return year + 100;
    return year;
}

void NormalizeAngle(float& angle)
{
    if (!std::isfinite(angle))
        return;  // a loop on infinity would never end
    // Beyond float's resolution subtracting 360 changes nothing; reduce such values first.
    if (std::fabs(angle) > 1.0e6f)
        angle = std::fmod(angle, 360.0f);
    while (angle >= 360.0f)
        angle -= 360.0f;
    while (angle < 0.0f)
        angle += 360.0f;
    // Adding 360 to a tiny negative angle can round to exactly 360 in single precision.
    if (angle >= 360.0f)
        angle = 0.0f;
}

void Delay(Clock& clock, float seconds)
{
    const double start = clock.SecondsSinceMidnight();
    while (ElapsedSeconds(start, clock.SecondsSinceMidnight()) < seconds) {
    }
}

} // namespace lumivia
