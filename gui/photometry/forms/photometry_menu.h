#pragma once
// The main window's entry points into the photometric data views: View > I-Table with
// Angles, I-Table as in File/Library, and R-Table.
#include "app_state.h"
#include "forms/child_forms.h"
#include "platform/desktop.h"

#include <functional>

class QWidget;

namespace lumivia {

// Fills the I-table and R-table slots of the main window's child forms. `desktop` and
// `state` must outlive the slots; `mainWindow` gives the window the R-table dialog is
// placed against (it may return null).
void AddPhotometryForms(ChildForms& children, const Desktop& desktop, AppState& state,
                        std::function<QWidget*()> mainWindow);

} // namespace lumivia
