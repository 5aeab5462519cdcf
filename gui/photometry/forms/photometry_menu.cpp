#include "forms/photometry_menu.h"

#include "forms/frm_display_rtable.h"
#include "forms/frm_import_photometry.h"
#include "itable_report.h"

namespace lumivia {

void AddPhotometryForms(PhotometrySlots& children, const Desktop& desktop, AppState& state,
                        std::function<QWidget*()> mainWindow, std::function<void(QDialog&)> runImport)
{
    children.ShowITable = [&desktop, &state](QChar mode) { desktop.messages->Show(ShowITable(desktop, state, mode)); };
    children.DisplayRtable = [&desktop, &state, mainWindow] {
        OpenDisplayRtable(desktop, state, mainWindow ? mainWindow() : nullptr);
    };
    children.ImportPhotometry = [&desktop, &state, mainWindow, runImport](bool offerOpen) {
        return ImportPhotometryFromUser(desktop, state, mainWindow ? mainWindow() : nullptr, offerOpen, runImport);
    };
}

} // namespace lumivia
