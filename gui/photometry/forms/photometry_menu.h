#pragma once
// The main window's entry points into the photometric data: View > I-Table with Angles,
// I-Table as in File/Library and R-Table, and File > Import Photometry (IES/LDT)....
#include "app_state.h"
#include "forms/child_forms.h"
#include "platform/desktop.h"

#include <functional>

class QDialog;
class QWidget;

namespace lumivia {

// Fills the I-table, R-table and photometry import slots of the main window's child
// forms. `desktop` and `state` must outlive the slots; `mainWindow` gives the window the
// dialogs are placed against (it may return null); `runImport` runs the import form
// (empty: modally).
void AddPhotometryForms(ChildForms& children, const Desktop& desktop, AppState& state,
                        std::function<QWidget*()> mainWindow, std::function<void(QDialog&)> runImport = {});

} // namespace lumivia
