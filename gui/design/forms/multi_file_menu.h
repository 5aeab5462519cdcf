#pragma once
// The main window's entries into multi-file mode: the file chooser and the luminaire
// description file written once the description is confirmed.
#include "app_state.h"
#include "platform/desktop.h"

#include <functional>

class QWidget;

namespace lumivia {

// The main window's slots of multi-file mode.
struct MultiFileSlots {
    // Multi-file chooser (sets OpenCancelled when cancelled).
    std::function<void()> MultiFiles;
    // Writes the multi-file luminaire description file.
    std::function<void()> WriteMultiFileDescription;
};

// Fills the MultiFiles and WriteMultiFileDescription slots. `desktop` and `state` must
// outlive the slots; `mainWindow` gives the window the chooser is placed against.
void AddMultiFileForms(MultiFileSlots& children, const Desktop& desktop, AppState& state,
                       std::function<QWidget*()> mainWindow);

} // namespace lumivia
