// The desktop program: the Qt desktop services, the application state and the main
// window, whose loading is the start-up.
#include "app_state.h"
#include "process_engine_batch.h"
#include "forms/design_menu.h"
#include "forms/frm_curve.h"
#include "forms/frm_display_pdf.h"
#include "forms/frm_lumivia.h"
#include "forms/frm_viewer.h"
#include "forms/library_menu.h"
#include "forms/multi_file_menu.h"
#include "forms/photometry_menu.h"
#include "forms/picture_menu.h"
#include "forms/report_names.h"
#include "main_menu.h"
#include "places.h"
#include "platform/qt/qt_desktop.h"
#include "shutdown.h"
#include "startup.h"

#include <QApplication>

#include <cstdlib>

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Lumivia"));
    // One look on every desktop: disabled menu items stay readable.
    QApplication::setStyle(QStringLiteral("Fusion"));

    lumivia::AppState state;
    lumivia::MainMenu menu;
    lumivia::QtDesktop qtDesktop;
    lumivia::Desktop desktop = qtDesktop.desktop();
    // Every file dialog opens in the folder last used for its kind.
    lumivia::RememberingFileDialogs files(*desktop.files, state.Shell);

    lumivia::PdfDocumentView documents(*desktop.screen);
    qtDesktop.SetDocumentView(&documents);
    lumivia::FormReportViewer reports(state.Shell);
    desktop = qtDesktop.desktop();
    desktop.files = &files;
    desktop.reports = &reports;
    reports.SetDefaultNames([&state](int helpContext) { return lumivia::ReportFileBase(state, helpContext); });
    reports.SetDesktop(desktop);

    lumivia::ChildForms children;
    QWidget* mainWindow = nullptr;
    lumivia::AddPhotometryForms(children, desktop, state, [&mainWindow] { return mainWindow; });
    // The I-table reports with their polar curves, kept engine reports with their luminance map.
    lumivia::AddPictureForms(children, desktop, state);
    // After an import the library is read again at the next start: the program ends.
    lumivia::AddLibraryForms(children, desktop, state, [&mainWindow] { return mainWindow; }, {},
                             [&state] {
                                 lumivia::CleanUpScratchFiles(state.Shell);
                                 std::exit(0);
                             });
    // The spacing runs behind the job forms' Calculate. Spacing Calculation offers a job
    // form only for a country whose run is connected here.
    // A run that must end the program (engine time-out, missing report) ends it at once.
    const auto endAfterRun = [&state] {
        lumivia::CleanUpScratchFiles(state.Shell);
        std::exit(1);
    };
    lumivia::SpacingRun australianSpacingRun =
        lumivia::EngineSpacingRun(lumivia::JobCountry::Australia, state, desktop, endAfterRun);
    lumivia::SpacingRun newZealandSpacingRun =
        lumivia::EngineSpacingRun(lumivia::JobCountry::NewZealand, state, desktop, endAfterRun);
    lumivia::AddDesignForms(children, desktop, state, [&mainWindow] { return mainWindow; },
                            australianSpacingRun, newZealandSpacingRun, endAfterRun);
    lumivia::AddMultiFileForms(children, desktop, state, [&mainWindow] { return mainWindow; });
    lumivia::AddCurveForm(children, desktop, state, [&mainWindow] { return mainWindow; });

    lumivia::FrmLumivia window(state, menu, desktop, children);
    mainWindow = &window;
    documents.SetMainWindow(&window);
    reports.SetMainWindow(&window);
    // Options' Quit and the fatal start-up paths end the program at once, without clean-up.
    window.SetEndProgram([] { std::exit(0); });

    // Scratch folders of engine pools whose program was killed.
    lumivia::RemoveAbandonedEngineFolders();
    lumivia::StartUp startUp(state, menu, desktop, window);
    if (startUp.Run(QApplication::applicationDirPath()) == lumivia::StartUpOutcome::Ended)
        return 1;
    window.ReopenLastJob();
    return QApplication::exec();
}
