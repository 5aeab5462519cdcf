#pragma once
// View > R-Table: pick a road surface and see its R-table as a report, or import the
// table of a surface the program does not ship.
#include "app_state.h"
#include "platform/desktop.h"
#include "rtable_display.h"

#include <QDialog>

#include <functional>
#include <memory>

class QComboBox;

namespace Ui {
class FrmDisplayRtable;
}

namespace lumivia {

class FrmDisplayRtable : public QDialog {
public:
    // `endProgram` is called when the R-table file is missing and the program cannot go
    // on; by default the scratch files are removed and the application quits.
    FrmDisplayRtable(const Desktop& desktop, AppState& state, QWidget* mainWindow = nullptr,
                     std::function<void()> endProgram = {});
    ~FrmDisplayRtable() override;

    QComboBox* surfaceList() const;

    // The buttons' actions, callable from tests without a click.
    RTableDisplayResult Display();
    RTableImportOutcome Import();

private:
    std::unique_ptr<Ui::FrmDisplayRtable> ui_;
    Desktop desktop_;
    AppState& state_;
    std::function<void()> endProgram_;
};

// Opens the dialog modally (the main window's "&R-Table..." item).
void OpenDisplayRtable(const Desktop& desktop, AppState& state, QWidget* mainWindow,
                       std::function<void()> endProgram = {});

} // namespace lumivia
