#include "forms/frm_maint_factor.h"

#include "forms/field_width.h"
#include "maintenance_factor.h"
#include "shown_numbers.h"
#include "ui_frm_maint_factor.h"

namespace lumivia {

FrmMaintFactor::FrmMaintFactor(const LibraryContext& context, float& maintFactor, std::int16_t& ipRating,
                               QWidget* parent)
    : QDialog(parent ? parent : context.MainWindow()), ui_(std::make_unique<Ui::FrmMaintFactor>()),
      context_(context), maintFactor_(maintFactor), ipRating_(ipRating)
{
    ui_->setupUi(this);
    // No control box: the dialog is left through its buttons.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    PlaceLibraryDialog(*this, context_, 200, 800);
    ui_->Combo1->addItems(CleaningIntervals());
    ui_->Combo1->setCurrentIndex(-1);
    ui_->Combo2->addItems(PollutionCategories());
    ui_->Combo2->setCurrentIndex(-1);
    QFont large = ui_->Label5->font();
    large.setPointSize(large.pointSize() * 2);
    large.setBold(true);
    ui_->Label5->setFont(large);
    ui_->Label8->setFont(large);
    ui_->Command2->setDefault(true);
    HoldValueAfterBlank(*ui_->Text1, kNumberWidth);

    connect(ui_->Combo1, &QComboBox::activated, this, &FrmMaintFactor::ChooseInterval);
    connect(ui_->Combo2, &QComboBox::activated, this, &FrmMaintFactor::ChoosePollution);
    connect(ui_->Option1, &QRadioButton::clicked, this, [this] { ChooseIp(5); });
    connect(ui_->Option2, &QRadioButton::clicked, this, [this] { ChooseIp(6); });
    connect(ui_->Text1, &QLineEdit::textEdited, this, [this] { UpdateMf(); });
    connect(ui_->Text1, &QLineEdit::editingFinished, this, &FrmMaintFactor::LeaveLlmf);
    connect(ui_->Command1, &QPushButton::clicked, this, &FrmMaintFactor::Cancel);
    connect(ui_->Command2, &QPushButton::clicked, this, &FrmMaintFactor::Accept);

    // A rating chosen in the description holds here too.
    if (ipRating_ == 5 || ipRating_ == 6) {
        ChooseIp(ipRating_);
        ui_->Option1->setEnabled(false);
        ui_->Option2->setEnabled(false);
    }
}

FrmMaintFactor::~FrmMaintFactor() = default;

void FrmMaintFactor::CalcLumMaintenance(float& lmf)
{
    const int interval = ui_->Combo1->currentIndex();
    if (interval >= 0)
        ui_->Label2->setText(BurningHoursText(interval));
    lmf = lumivia::CalcLumMaintenance({interval, ui_->Combo2->currentIndex(), ip_});
}

void FrmMaintFactor::Recalculate()
{
    float lmf = -1.0f;
    CalcLumMaintenance(lmf);
    // The MF follows a change of the LMF label: a rating chosen on opening, with nothing
    // else chosen yet, leaves the MF label at its "=".
    if (lmf > 0.0f && ui_->Label5->text() != LmfLabelText(lmf)) {
        ui_->Label5->setText(LmfLabelText(lmf));
        UpdateMf();
    }
}

void FrmMaintFactor::UpdateMf()
{
    ui_->Label8->setText(MfLabelText(ui_->Label5->text(), ui_->Text1->text()));
}

void FrmMaintFactor::ChooseInterval(int index)
{
    ui_->Combo1->setCurrentIndex(index);
    Recalculate();
}

void FrmMaintFactor::ChoosePollution(int index)
{
    ui_->Combo2->setCurrentIndex(index);
    Recalculate();
}

void FrmMaintFactor::ChooseIp(int rating)
{
    ip_ = rating;
    ui_->Option1->setChecked(rating == 5);
    ui_->Option2->setChecked(rating == 6);
    // The description's rating follows at once, even if the calculator is cancelled.
    ipRating_ = static_cast<std::int16_t>(rating);
    Recalculate();
}

void FrmMaintFactor::SetLlmf(const QString& text)
{
    ui_->Text1->setText(text);
    UpdateMf();
}

void FrmMaintFactor::LeaveLlmf()
{
    ui_->Text1->setText(QStringLiteral(" ") + ui_->Text1->text().trimmed());
}

bool FrmMaintFactor::Accept()
{
    llmfSelected_ = false;
    const Reported<bool> accepted = AcceptMaintFactor(ui_->Label8->text(), ui_->Text1->text(), ipRating_, maintFactor_);
    context_.desktop.messages->Show(accepted.notices);
    if (!accepted.result) {
        ui_->Text1->setFocus();
        ui_->Text1->selectAll();
        llmfSelected_ = true;
        return false;
    }
    accept();
    return true;
}

void FrmMaintFactor::Cancel()
{
    reject();
}

QString FrmMaintFactor::LmfText() const { return ui_->Label5->text(); }
QString FrmMaintFactor::MfText() const { return ui_->Label8->text(); }
QString FrmMaintFactor::HoursText() const { return ui_->Label2->text(); }
QString FrmMaintFactor::LlmfText() const { return ui_->Text1->text(); }
bool FrmMaintFactor::IpOptionsEnabled() const { return ui_->Option1->isEnabled() && ui_->Option2->isEnabled(); }

} // namespace lumivia
