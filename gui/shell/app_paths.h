#pragma once
// The application folder's paths and the company name: what every program built on the
// application folder (the desktop program and the command-line front ends) sets up first.
#include "app_state.h"
#include "platform/clock.h"

namespace lumivia {

// Builds AppPath from the executable's folder: one trailing separator, and the network
// share prefix (when set and found) replaced by "Y:".
QString MakeAppPath(const QString& executableFolder, const QString& networkSharePrefix);

// Fills the path globals and FileNames from AppPath (the engine, preferring the older one
// when present, with LegacyEngine); the two scratch names come from the clock.
void SetApplicationPaths(ShellState& shell, Clock& clock);

// The company name stored in the settings file (record 1, a single field), else empty.
QString ReadCompanyName(const QString& settingsPath);

} // namespace lumivia
