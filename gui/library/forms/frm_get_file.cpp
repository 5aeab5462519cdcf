/*
 * Lets the user choose a luminaire table by history, file dialog or library list. Each way ends as
 * text in Combo1, where a leading "#" marks a library code, and Next acts on that text alone. Next
 * either offers an import for a raw photometric file or accepts the choice and runs the
 * description form, before it closes this one. The outcome travels in the shared luminaire state:
 * OpenCancelled tells the caller that the choice was given up, LumDescBack that the user came back
 * from the description.
 */
#include "forms/frm_get_file.h"

#include "config_records.h"
#include "forms/frm_import_photometry.h"
#include "forms/frm_list_lib.h"
#include "forms/frm_lum_desc.h"
#include "forms/open_imported_luminaire.h"
#include "library_add.h"
#include "luminaire_choice.h"
#include "luminaire_history.h"
#include "photometry_source.h"
#include "ui_frm_get_file.h"

#include <QFileInfo>
#include <QLineEdit>

namespace lumivia {

FrmGetFile::FrmGetFile(const LibraryContext& context, QWidget* parent)
    : QDialog(parent ? parent : context.MainWindow()), ui_(std::make_unique<Ui::FrmGetFile>()), context_(context)
{
    ui_->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    PlaceLibraryDialog(*this, context_, 70, 780);
    // The size follows the main window, but the height never drops below the minimum size hint.
    if (QWidget* main = context_.MainWindow())
        resize(main->frameGeometry().width() - context_.Twips(140, false),
               std::max(main->frameGeometry().height() - context_.Twips(860, true), minimumSizeHint().height()));
    AppState& state = *context_.state;
    ui_->Combo1->addItems(HistoryKeys(ReadHistory(state.Shell.FileNames[kLuminairesUsedFile])));
    // Set after the items are added, because filling an empty combo box selects its first entry.
    ui_->Combo1->setCurrentText(state.Luminaire.CurrentITable);
    ui_->Command3->setDefault(true);

    connect(ui_->Command1, &QPushButton::clicked, this, &FrmGetFile::Browse);
    connect(ui_->Command2, &QPushButton::clicked, this, &FrmGetFile::SelectFromLibrary);
    connect(ui_->Command3, &QPushButton::clicked, this, &FrmGetFile::Next);
    connect(ui_->Command4, &QPushButton::clicked, this, &FrmGetFile::Cancel);
}

// Defined here, where the Ui class is complete, as the unique_ptr needs that to delete it.
FrmGetFile::~FrmGetFile() = default;

QComboBox* FrmGetFile::Combo() const { return ui_->Combo1; }

// Two widgets stand for all five, since SetControlsEnabled switches them together.
bool FrmGetFile::ControlsEnabled() const
{
    return ui_->Combo1->isEnabled() && ui_->Command3->isEnabled();
}

void FrmGetFile::SetControlsEnabled(bool enabled)
{
    for (QWidget* w : {static_cast<QWidget*>(ui_->Combo1), static_cast<QWidget*>(ui_->Command1),
                       static_cast<QWidget*>(ui_->Command2), static_cast<QWidget*>(ui_->Command3),
                       static_cast<QWidget*>(ui_->Command4)})
        w->setEnabled(enabled);
}

void FrmGetFile::Browse()
{
    const FileDialogRequest request = ITableFileRequest(ui_->Combo1->currentText());
    SetControlsEnabled(false);
    const std::optional<QString> chosen = context_.desktop.files->OpenFile(request);
    SetControlsEnabled(true);
    // A cancelled file dialog returns no value and leaves the earlier choice in the box.
    if (chosen)
        ui_->Combo1->setCurrentText(chosen->trimmed());
}

void FrmGetFile::SelectFromLibrary()
{
    SetControlsEnabled(false);
    FrmListLib list(context_, 1, this);
    context_.Run(list);
    SetControlsEnabled(true);
    // Code 0 means nothing was picked. Code 12 becomes "#12", which Next recognises by its first
    // character.
    if (list.SelectedLibCode() != 0)
        ui_->Combo1->setCurrentText(QStringLiteral("#") + QString::number(list.SelectedLibCode()));
}

bool FrmGetFile::OfferImport(const QString& path, const QString& kind)
{
    AppState& state = *context_.state;
    const MessageAnswer answer = context_.desktop.messages->ShowMessage(
        kApplicationTitle, MessageIcon::Question, MessageButtons::YesNo,
        QStringLiteral("'") + QFileInfo(path).fileName() + QStringLiteral("' is an ") + kind +
            QStringLiteral(" photometric file, not an I-table.") + kLineBreak + kLineBreak +
            QStringLiteral("Import it now (as File > Import Photometry (IES/LDT)... does) and open the "
                           "I-table it makes?"));
    if (answer != MessageAnswer::Yes)
        return false;
    SetControlsEnabled(false);
    const std::optional<ImportedLuminaire> imported = ImportPhotometryFile(
        context_.desktop, state, this, path, true, [this](QDialog& dialog) { context_.Run(dialog); });
    if (imported) {
        // Cleared first, so that a 1 left by an earlier cancel is not taken for the result of the
        // call below.
        state.Luminaire.OpenCancelled = 0;
        OpenImportedLuminaire(context_, imported->Path, imported->LampFluxKlm, imported->InputPowerW);
        if (state.Luminaire.OpenCancelled == 0) {
            accept();
            return true;
        }
    }
    // Reached when the import gave nothing or the opening was cancelled; the form stays open for
    // another choice.
    SetControlsEnabled(true);
    return false;
}

bool FrmGetFile::Next()
{
    AppState& state = *context_.state;
    LuminaireState& lum = state.Luminaire;
    // A manufacturer's file is no I-table: its header would be read as garbage. The import
    // is offered instead.
    const QString chosen = ui_->Combo1->currentText().trimmed();
    // Library codes and empty text name no file, so they go straight to AcceptITableChoice.
    if (!chosen.isEmpty() && !chosen.startsWith(u'#')) {
        const QString path = InAppFolder(state.Shell, chosen);
        // A path that is not an existing file is left to AcceptITableChoice as well, even if it
        // looks like a photometric file.
        if (const QString kind = RawPhotometryKind(path); !kind.isEmpty() && QFileInfo(path).isFile())
            return OfferImport(path, kind);
    }
    const Reported<bool> accepted =
        AcceptITableChoice(state.Shell, state.Library, ui_->Combo1->currentText(), lum);
    // Notices are shown before the result is looked at, so an accepted choice can carry them too.
    context_.desktop.messages->Show(accepted.notices);
    if (!accepted.result) {
        ui_->Combo1->setFocus();
        if (QLineEdit* edit = ui_->Combo1->lineEdit())
            edit->selectAll();
        return false;
    }
    SetControlsEnabled(false);
    // Reset before the form runs, so that a 1 afterwards belongs to this visit.
    lum.LumDescBack = 0;
    {
        FrmLumDesc description(context_, this);
        context_.Run(description);
        // Closed without OK (Escape) is the same as Back.
        if (description.result() != QDialog::Accepted)
            lum.LumDescBack = 1;
    }
    if (lum.LumDescBack == 1) {
        SetControlsEnabled(true);
        return false;
    }
    // Written only once the description is confirmed; going back leaves the stored record as it
    // was.
    WriteConfigRecord(state.Shell.FileNames[kUserFile], 1, LastLuminaireRecord(lum));
    accept();
    return true;
}

void FrmGetFile::Cancel()
{
    context_.state->Luminaire.OpenCancelled = 1;
    reject();
}

// Escape closes the dialog without passing through Cancel, so the result is checked here again and
// the flag set for that case too.
void OpenGetFile(const LibraryContext& context)
{
    FrmGetFile form(context);
    context.Run(form);
    // Closed any other way than OK is a choice given up.
    if (form.result() != QDialog::Accepted)
        context.state->Luminaire.OpenCancelled = 1;
}

} // namespace lumivia
