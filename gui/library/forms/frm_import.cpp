#include "forms/frm_import.h"

#include "ui_frm_import.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace lumivia {

FrmImport::FrmImport(const LibraryContext& context, int mode, QWidget* parent)
    : QDialog(parent ? parent : context.MainWindow()), ui_(std::make_unique<Ui::FrmImport>()), context_(context),
      mode_(mode == 1 ? 1 : 0)
{
    ui_->setupUi(this);
    const QString word = mode_ == 0 ? QStringLiteral("Export") : QStringLiteral("Import");
    setWindowTitle(QStringLiteral(" Luminaire Library - ") + word);
    ui_->Command1->setText(QStringLiteral("&") + word);
    ui_->Command1->setDefault(true);
    ui_->Frame1->hide();
    if (mode_ == 0) {
        ui_->Label1->setText(QStringLiteral(
            "This module saves all the files associated with the Luminaire Library used in this software so they "
            "can be either 'imported' into another copy of the software on another PC or saved for backup "
            "purposes.\n\nTo continue - Click on the Export button."));
        // Where the copies go: the usual export folder unless the user names another.
        ui_->Text1->setText(ExportFolder(context_.state->Shell));
    } else {
        ui_->Label1->setText(QStringLiteral(
            "This module retrieves the Luminaire Library files previously saved in the Export option.\n\n"
            "To continue - Select the appropriate folder where Library was saved and then click on the Import "
            "button."));
        ui_->Text1->setText(DefaultImportPath(context_.state->Shell));
    }
    PlaceLibraryDialog(*this, context_, 0, 0, true);
    connect(ui_->Command1, &QPushButton::clicked, this, &FrmImport::Action);
    connect(ui_->Command2, &QPushButton::clicked, this, &FrmImport::Cancel);
    connect(ui_->Command3, &QPushButton::clicked, this, &FrmImport::Browse);
}

FrmImport::~FrmImport() = default;

QLineEdit* FrmImport::PathBox() const { return ui_->Text1; }
QString FrmImport::Text() const { return ui_->Label1->text(); }
bool FrmImport::ProgressVisible() const { return !ui_->Frame1->isHidden(); }

void FrmImport::ShowProgress(int step)
{
    steps_.push_back(step);
    ui_->Frame1->setVisible(step > 0);
    ui_->ProgressBar1->setValue(step);
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void FrmImport::SetControlsEnabled(bool enabled)
{
    for (QWidget* w : {static_cast<QWidget*>(ui_->Command1), static_cast<QWidget*>(ui_->Command2),
                       static_cast<QWidget*>(ui_->Command3), static_cast<QWidget*>(ui_->Text1)})
        w->setEnabled(enabled);
}

void FrmImport::Browse()
{
    if (mode_ == 0) {
        // The export's index file names the folder the library is written to.
        FileDialogRequest request;
        request.title = QStringLiteral("Export Lumivia Library To");
        request.kind = FileKind::LibraryExport;
        request.filter = QStringLiteral("Lumivia Library Export Files|SLINDEX.DAT|All Files (*.*)|*.*");
        request.presetName = QStringLiteral("SLINDEX.DAT");
        request.initialFolder = ui_->Text1->text().trimmed();
        request.keepCurrentDirectory = true;
        const std::optional<QString> chosen = context_.desktop.files->SaveFile(request);
        if (chosen)
            ui_->Text1->setText(QFileInfo(*chosen).absolutePath() + QDir::separator());
        return;
    }
    FileDialogRequest request;
    request.title = QStringLiteral("Select Library Export Folder");
    request.kind = FileKind::LibraryExport;
    request.filter = QStringLiteral("Lumivia Library Export Files|slindex.dat|All Files (*.*)|*.*");
    request.fileMustExist = true;
    request.keepCurrentDirectory = true;
    const std::optional<QString> chosen = context_.desktop.files->OpenFile(request);
    if (!chosen)
        return;
    QString name = *chosen;
    const QString& app = context_.state->Shell.AppPath;
    if (name.startsWith(app, Qt::CaseInsensitive))
        name = name.mid(app.size());
    ui_->Text1->setText(name);
}

bool FrmImport::Action()
{
    steps_.clear();
    // The dialog's bar: the transfer's steps as its value; hidden when it ends.
    struct Bar final : RunProgress {
        FrmImport& form;
        explicit Bar(FrmImport& f) : form(f) {}
        void SetCaption(const QString&) override {}
        void SetRange(double, double) override {}
        void SetValue(double value) override { form.ShowProgress(static_cast<int>(value)); }
        void SetVisible(bool visible) override
        {
            if (!visible)
                form.ShowProgress(0);
        }
    } bar(*this);
    RunProgress* progress = &bar;
    SetControlsEnabled(false);
    if (mode_ == 0) {
        const Reported<bool> exported =
            ExportLibraryTo(context_.desktop, context_.state->Shell, ui_->Text1->text().trimmed(), progress);
        context_.desktop.messages->Show(exported.notices);
        SetControlsEnabled(true);
        if (exported.result)
            accept();
        return exported.result;
    }
    const Reported<ImportResult> imported =
        ImportLibrary(context_.desktop, context_.state->Shell, ui_->Text1->text(), progress);
    context_.desktop.messages->Show(imported.notices);
    SetControlsEnabled(true);
    const ImportResult result = imported.result;
    if (result == ImportResult::Refused) {
        ui_->Text1->setFocus();
        ui_->Text1->selectAll();
        return false;
    }
    if (result == ImportResult::Failed)
        return false;
    accept();
    // The library and the names are read at the next start.
    if (context_.endProgram)
        context_.endProgram();
    else
        QCoreApplication::exit(0);
    return true;
}

void FrmImport::Cancel()
{
    reject();
}

void OpenImport(const LibraryContext& context, bool exportMode)
{
    FrmImport form(context, exportMode ? 0 : 1);
    context.Run(form);
}

} // namespace lumivia
