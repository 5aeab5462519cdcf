#pragma once
// The main window's entry into the design calculation: Spacing Calculation opens the
// Australian or the New Zealand job form.
#include "app_state.h"
#include "forms/job_form.h"
#include "job_fields.h"
#include "platform/desktop.h"

#include <functional>

class QWidget;

namespace lumivia {

// The main window's slots that the design calculation fills.
struct DesignSlots {
    std::function<void()> JobAust;
    std::function<void()> JobNZ;
    // Spacing Calculation > Largest Compliant Spacing...: the search for the current job.
    std::function<void()> MaxSpacing;
    // File > EN 13201 Road...: the road form.
    std::function<void()> Road;
};

// Fills the JobAust and JobNZ slots: each opens its job form modally, and an accepted
// Calculate runs `runAustralian` or `runNewZealand`. A slot whose run is empty stays
// empty, so the menu says the function is not available rather than offering a form
// that calculates nothing. `desktop` and `state` must outlive the slots; `mainWindow`
// gives the window the forms take their place from (it may return null).
// With both runs given, also fills MaxSpacing: the largest-compliant-spacing search on the
// engine of the application folder, which calls `endProgram` after an engine time-out.
void AddDesignForms(DesignSlots& children, const Desktop& desktop, AppState& state,
                    std::function<QWidget*()> mainWindow, SpacingRun runAustralian,
                    SpacingRun runNewZealand, std::function<void()> endProgram = {});

// The run behind a job form's Calculate: the country's spacing run over the engine in the
// application folder. A run that meets a condition ending the program (an engine time-out,
// a missing report) calls `endProgram` after its message.
SpacingRun EngineSpacingRun(JobCountry country, AppState& state, const Desktop& desktop,
                            std::function<void()> endProgram);

} // namespace lumivia
