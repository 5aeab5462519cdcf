#pragma once
// The main window's entry points into the luminaire library: File > Open I-Table (the
// selection and description), the opening of an imported I-table, the Luminaire Library
// items, View > Luminaires in Library and Tools > Manufacturer Names.
#include "app_state.h"
#include "forms/child_forms.h"
#include "forms/library_context.h"
#include "platform/desktop.h"

#include <functional>

class QWidget;

namespace lumivia {

// Fills the library's slots of the main window's child forms. `desktop` is copied;
// `state` must outlive the slots. `mainWindow` gives the window the dialogs are placed
// against (it may return null); `run` runs each dialog (empty: modally); `endProgram`
// ends the program after an import (empty: the event loop is quit).
void AddLibraryForms(ChildForms& children, const Desktop& desktop, AppState& state,
                     std::function<QWidget*()> mainWindow, DialogRunner run = {},
                     std::function<void()> endProgram = {});

} // namespace lumivia
