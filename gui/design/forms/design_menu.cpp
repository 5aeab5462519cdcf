#include "forms/design_menu.h"

#include "forms/frm_job_aust.h"
#include "forms/frm_job_nz.h"

namespace lumivia {

void AddDesignForms(ChildForms& children, const Desktop& desktop, AppState& state,
                    std::function<QWidget*()> mainWindow, SpacingRun runAustralian,
                    SpacingRun runNewZealand)
{
    if (runAustralian) {
        children.JobAust = [&desktop, &state, mainWindow, run = std::move(runAustralian)] {
            FrmJobAust form(desktop, state, run, mainWindow ? mainWindow() : nullptr);
            form.exec();
        };
    }
    if (runNewZealand) {
        children.JobNZ = [&desktop, &state, mainWindow, run = std::move(runNewZealand)] {
            FrmJobNZ form(desktop, state, run, mainWindow ? mainWindow() : nullptr);
            form.exec();
        };
    }
}

} // namespace lumivia
