#pragma once
// The current luminaire as the main window's panel and the job forms show it.
#include "app_state.h"

namespace lumivia {

// Light source names by index: 0 "MV" ... 7 "Other"; empty for any other index.
QString LightSourceName(int index);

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

} // namespace lumivia
