#pragma once
// The small settings files of the application folder: printed output and country. Missing
// or malformed files leave the defaults.
#include "app_state.h"

namespace lumivia {

// "Lumivia-Output.cfg": Margin=, FontName=, FontSize= lines (keys by their first six
// characters, any case), and BurningHours= (the annual burning hours of a ranking's energy
// figures, above 0 and up to 8784; written only when not kDefaultBurningHours); other lines
// are ignored. A missing file changes nothing.
void ReadOutputSettings(const QString& path, ShellState& shell);
bool WriteOutputSettings(const QString& path, const ShellState& shell);

// "Lumivia-Country.cfg": one number, 0 Australia or 1 New Zealand. Anything else, or no
// file, is Australia.
std::int16_t ReadCountryMode(const QString& path);
bool WriteCountryMode(const QString& path, std::int16_t countryMode);

} // namespace lumivia
