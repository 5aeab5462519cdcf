/*
 * Both slots work on the state as it is when they are called, through references; the main window
 * is asked for at each opening, and without a source for it the chooser gets a null parent.
 */
#include "forms/multi_file_menu.h"

#include "forms/frm_multi_files.h"
#include "multi_files.h"

namespace lumivia {

void AddMultiFileForms(MultiFileSlots& children, const Desktop& desktop, AppState& state,
                       std::function<QWidget*()> mainWindow)
{
    children.MultiFiles = [&desktop, &state, mainWindow = std::move(mainWindow)] {
        FrmMultiFiles form(state, desktop, mainWindow ? mainWindow() : nullptr);
        form.exec();
    };
    children.WriteMultiFileDescription = [&state] {
        WriteMultiFileDescription(state.Shell.FileNames[kMultiFileModeFile], state.MultiFile, state.Luminaire);
    };
}

} // namespace lumivia
