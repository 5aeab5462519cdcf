#pragma once
// Small shared routines: the comma guard, year and angle normalisation, a busy wait.
#include "platform/clock.h"
#include "platform/messages.h"

#include <QString>

#include <cmath>

namespace lumivia {

inline const QString kCommaMessage = QStringLiteral(
    "A comma (',') is not allowed in the text field/s on the screen.  "
    "Please remove it and continue with the program.");

// True when the text holds a comma; such texts would break the comma-separated
// configuration records. CommaNotice is what the user is then told.
bool HasComma(const QString& text);
Notice CommaNotice();

// Four-digit year from a two-digit or wrongly windowed one.
int FullYear(int year);

// Brings an angle in degrees into [0, 360).
void NormalizeAngle(float& angle);

// Busy-waits on the clock for the given seconds, also across midnight; no events are
// processed meanwhile.
void Delay(Clock& clock, float seconds);

} // namespace lumivia
