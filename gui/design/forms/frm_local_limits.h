#pragma once
// The job forms' Local limits...: a designer's own limits on top of the lighting category,
// one field per criterion beside the category's own value. OK keeps them only when every
// field can be used and none is looser than the category's.
#include "app_state.h"
#include "platform/desktop.h"

#include <QDialog>

#include <array>
#include <memory>

class QLineEdit;

namespace Ui {
class FrmLocalLimits;
}

namespace lumivia {

class FrmLocalLimits : public QDialog {
public:
    // `limits` as the job form holds them; `category` (1-5) and `countryMode` those the job
    // form shows, whose limits the fields may not loosen.
    FrmLocalLimits(const Desktop& desktop, const ShellState& shell, const LocalLimits& limits, int category,
                   int countryMode, QWidget* parent = nullptr);
    ~FrmLocalLimits() override;

    // OK: checks the fields in order; the first that cannot be used is named in a message,
    // gets the focus and the form stays open (false). Otherwise the form closes accepted.
    bool Confirm();
    // The limits of the fields, once the form was accepted.
    const LocalLimits& Limits() const { return limits_; }

private:
    std::unique_ptr<Ui::FrmLocalLimits> ui_;
    Desktop desktop_;
    int category_;
    int countryMode_;
    LocalLimits limits_;
    std::array<QLineEdit*, 6> fields_{};
};

} // namespace lumivia
