#pragma once
// The Options form: company name, printed-output settings and country.
#include "app_state.h"
#include "options_logic.h"
#include "platform/desktop.h"

#include <QDialog>

#include <functional>
#include <memory>

class QLineEdit;

namespace Ui {
class FrmOptions;
}

namespace lumivia {

class FrmOptions : public QDialog {
public:
    // mainWindow places the form (it may be null).
    FrmOptions(ShellState& shell, const Desktop& desktop, QWidget* mainWindow);
    ~FrmOptions() override;

    // What Quit does: end the program at once.
    void SetQuit(std::function<void()> quit) { quit_ = std::move(quit); }

    OptionsInput Input() const;
    QLineEdit* Box(OptionsField field) const;
    void SetInput(const OptionsInput& input);

    // The buttons' actions, callable without a click.
    void Save();
    void CancelForm();
    void Quit();
    void Fonts();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FocusField(OptionsField field);

    std::unique_ptr<Ui::FrmOptions> ui_;
    ShellState& shell_;
    Desktop desktop_;
    std::function<void()> quit_;
};

} // namespace lumivia
