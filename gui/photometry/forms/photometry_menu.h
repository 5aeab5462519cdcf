#pragma once
// The main window's entry points into the photometric data: View > I-Table with Angles,
// I-Table as in File/Library and R-Table, and File > Import Photometry (IES/LDT)....
#include "app_state.h"
#include "forms/frm_import_photometry.h"
#include "platform/desktop.h"

#include <QChar>

#include <functional>
#include <optional>

class QDialog;
class QWidget;

namespace lumivia {

// The main window's slots that the photometric data fills.
struct PhotometrySlots {
    // I-table display: 'Y' with angles, 'N' as in the file or library.
    std::function<void(QChar mode)> ShowITable;
    std::function<void()> DisplayRtable;
    // File > Import Photometry (IES/LDT)...: converts a photometric file and saves the
    // I-table. With offerOpen it asks whether to open the table as the current luminaire
    // and returns it when the user says yes.
    std::function<std::optional<ImportedLuminaire>(bool offerOpen)> ImportPhotometry;
};

// Fills the I-table, R-table and photometry import slots of the main window's child
// forms. `desktop` and `state` must outlive the slots; `mainWindow` gives the window the
// dialogs are placed against (it may return null); `runImport` runs the import form
// (empty: modally).
void AddPhotometryForms(PhotometrySlots& children, const Desktop& desktop, AppState& state,
                        std::function<QWidget*()> mainWindow, std::function<void(QDialog&)> runImport = {});

} // namespace lumivia
