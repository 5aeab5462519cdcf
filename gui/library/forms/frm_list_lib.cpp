#include "forms/frm_list_lib.h"

#include "forms/frm_picture.h"
#include "library_edit.h"
#include "library_extract.h"
#include "luminaire_choice.h"
#include "polar_diagram.h"
#include "library_index_file.h"
#include "message_catalogue.h"
#include "text_fields.h"
#include "platform/qt/qt_dialogs.h"
#include "ui_frm_list_lib.h"

#include <QFontMetrics>
#include <QTemporaryDir>
#include <QScrollBar>

#include <QFont>
#include <QDir>
#include <QLabel>
#include <QListWidget>
#include <QVBoxLayout>

namespace lumivia {

namespace {

struct ModeTexts {
    const char* caption;
    const char* instruction;
};

constexpr ModeTexts kModes[] = {
    {"List of Luminaires in Lumivia Library", ""},
    {"Select Luminaire from Library",
     "To select a luminaire - Double Click on the appropriate luminaire in the list."},
    {"Delete Luminaire from Library",
     "To Delete a luminaire - Double Click on the appropriate luminaire in the list."},
    {"Change Luminaire Code Number in Library",
     "To change a luminaire code no. - Double Click on the appropriate luminaire in the list"},
};

int LineCode(const QString& line)
{
    return static_cast<int>(LeadingNumber(line.left(5)));
}

} // namespace

FrmListLib::FrmListLib(const LibraryContext& context, int selectLuminaire, QWidget* parent)
    : QDialog(parent ? parent : context.MainWindow()), ui_(std::make_unique<Ui::FrmListLib>()), context_(context),
      mode_(selectLuminaire >= 0 && selectLuminaire <= 3 ? selectLuminaire : 0)
{
    ui_->setupUi(this);
    setWindowTitle(QString::fromLatin1(kModes[mode_].caption));
    ui_->Label2->setText(QString::fromLatin1(kModes[mode_].instruction));
    ui_->Label2->setVisible(mode_ != 0);
    ui_->Command1->setVisible(mode_ == 0);
    QFont fixed(QStringLiteral("Courier New"));
    fixed.setStyleHint(QFont::TypeWriter);
    ui_->List1->setFont(fixed);
    // Column headings over the list, in its font and indent, so that each stands over its column.
    auto* headings = new QLabel(LibraryListHeading(), this);
    headings->setObjectName(QStringLiteral("LblHeadings"));
    headings->setFont(fixed);
    headings->setIndent(ui_->List1->frameWidth() + 3);
    if (auto* box = qobject_cast<QVBoxLayout*>(layout()))
        box->insertWidget(box->indexOf(ui_->List1), headings);
    // Wide enough for a whole list line (code, manufacturer, description) and the caption.
    ui_->List1->setMinimumWidth(QFontMetrics(fixed).horizontalAdvance(QString(72, u'M')) +
                                ui_->List1->verticalScrollBar()->sizeHint().width() + 8);
    setMinimumWidth(CaptionFitWidth(font(), windowTitle()));
    PlaceLibraryDialog(*this, context_, 0, 0, true);

    connect(ui_->Combo1, &QComboBox::activated, this,
            [this](int index) { ChooseManufacturer(ui_->Combo1->itemText(index)); });
    connect(ui_->List1, &QListWidget::itemDoubleClicked, this,
            [this](QListWidgetItem* item) { DoubleClick(ui_->List1->row(item)); });
    connect(ui_->Command1, &QPushButton::clicked, this, &FrmListLib::Print);
    connect(ui_->cmdPolar, &QPushButton::clicked, this, [this] { PolarCurves(); });
    connect(ui_->Command2, &QPushButton::clicked, this, &FrmListLib::Close);

    const ShellState& shell = context_.state->Shell;
    const auto entries = ReadListedEntries(shell.LibraryIndexPath);
    ui_->Combo1->addItems(ManufacturersOffered(entries.value_or(std::vector<LibraryEntry>{}), shell.ManufacturerNames));
    ui_->Combo1->setCurrentIndex(ui_->Combo1->count() - 1);
    FillList();
}

FrmListLib::~FrmListLib() = default;

QComboBox* FrmListLib::Manufacturers() const { return ui_->Combo1; }
QListWidget* FrmListLib::List() const { return ui_->List1; }
QString FrmListLib::Instruction() const { return ui_->Label2->text(); }
bool FrmListLib::InstructionVisible() const { return !ui_->Label2->isHidden(); }
bool FrmListLib::PrintVisible() const { return !ui_->Command1->isHidden(); }

void FrmListLib::ChooseManufacturer(const QString& name)
{
    const int index = ui_->Combo1->findText(name);
    if (index >= 0)
        ui_->Combo1->setCurrentIndex(index);
    FillList();
}

void FrmListLib::FillList()
{
    const ShellState& shell = context_.state->Shell;
    ui_->List1->clear();
    const auto entries = ReadListedEntries(shell.LibraryIndexPath);
    if (!entries) {
        ShowError(*context_.desktop.messages, kMsgFileNotFound, 0, shell.LibraryIndexPath);
        return;
    }
    const int manufacturer = ChosenManufacturer(ui_->Combo1->currentText(), shell.ManufacturerNames);
    ui_->List1->addItems(LibraryListLines(*entries, manufacturer, shell.ManufacturerNames));
    if (ui_->List1->count() == 0) {
        context_.desktop.messages->Inform(kApplicationTitle, MessageIcon::Warning,
                                          QStringLiteral("No luminaires in Library for selected Manufacturer"));
        ui_->Label2->hide();
        return;
    }
    ui_->Command1->setEnabled(true);
    ui_->List1->setEnabled(true);
}

std::vector<int> FrmListLib::ListedCodes() const
{
    std::vector<int> codes;
    for (int i = 0; i < ui_->List1->count(); ++i)
        codes.push_back(LineCode(ui_->List1->item(i)->text()));
    return codes;
}

void FrmListLib::PolarCurves(int row)
{
    if (row < 0)
        row = ui_->List1->currentRow();
    if (row < 0 || row >= ui_->List1->count()) {
        context_.desktop.messages->Inform(kApplicationTitle, MessageIcon::Information,
                                          QStringLiteral("Select a luminaire in the list first."));
        return;
    }
    const AppState& state = *context_.state;
    const int code = LineCode(ui_->List1->item(row)->text());
    const int entry = FindLibraryEntry(state.Library, code);
    QTemporaryDir scratch;
    const QString path = scratch.filePath(LibraryITableName(code));
    const LibraryExtract extract = entry > 0 && scratch.isValid()
                                       ? ExtractLibraryITable(state.Shell, state.Library, entry, path)
                                       : LibraryExtract{false, QStringLiteral("Luminaire %1 is not in the library.").arg(code)};
    if (!extract.Ok) {
        context_.desktop.messages->Inform(kApplicationTitle, MessageIcon::Critical, extract.Error);
        return;
    }
    const PolarDiagramRead read = ReadPolarDiagram(path);
    context_.desktop.messages->Show(read.Messages);
    if (!read.Ok) {
        ShowError(*context_.desktop.messages, kMsgNotCieFormat);
        return;
    }
    FrmPicture picture(context_.desktop, NamedFor(PolarPicture(read.Diagram), QString::number(code)),
                       QStringLiteral("Polar Curves - #%1 %2").arg(code).arg(read.Diagram.description), this);
    context_.Run(picture);
}

void FrmListLib::DoubleClick(int row)
{
    if (row < 0 || row >= ui_->List1->count())
        return;
    const int code = LineCode(ui_->List1->item(row)->text());
    switch (mode_) {
    case 1:
        selectedLibCode_ = code;
        accept();
        return;
    case 2:
        Delete(row, code);
        break;
    case 3:
        ChangeCode(row, code);
        break;
    default:
        break;
    }
    ui_->List1->setEnabled(true);
    ui_->Combo1->setEnabled(true);
}

void FrmListLib::Delete(int row, int code)
{
    MessageService& messages = *context_.desktop.messages;
    const MessageAnswer answer = messages.ShowMessage(QStringLiteral("Confirm Deletion from Library"),
                                                      MessageIcon::Question, MessageButtons::YesNoCancel,
                                                      ConfirmDeletionText(code));
    if (answer != MessageAnswer::Yes)
        return;
    AppState& state = *context_.state;
    if (const LibraryFilesChange change = DeleteLibraryLuminaire(state.Shell, state.Library, code); !change) {
        messages.Inform(kApplicationTitle, MessageIcon::Critical, change.error);
        return;
    }
    delete ui_->List1->takeItem(row);
    selectedLibCode_ = 0;
    messages.Inform(kApplicationTitle, MessageIcon::Information,
                    QStringLiteral(" Luminaire successfully deleted - list updated."));
}

void FrmListLib::ChangeCode(int row, int code)
{
    MessageService& messages = *context_.desktop.messages;
    AppState& state = *context_.state;
    while (true) {
        const QString answer = messages.InputBox(QStringLiteral("New Luminaire Code Number"), NewCodePrompt(code),
                                                 QString()).value_or(QString());
        const NewCodeCheck check = CheckNewCode(answer, code, ListedCodes());
        if (check.verdict == NewCodeCheck::Verdict::End)
            return;
        if (check.verdict == NewCodeCheck::Verdict::AskAgain) {
            ShowError(messages, check.message, check.number);
            continue;
        }
        if (const LibraryFilesChange change = RenumberLibraryLuminaire(state.Shell, state.Library, code,
                                                                       check.newCode);
            !change) {
            messages.Inform(kApplicationTitle, MessageIcon::Critical, change.error);
            return;
        }
        QString description;
        for (const LibraryEntry& entry : state.Library.LibraryEntries)
            if (entry.Code == check.newCode)
                description = entry.Description;
        ui_->List1->item(row)->setText(RenumberedListLine(check.newCode, description, state.Shell.ManufacturerNames));
        selectedLibCode_ = 0;
        messages.Inform(kApplicationTitle, MessageIcon::Information,
                        QStringLiteral(" Luminaire code number changed successfully - list updated."));
        return;
    }
}

ListingResult FrmListLib::Print()
{
    QStringList lines;
    for (int i = 0; i < ui_->List1->count(); ++i)
        lines << ui_->List1->item(i)->text();
    const Reported<ListingResult> printed = PrintLibraryList(context_.desktop, context_.state->Shell, lines);
    context_.desktop.messages->Show(printed.notices);
    return printed.result;
}

void FrmListLib::Close()
{
    ui_->List1->clear();
    reject();
}

void OpenListLib(const LibraryContext& context, int selectLuminaire)
{
    FrmListLib form(context, selectLuminaire);
    context.Run(form);
}

QString ExtractedITableName(int code, const QString& description)
{
    QString name = description.simplified();
    for (const QChar c : QStringLiteral("/\\:*?\"<>|"))
        name.replace(c, u'-');
    return QString::number(code) + (name.isEmpty() ? QString() : QStringLiteral(" - ") + name) + QStringLiteral(".cie");
}

void ExtractLuminaireFromUser(const LibraryContext& context)
{
    int code = 0;
    {
        FrmListLib list(context, 1);
        context.Run(list);
        code = list.SelectedLibCode();
    }
    AppState& state = *context.state;
    const int entry = code != 0 ? FindLibraryEntry(state.Library, code) : 0;
    if (entry == 0)
        return;
    FileDialogRequest request;
    request.title = QStringLiteral("Extract Luminaire As I-Table");
    request.kind = FileKind::ITables;
    request.filter = QStringLiteral("CIE Files (*.cie)|*.cie|All Files (*.*)|*.*");
    request.presetName =
        ExtractedITableName(code, state.Library.LibraryEntries[static_cast<std::size_t>(entry - 1)].Description);
    // The folder I-tables were last chosen in; the application folder (the current one) at first.
    request.overwritePrompt = true;
    const std::optional<QString> chosen = context.desktop.files->SaveFile(request);
    if (!chosen)
        return;
    const QString path = chosen->trimmed();
    const LibraryExtract extract = ExtractLibraryITable(state.Shell, state.Library, entry, path);
    if (!extract.Ok) {
        context.desktop.messages->Inform(kApplicationTitle, MessageIcon::Critical, extract.Error);
        return;
    }
    context.desktop.messages->Inform(kApplicationTitle, MessageIcon::Information,
                                     QStringLiteral("Luminaire code no. ") + QString::number(code) +
                                         QStringLiteral(" written as the I-table ") + QDir::toNativeSeparators(path));
}

} // namespace lumivia
