#pragma once
// The texts the main window builds itself: the banner, the luminaire panel, the About box,
// the Light Technical Parameter table and the view of a kept engine report.
#include "app_state.h"

#include <QStringList>

namespace lumivia {

QString BannerText(const ShellState& shell);

// Light source names by index: 0 "MV" ... 7 "Other"; empty for any other index.
QString LightSourceName(int index);

// A single as the program prints it with its sign place: " 27", " 27.5", " .5", "-3".
QString SignedSingleText(float value);

struct LuminairePanelTexts {
    QString iTable;
    QString flux;
    QString description;
    QString lampType;
    QString storesCode;
    QString uwlr;
    QString lightSource;
};

LuminairePanelTexts PanelTexts(const AppState& state);

// The About box text (its supplier lines are this build's own).
QString AboutText(const ShellState& shell);

// The 42 lines of the Light Technical Parameter table, between header and footer.
QStringList LtpTableLines(const ShellState& shell);

// A kept engine report prepared for the viewer: a leading and a closing " ", blank lines
// dropped, the engine's new-page mark "1" in the first column blanked. Returns false and
// writes nothing when the source cannot be read or is empty.
bool CopyVeloutForView(const QString& sourcePath, const QString& reportPath);

} // namespace lumivia
