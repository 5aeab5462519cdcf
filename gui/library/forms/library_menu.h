#pragma once
// The main window's entry points into the luminaire library: File > Open I-Table (the
// selection and description), the opening of an imported I-table, the Luminaire Library
// items, View > Luminaires in Library and Tools > Manufacturer Names.
#include "app_state.h"
#include "forms/library_context.h"
#include "platform/desktop.h"

#include <functional>

class QWidget;

namespace lumivia {

// The main window's slots that the luminaire library fills.
struct LibrarySlots {
    // I-table selection (sets OpenCancelled when the user gives up).
    std::function<void()> GetFile;
    // Luminaire description (sets LumDescBack when left with Back).
    std::function<void()> LumDesc;
    std::function<void()> InsertLum;
    // Library list with the mode SelectLuminaire: 0 list, 2 delete, 3 change code number.
    std::function<void(int selectLuminaire)> ListLib;
    std::function<void(bool exportMode)> ImportExport;
    // File > Luminaire Library > Extract Luminaire...: a library luminaire written as an
    // I-table file where the user says.
    std::function<void()> ExtractLuminaire;
    std::function<void()> Manufact;
    // Opens an imported I-table as the current luminaire: the luminaire description with
    // the lamp flux filled in (sets OpenCancelled when the description is given up). While
    // empty, the import does not offer it.
    std::function<void(const QString& path, double lampFluxKlm, double inputPowerW)> OpenImportedLuminaire;
};

// Fills the library's slots of the main window's child forms. `desktop` is copied;
// `state` must outlive the slots. `mainWindow` gives the window the dialogs are placed
// against (it may return null); `run` runs each dialog (empty: modally); `endProgram`
// ends the program after an import (empty: the event loop is quit).
void AddLibraryForms(LibrarySlots& children, const Desktop& desktop, AppState& state,
                     std::function<QWidget*()> mainWindow, DialogRunner run = {},
                     std::function<void()> endProgram = {});

} // namespace lumivia
