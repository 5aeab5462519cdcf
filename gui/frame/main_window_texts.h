#pragma once
// The texts the main window builds itself: the banner, the About box, the Light Technical
// Parameter table and the view of a kept engine report.
#include "app_state.h"
#include "luminaire_texts.h"

#include <QStringList>

namespace lumivia {

QString BannerText(const ShellState& shell);

// The About box text (its supplier lines are this build's own).
// Help > About: the program as it runs here (its file name, no ".exe"), the version the
// reports carry, and this build's own version and date.
QString AboutText(const ShellState& shell, const QString& programName);

// "Lumivia 1.0.0, built 2026-12-18": this build.
QString BuildLine();

// The 42 lines of the Light Technical Parameter table, between header and footer.
QStringList LtpTableLines(const ShellState& shell);

// A kept engine report prepared for the viewer: a leading and a closing " ", blank lines
// dropped, the engine's new-page mark "1" in the first column blanked. Returns false and
// writes nothing when the source cannot be read or is empty.
bool CopyVeloutForView(const QString& sourcePath, const QString& reportPath);

} // namespace lumivia
