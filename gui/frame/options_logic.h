#pragma once
// The rules of the Options form: what its boxes show, the checks of Save in their order,
// and what Save and Cancel store.
#include "app_state.h"
#include "platform/desktop.h"

namespace lumivia {

struct OptionsInput {
    QString company;     // TxtCompany
    QString margin;      // TxtLeftMargin
    QString fontName;    // TxtFontName
    QString fontSize;    // TxtFontSize
    QString burningHours;  // TxtBurningHours: the hours a year the lights burn, for energy
    int country = -1;    // index of the selected country option; -1 none
};

enum class OptionsField { None, Company, Margin, FontName, FontSize, BurningHours, Country };

// The boxes as the form fills them on load.
OptionsInput OptionsFromState(const ShellState& shell);

// A text box's content after the user leaves it: one blank and the trimmed text.
QString OptionsBoxOnLeave(const QString& text);

// Save: runs the checks in order, showing the first failure's message, and stores the
// settings and writes their three files when they pass. Returns the field to put the
// focus in, or None when the form may close.
OptionsField SaveOptions(const OptionsInput& input, ShellState& shell, const Desktop& desktop);

// Cancel: true when the form may close (a company name is present); otherwise beeps and
// shows the blank-company message.
bool CancelOptions(const OptionsInput& input, MessageService& messages);

} // namespace lumivia
