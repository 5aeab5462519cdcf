#include "forms/library_menu.h"

#include "forms/frm_get_file.h"
#include "forms/frm_import.h"
#include "forms/frm_insert_lum.h"
#include "forms/frm_list_lib.h"
#include "forms/frm_lum_desc.h"
#include "forms/frm_manufact.h"
#include "forms/open_imported_luminaire.h"

#include <memory>

namespace lumivia {

void AddLibraryForms(LibrarySlots& children, const Desktop& desktop, AppState& state,
                     std::function<QWidget*()> mainWindow, DialogRunner run, std::function<void()> endProgram)
{
    auto context = std::make_shared<LibraryContext>();
    context->desktop = desktop;
    context->state = &state;
    context->mainWindow = std::move(mainWindow);
    context->run = std::move(run);
    context->endProgram = std::move(endProgram);

    children.GetFile = [context] { OpenGetFile(*context); };
    children.LumDesc = [context] { OpenLumDesc(*context); };
    children.InsertLum = [context] { OpenInsertLum(*context); };
    children.ListLib = [context](int selectLuminaire) { OpenListLib(*context, selectLuminaire); };
    children.ImportExport = [context](bool exportMode) { OpenImport(*context, exportMode); };
    children.Manufact = [context] { OpenManufact(*context); };
    children.ExtractLuminaire = [context] { ExtractLuminaireFromUser(*context); };
    children.OpenImportedLuminaire = [context](const QString& path, double lampFluxKlm, double inputPowerW) {
        OpenImportedLuminaire(*context, path, lampFluxKlm, inputPowerW);
    };
}

} // namespace lumivia
