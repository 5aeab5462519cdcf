#pragma once
// The welcome form shown at start-up until the user asks not to see it again.
#include "app_state.h"
#include "platform/desktop.h"

#include <QDialog>

#include <memory>

namespace Ui {
class FrmWelcome;
}

namespace lumivia {

class FrmWelcome : public QDialog {
public:
    FrmWelcome(const ShellState& shell, const Desktop& desktop, QWidget* mainWindow);
    ~FrmWelcome() override;

    QString Text() const;
    void SetDontShowAgain(bool on);
    // The buttons' actions, callable without a click.
    void UserGuide();
    void Continue();

    // The form has no close box: only Continue closes it.
    void reject() override {}

private:
    std::unique_ptr<Ui::FrmWelcome> ui_;
    const ShellState& shell_;
    Desktop desktop_;
};

// Shows a help document if it exists, else says which one is missing.
void ShowHelpDocumentFile(const Desktop& desktop, const QString& path, const QString& what);

} // namespace lumivia
