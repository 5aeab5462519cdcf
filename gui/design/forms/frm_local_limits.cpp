#include "forms/frm_local_limits.h"

#include "ui_frm_local_limits.h"

#include "forms/form_style.h"
#include "local_limits.h"
#include "message_catalogue.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace lumivia {

FrmLocalLimits::FrmLocalLimits(const Desktop& desktop, const ShellState& shell, const LocalLimits& limits,
                               int category, int countryMode, QWidget* parent)
    : QDialog(parent), ui_(std::make_unique<Ui::FrmLocalLimits>()), desktop_(desktop), category_(category),
      countryMode_(countryMode), limits_(limits)
{
    ui_->setupUi(this);
    ApplyFormColours(*this, shell);
    fields_ = {ui_->TextLav, ui_->TextUo, ui_->TextUl, ui_->TextTI, ui_->TextSR, ui_->TextUWLR};
    const std::array<QLabel*, 6> own{ui_->LabelLavCategory, ui_->LabelUoCategory, ui_->LabelUlCategory,
                                     ui_->LabelTICategory,  ui_->LabelSRCategory, ui_->LabelUWLRCategory};
    ui_->LabelCategoryHeading->setText(QStringLiteral("Category V") + QString::number(category));
    for (std::size_t i = 0; i < kLimitNames.size(); ++i) {
        const LimitName name = kLimitNames[i];
        own[i]->setText((IsHighestAllowed(name) ? QStringLiteral("=<") : QStringLiteral(">=")) +
                        LimitValueText(CategoryLimit(name, category, countryMode)));
        if (const auto value = LimitValue(limits, name))
            fields_[i]->setText(LimitValueText(*value));
    }
    connect(ui_->CommandOK, &QPushButton::clicked, this, [this] { Confirm(); });
    connect(ui_->CommandCancel, &QPushButton::clicked, this, &QDialog::reject);
}

FrmLocalLimits::~FrmLocalLimits() = default;

bool FrmLocalLimits::Confirm()
{
    std::array<QString, 6> texts;
    for (std::size_t i = 0; i < fields_.size(); ++i)
        texts[i] = fields_[i]->text();
    const LimitFieldsCheck check = CheckLimitFields(texts, category_, countryMode_);
    if (!check.Passed()) {
        desktop_.messages->Beep();
        desktop_.messages->ShowMessage(kErrorTitle, MessageIcon::Critical, MessageButtons::Ok, check.Problem);
        QLineEdit* field = fields_[static_cast<std::size_t>(check.Field)];
        field->setFocus(Qt::OtherFocusReason);
        field->selectAll();
        return false;
    }
    limits_ = check.Limits;
    accept();
    return true;
}

} // namespace lumivia
