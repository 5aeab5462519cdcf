#include "forms/frm_import_photometry.h"

#include "forms/form_style.h"
#include "itable_writer.h"
#include "ui_frm_import_photometry.h"

#include <QDir>
#include <QFileInfo>
#include <QFontDatabase>

#include <cmath>

namespace lumivia {

namespace {

const QString kImportTitle = QStringLiteral("Import Photometry (IES/LDT)");

QString LumensText(double lumens)
{
    return QStringLiteral("%1 lm").arg(std::llround(lumens));
}

} // namespace

FrmImportPhotometry::FrmImportPhotometry(const Desktop& desktop, AppState& state, const QString& sourcePath,
                                         bool offerOpen, QWidget* parent)
    : QDialog(parent), ui_(std::make_unique<Ui::FrmImportPhotometry>()), desktop_(desktop), state_(state),
      sourcePath_(sourcePath), offerOpen_(offerOpen)
{
    ui_->setupUi(this);
    ApplyFormColours(*this, state_.Shell);
    ui_->TxtSummary->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));

    import_ = ImportPhotometry(sourcePath_);
    lumensNeeded_ = import_.Status == PhotometryImportStatus::NeedsLumens;
    ui_->ComboTurn->addItem(QStringLiteral("From the street side (%1%2)").arg(import_.AutomaticTurn).arg(QChar(0x00B0)),
                            -1);
    for (int turn : {0, 90, 180, 270})
        ui_->ComboTurn->addItem(QStringLiteral("%1%2").arg(turn).arg(QChar(0x00B0)), turn);
    ui_->OptStated->setText(QStringLiteral("Lamp lumens stated in the file (%1)").arg(LumensText(import_.Source.StatedLumens)));
    ui_->OptFlux->setText(QStringLiteral("Luminaire flux from the intensities (%1)").arg(LumensText(import_.SourceFlux)));
    ui_->FrameLumens->setVisible(lumensNeeded_);
    ui_->TxtOut->setText(QDir::toNativeSeparators(DefaultITablePath(sourcePath_)));

    connect(ui_->ComboTurn, &QComboBox::currentIndexChanged, this, [this](int) { Refresh(); });
    for (QRadioButton* option : {ui_->OptStated, ui_->OptFlux, ui_->OptOther})
        connect(option, &QRadioButton::toggled, this, [this](bool on) {
            if (on)
                Refresh();
        });
    connect(ui_->TxtLumens, &QLineEdit::textEdited, this, [this](const QString&) {
        ui_->OptOther->setChecked(true);
        Refresh();
    });
    connect(ui_->CmdBrowse, &QPushButton::clicked, this, [this] { Browse(); });
    connect(ui_->CmdSave, &QPushButton::clicked, this, [this] { Save(); });
    connect(ui_->CmdCancel, &QPushButton::clicked, this, &QDialog::reject);
    Refresh();
}

FrmImportPhotometry::~FrmImportPhotometry() = default;

PhotometryImportOptions FrmImportPhotometry::Options() const
{
    PhotometryImportOptions options;
    const int turn = ui_->ComboTurn->currentData().toInt();
    if (turn >= 0)
        options.Turn = turn;
    if (lumensNeeded_) {
        if (ui_->OptStated->isChecked()) {
            options.Lumens = import_.Source.StatedLumens;
        } else if (ui_->OptFlux->isChecked()) {
            options.Lumens = std::round(import_.SourceFlux);
        } else if (ui_->OptOther->isChecked()) {
            bool ok = false;
            const double lumens = ui_->TxtLumens->text().trimmed().toDouble(&ok);
            // Anything but a positive number leaves the choice open.
            if (ok && lumens > 0)
                options.Lumens = lumens;
        }
    }
    return options;
}

void FrmImportPhotometry::Refresh()
{
    import_ = ImportPhotometry(sourcePath_, Options());
    QStringList lines = PhotometryImportSummary(import_);
    if (import_.Status == PhotometryImportStatus::Refused)
        lines << QString() << import_.Error;
    ui_->TxtSummary->setPlainText(lines.join(u'\n'));
    ui_->CmdSave->setEnabled(SaveEnabled());
}

QString FrmImportPhotometry::SummaryText() const { return ui_->TxtSummary->toPlainText(); }
bool FrmImportPhotometry::LumensChoiceShown() const { return !ui_->FrameLumens->isHidden(); }
bool FrmImportPhotometry::SaveEnabled() const { return import_.Status == PhotometryImportStatus::Converted; }

void FrmImportPhotometry::SetTurn(int turn)
{
    ui_->ComboTurn->setCurrentIndex(ui_->ComboTurn->findData(turn));
}

void FrmImportPhotometry::ChooseLumens(LumensChoice choice, const QString& otherLumens)
{
    switch (choice) {
    case LumensChoice::Stated: ui_->OptStated->setChecked(true); break;
    case LumensChoice::LuminaireFlux: ui_->OptFlux->setChecked(true); break;
    case LumensChoice::Other:
        ui_->TxtLumens->setText(otherLumens);
        ui_->OptOther->setChecked(true);
        Refresh();
        break;
    }
}

void FrmImportPhotometry::SetOutputPath(const QString& path) { ui_->TxtOut->setText(path); }
QString FrmImportPhotometry::OutputPath() const { return QDir::fromNativeSeparators(ui_->TxtOut->text().trimmed()); }

void FrmImportPhotometry::Browse()
{
    FileDialogRequest request;
    request.title = QStringLiteral("Save I-Table As");
    request.kind = FileKind::ITables;
    request.filter = QStringLiteral("CIE Files (*.cie)|*.cie|Data Files (*.dat)|*.dat|All Files (*.*)|*.*");
    request.presetName = OutputPath();
    request.overwritePrompt = true;
    request.pathMustExist = true;
    request.hideReadOnly = true;
    if (const auto chosen = desktop_.files->SaveFile(request))
        ui_->TxtOut->setText(QDir::toNativeSeparators(*chosen));
}

bool FrmImportPhotometry::Save()
{
    if (!SaveEnabled())
        return false;
    const QString path = OutputPath();
    if (path.isEmpty()) {
        desktop_.messages->Inform(kImportTitle, MessageIcon::Warning, QStringLiteral("Name the I-table file to save."));
        ui_->TxtOut->setFocus();
        return false;
    }
    if (QFileInfo::exists(path) &&
        desktop_.messages->ShowMessage(QStringLiteral("File exists"), MessageIcon::Question, MessageButtons::YesNo,
                                       QDir::toNativeSeparators(path) + QStringLiteral(" already exists.") + kLineBreak
                                           + QStringLiteral("Do you want to replace it?")) != MessageAnswer::Yes) {
        ui_->TxtOut->setFocus();
        return false;
    }
    if (!WriteITableFile(path, import_.Table)) {
        desktop_.messages->Inform(kImportTitle, MessageIcon::Critical,
                                  QStringLiteral("The I-table cannot be written to ") + QDir::toNativeSeparators(path)
                                      + QStringLiteral("."));
        ui_->TxtOut->setFocus();
        return false;
    }
    const QString saved = QStringLiteral("The I-table was saved as ") + QDir::toNativeSeparators(path)
                        + QStringLiteral(" (lamp flux %1 klm).").arg(QString::number(import_.LampFluxKlm(), 'f', 3));
    if (offerOpen_) {
        const MessageAnswer answer = desktop_.messages->ShowMessage(
            kImportTitle, MessageIcon::Question, MessageButtons::YesNo,
            saved + kLineBreak + kLineBreak + QStringLiteral("Open it as the current luminaire?"));
        if (answer == MessageAnswer::Yes)
            openRequest_ = ImportedLuminaire{path, import_.LampFluxKlm(), import_.Source.InputWatts};
    } else {
        desktop_.messages->Inform(kImportTitle, MessageIcon::Information, saved);
    }
    accept();
    return true;
}

std::optional<ImportedLuminaire> ImportPhotometryFromUser(const Desktop& desktop, AppState& state, QWidget* parent,
                                                          bool offerOpen, const std::function<void(QDialog&)>& run)
{
    FileDialogRequest request;
    request.title = kImportTitle;
    request.kind = FileKind::Photometry;
    request.filter = QStringLiteral("Photometric Files (*.ies;*.ldt)|*.ies;*.IES;*.ldt;*.LDT|All Files (*.*)|*.*");
    request.fileMustExist = true;
    request.keepCurrentDirectory = true;
    const std::optional<QString> chosen = desktop.files->OpenFile(request);
    if (!chosen)
        return std::nullopt;
    return ImportPhotometryFile(desktop, state, parent, chosen->trimmed(), offerOpen, run);
}

std::optional<ImportedLuminaire> ImportPhotometryFile(const Desktop& desktop, AppState& state, QWidget* parent,
                                                      const QString& path, bool offerOpen,
                                                      const std::function<void(QDialog&)>& run)
{
    const PhotometryImport first = ImportPhotometry(path);
    if (first.Status == PhotometryImportStatus::Refused) {
        desktop.messages->Inform(kImportTitle, MessageIcon::Critical, first.Error);
        return std::nullopt;
    }
    FrmImportPhotometry form(desktop, state, path, offerOpen, parent);
    if (run)
        run(form);
    else
        form.exec();
    return form.OpenRequest();
}

} // namespace lumivia
