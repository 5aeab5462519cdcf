#include "forms/design_menu.h"

#include "design_run.h"
#include "engine_batch.h"
#include "engine_runner.h"
#include "run_lock.h"

#include "forms/frm_job_aust.h"
#include "forms/frm_job_nz.h"
#include "forms/frm_max_spacing.h"
#include "forms/frm_road.h"
#include "forms/results_chart_report.h"

namespace lumivia {

void AddDesignForms(DesignSlots& children, const Desktop& desktop, AppState& state,
                    std::function<QWidget*()> mainWindow, SpacingRun runAustralian,
                    SpacingRun runNewZealand, std::function<void()> endProgram)
{
    children.Road = [&desktop, &state, mainWindow] {
        ShowRoadForm(desktop, state.Shell, mainWindow ? mainWindow() : nullptr);
    };
    if (runAustralian && runNewZealand) {
        children.MaxSpacing = [&desktop, &state, mainWindow, endProgram = std::move(endProgram)] {
            RunLargestCompliantSpacing(desktop, state, mainWindow ? mainWindow() : nullptr, endProgram,
                                       DefaultParallelJobs());
        };
    }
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

SpacingRun EngineSpacingRun(JobCountry country, AppState& state, const Desktop& desktop,
                            std::function<void()> endProgram)
{
    return [country, &state, &desktop, endProgram](RunProgress& progress) {
        // A calculation of another program in this folder (lumivia-calc, another copy of
        // this one) would mix its engine files and results with this run's.
        RunLock lock(state.Shell);
        if (!lock.Take(0)) {
            desktop.messages->Inform(kApplicationTitle, MessageIcon::Warning, lock.FailureText());
            return;
        }
        // The spacing results report comes with the chart of the run's rows.
        std::vector<ResultRecord> records;
        ChartingReportViewer charted(desktop, [&records, &state] { return MakeSpacingChartData(records, state); });
        Desktop runDesktop = desktop;
        runDesktop.reports = &charted;
        DesignRunContext context{state, runDesktop, SupportContact(state.Shell.AppPath), &records};
        // A run over several luminaires keeps every processor busy with the engine's code in
        // this process; a single one keeps the application folder's engine run, one job at a
        // time.
        if (state.MultiFile.MultiFileMode != 0) {
            context.parallelJobs = DefaultParallelJobs();
            context.engineInProcess = true;
        }
        const RunOutcome outcome = country == JobCountry::Australia
                                       ? RunAustralianCalculation(context, progress)
                                       : RunNewZealandCalculation(context, progress);
        if (outcome == RunOutcome::Ended && endProgram) {
            endProgram();
            return;
        }
        if (!context.faults.isEmpty())
            desktop.messages->Inform(kApplicationTitle, MessageIcon::Warning,
                                     QStringLiteral("Some results of this run could not be calculated or written:") +
                                         kLineBreak + kLineBreak + RunFaultsText(context.faults));
    };
}

} // namespace lumivia
