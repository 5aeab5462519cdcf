#include "forms/frm_manufact.h"

#include "forms/field_width.h"
#include "library_transfer.h"
#include "manufacturer_names.h"
#include "ui_frm_manufact.h"

namespace lumivia {

FrmManufact::FrmManufact(const LibraryContext& context, QWidget* parent)
    : QDialog(parent ? parent : context.MainWindow()), ui_(std::make_unique<Ui::FrmManufact>()), context_(context)
{
    ui_->setupUi(this);
    fields_ = {ui_->Text1, ui_->Text2, ui_->Text3, ui_->Text4, ui_->Text5, ui_->Text6, ui_->Text7, ui_->Text8};
    SelectTextOnEntry(*this, fields_);
    for (int i = 0; i < fields_.size(); ++i) {
        HoldValueAfterBlank(*fields_[i], 17);
        fields_[i]->setText(QStringLiteral(" ") + context_.state->Shell.ManufacturerNames[i + 1]);
    }
    ui_->Command1->setDefault(true);
    PlaceLibraryDialog(*this, context_, 0, 0, true);
    connect(ui_->Command1, &QPushButton::clicked, this, &FrmManufact::Ok);
    connect(ui_->Command2, &QPushButton::clicked, this, &FrmManufact::Cancel);
}

FrmManufact::~FrmManufact() = default;

QLineEdit* FrmManufact::NameField(int index) const
{
    return index >= 1 && index <= fields_.size() ? fields_[index - 1] : nullptr;
}

bool FrmManufact::Ok()
{
    QStringList names;
    bool blankField = false;
    for (QLineEdit* field : fields_) {
        names << field->text();
        blankField = blankField || field->text().trimmed().isEmpty();
    }
    // Blank fields are named first, by the save; a name shared by two ranges next.
    if (!blankField) {
        const ManufacturerNameClash clash = FindManufacturerNameClash(names);
        if (clash.field >= 0) {
            context_.desktop.messages->Inform(QStringLiteral("Validation Error"), MessageIcon::Critical, clash.message);
            Select(clash.field);
            return false;
        }
    }
    int blank = -1;
    const Reported<bool> saved = SaveManufacturerNames(context_.state->Shell, names, blank);
    context_.desktop.messages->Show(saved.notices);
    if (!saved.result) {
        if (blank >= 0)
            Select(blank);
        return false;
    }
    accept();
    return true;
}

void FrmManufact::Select(int field)
{
    selected_ = field + 1;
    fields_[field]->setFocus();
    fields_[field]->selectAll();
}

void FrmManufact::Cancel()
{
    reject();
}

void OpenManufact(const LibraryContext& context)
{
    FrmManufact form(context);
    context.Run(form);
}

} // namespace lumivia
