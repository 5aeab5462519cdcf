#pragma once
// What the library's dialogs share: the desktop services, the program's state, the main
// window they are placed against, and how a dialog is run once it is made. The program
// runs each modally; a test works it without an event loop, so that a whole chain of
// dialogs (File > Open, the I-table selection, the description, the calculator) can be
// driven headless.
#include "app_state.h"
#include "platform/desktop.h"

#include <QDialog>
#include <QList>

#include <functional>

class QLineEdit;

namespace lumivia {

using DialogRunner = std::function<void(QDialog&)>;

struct LibraryContext {
    Desktop desktop;
    AppState* state = nullptr;
    std::function<QWidget*()> mainWindow;   // may return null
    DialogRunner run;                      // empty: exec()
    std::function<void()> endProgram;      // after an import; empty: quit the event loop

    QWidget* MainWindow() const { return mainWindow ? mainWindow() : nullptr; }
    void Run(QDialog& dialog) const
    {
        if (run)
            run(dialog);
        else
            dialog.exec();
    }
    int Twips(int twips, bool vertical) const
    {
        if (!desktop.screen)
            return twips / 15;
        return vertical ? desktop.screen->TwipsToPixelsY(twips) : desktop.screen->TwipsToPixelsX(twips);
    }
};

// The open-file dialog of an I-table ("Select Photometric I-Table File"), starting from
// `presetName`.
FileDialogRequest ITableFileRequest(const QString& presetName);

// Entering any of the fields selects its whole text.
void SelectTextOnEntry(QWidget& owner, const QList<QLineEdit*>& fields);

// Dresses a dialog in the form colours and places it this many twips right of and below
// the main window's top-left corner (centred over it when `centre` is set).
void PlaceLibraryDialog(QDialog& dialog, const LibraryContext& context, int leftTwips, int topTwips,
                        bool centre = false);

} // namespace lumivia
