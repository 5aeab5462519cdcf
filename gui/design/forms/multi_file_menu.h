#pragma once
// The main window's entries into multi-file mode: the file chooser and the luminaire
// description file written once the description is confirmed.
#include "app_state.h"
#include "forms/child_forms.h"
#include "platform/desktop.h"

#include <functional>

class QWidget;

namespace lumivia {

// Fills the MultiFiles and WriteMultiFileDescription slots. `desktop` and `state` must
// outlive the slots; `mainWindow` gives the window the chooser is placed against.
void AddMultiFileForms(ChildForms& children, const Desktop& desktop, AppState& state,
                       std::function<QWidget*()> mainWindow);

} // namespace lumivia
