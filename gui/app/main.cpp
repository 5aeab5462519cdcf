// The desktop program: the Qt desktop services, the application state and the main
// window, whose loading is the start-up.
#include "app_state.h"
#include "forms/frm_display_pdf.h"
#include "forms/frm_lumivia.h"
#include "forms/frm_viewer.h"
#include "forms/multi_file_menu.h"
#include "forms/photometry_menu.h"
#include "main_menu.h"
#include "platform/qt/qt_desktop.h"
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

    lumivia::PdfDocumentView documents(*desktop.screen);
    qtDesktop.SetDocumentView(&documents);
    lumivia::FormReportViewer reports(state.Shell);
    desktop = qtDesktop.desktop();
    desktop.reports = &reports;
    reports.SetDesktop(desktop);

    lumivia::ChildForms children;
    QWidget* mainWindow = nullptr;
    lumivia::AddPhotometryForms(children, desktop, state, [&mainWindow] { return mainWindow; });
    lumivia::AddMultiFileForms(children, desktop, state, [&mainWindow] { return mainWindow; });

    lumivia::FrmLumivia window(state, menu, desktop, children);
    mainWindow = &window;
    documents.SetMainWindow(&window);
    reports.SetMainWindow(&window);
    // Options' Quit and the fatal start-up paths end the program at once, without clean-up.
    window.SetEndProgram([] { std::exit(0); });

    lumivia::StartUp startUp(state, menu, desktop, window);
    if (startUp.Run(QApplication::applicationDirPath()) == lumivia::StartUpOutcome::Ended)
        return 1;
    return QApplication::exec();
}
