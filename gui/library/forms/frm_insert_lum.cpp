#include "forms/frm_insert_lum.h"

#include "file_helpers.h"
#include "message_catalogue.h"
#include "ui_frm_insert_lum.h"

namespace lumivia {

FrmInsertLum::FrmInsertLum(const LibraryContext& context, QWidget* parent)
    : QDialog(parent ? parent : context.MainWindow()), ui_(std::make_unique<Ui::FrmInsertLum>()), context_(context)
{
    ui_->setupUi(this);
    const ShellState& shell = context_.state->Shell;
    for (int m = 1; m <= 9; ++m)
        ui_->Combo2->addItem(shell.ManufacturerNames[m]);
    ui_->Combo2->setCurrentIndex(-1);
    ui_->Command1->setDefault(true);
    SelectTextOnEntry(*this, {ui_->Text1, ui_->Text2, ui_->Text3});
    PlaceLibraryDialog(*this, context_, 0, 0, true);

    connect(ui_->Command1, &QPushButton::clicked, this, &FrmInsertLum::Browse);
    connect(ui_->Combo1->lineEdit(), &QLineEdit::editingFinished, this, &FrmInsertLum::LeaveFileBox);
    connect(ui_->Combo2, &QComboBox::activated, this, &FrmInsertLum::ChooseManufacturer);
    connect(ui_->Command2, &QPushButton::clicked, this, &FrmInsertLum::Ok);
    connect(ui_->Command3, &QPushButton::clicked, this, &FrmInsertLum::Cancel);
}

FrmInsertLum::~FrmInsertLum() = default;

QComboBox* FrmInsertLum::FileBox() const { return ui_->Combo1; }
QComboBox* FrmInsertLum::ManufacturerBox() const { return ui_->Combo2; }
QLineEdit* FrmInsertLum::CodeBox() const { return ui_->Text1; }
QLineEdit* FrmInsertLum::DescriptionBox() const { return ui_->Text2; }
QLineEdit* FrmInsertLum::LampTypeBox() const { return ui_->Text3; }
QString FrmInsertLum::HeaderText() const { return ui_->Label3->text(); }
QString FrmInsertLum::RangeText() const { return ui_->Label6->text(); }
bool FrmInsertLum::OkIsDefault() const { return ui_->Command2->isDefault(); }

void FrmInsertLum::SetButtonsEnabled(bool enabled)
{
    for (QPushButton* button : {ui_->Command1, ui_->Command2, ui_->Command3})
        button->setEnabled(enabled);
}

void FrmInsertLum::ShowHeader(const QString& path)
{
    const ITableHeaderLook look = LookAtITable(path);
    // A new header suggests the texts: the header whole up to the library's 40 characters (a
    // longer one cut at a word), its first 20 the description, the rest the lamp type, so that
    // the library keeps the header as it reads. The same header again (Enter in the file box)
    // keeps what was typed since.
    if (look.header != ui_->Label3->text()) {
        const QString kept = HeaderForLibrary(look.header);
        ui_->Text2->setText(kept.left(20));
        if (kept.size() > 20)
            ui_->Text3->setText(kept.mid(20));
    }
    ui_->Label3->setText(look.header);
    if (look.tilt) {
        ShowError(*context_.desktop.messages, kMsgNotCieFormat);
        Select(InsertLumField::FileName);
        return;
    }
    ui_->Command2->setDefault(true);
}

void FrmInsertLum::Browse()
{
    const FileDialogRequest request = ITableFileRequest(ui_->Combo1->currentText());
    SetButtonsEnabled(false);
    const std::optional<QString> chosen = context_.desktop.files->OpenFile(request);
    SetButtonsEnabled(true);
    if (!chosen)
        return;
    ui_->Combo1->setCurrentText(*chosen);
    ShowHeader(InAppFolder(context_.state->Shell, chosen->trimmed()));
}

void FrmInsertLum::LeaveFileBox()
{
    const QString path = InAppFolder(context_.state->Shell, ui_->Combo1->currentText().trimmed());
    if (!path.isEmpty() && FileExists(path))
        ShowHeader(path);
}

void FrmInsertLum::ChooseManufacturer(int index)
{
    ui_->Combo2->setCurrentIndex(index);
    ui_->Label6->setText(AllowableRangeText(index + 1));
    Select(InsertLumField::Code);
}

void FrmInsertLum::Select(InsertLumField field)
{
    selected_ = field;
    QWidget* widget = nullptr;
    switch (field) {
    case InsertLumField::FileName: widget = ui_->Combo1; break;
    case InsertLumField::Manufacturer: widget = ui_->Combo2; break;
    case InsertLumField::Code: widget = ui_->Text1; break;
    case InsertLumField::Description: widget = ui_->Text2; break;
    case InsertLumField::LampType: widget = ui_->Text3; break;
    case InsertLumField::None: return;
    }
    widget->setFocus();
    if (auto* edit = qobject_cast<QLineEdit*>(widget))
        edit->selectAll();
    else if (QLineEdit* comboEdit = ui_->Combo1->lineEdit(); widget == ui_->Combo1 && comboEdit)
        comboEdit->selectAll();
}

void FrmInsertLum::ClearFields()
{
    ui_->Combo1->setCurrentText(QString());
    ui_->Label3->clear();
    ui_->Combo2->setCurrentIndex(-1);
    ui_->Label6->clear();
    ui_->Text1->clear();
    ui_->Text2->clear();
    ui_->Text3->clear();
}

InsertLumResult FrmInsertLum::Ok()
{
    SetButtonsEnabled(false);
    InsertLumInput input;
    input.fileName = ui_->Combo1->currentText();
    input.manufacturer = ui_->Combo2->currentText();
    input.code = ui_->Text1->text();
    input.description = ui_->Text2->text();
    input.lampType = ui_->Text3->text();
    AppState& state = *context_.state;
    const InsertLumResult result = AddLuminaire(state.Shell, state.Library, input);
    context_.desktop.messages->Show(result.notices);
    SetButtonsEnabled(true);
    // Added, or refused for want of room: the fields are cleared for the next luminaire.
    if (result.added || result.noRoom) {
        ClearFields();
        selected_ = InsertLumField::None;
        return result;
    }
    Select(result.field);
    return result;
}

void FrmInsertLum::Cancel()
{
    ClearFields();
    reject();
}

void OpenInsertLum(const LibraryContext& context)
{
    FrmInsertLum form(context);
    context.Run(form);
}

} // namespace lumivia
