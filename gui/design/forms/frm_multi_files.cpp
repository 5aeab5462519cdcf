#include "forms/frm_multi_files.h"

#include "file_helpers.h"
#include "forms/form_style.h"
#include "message_catalogue.h"
#include "multi_files.h"
#include "platform/wildcard.h"
#include "ui_frm_multi_files.h"

#include <QDir>
#include <QFileSystemModel>
#include <QStorageInfo>

namespace lumivia {

FrmMultiFiles::FrmMultiFiles(AppState& state, const Desktop& desktop, QWidget* mainWindow)
    : QDialog(mainWindow), ui_(std::make_unique<Ui::FrmMultiFiles>()), state_(state), desktop_(desktop)
{
    ui_->setupUi(this);
    ApplyFormColours(*this, state_.Shell);
    if (mainWindow && desktop_.screen)
        move(mainWindow->pos() + QPoint(desktop_.screen->TwipsToPixelsX(800), desktop_.screen->TwipsToPixelsY(1000)));

    folders_ = new QFileSystemModel(this);
    folders_->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot);
    folders_->setRootPath(QString());
    ui_->Dir1->setModel(folders_);
    for (int column = 1; column < folders_->columnCount(); ++column)
        ui_->Dir1->hideColumn(column);
    FillDrives();

    // I-tables, and the IES and EULUMDAT files that a run converts as the import does.
    ui_->Text1->setText(QStringLiteral("*.cie;*.ies;*.ldt"));
    connect(ui_->Text1, &QLineEdit::textChanged, this, &FrmMultiFiles::FillFiles);
    connect(ui_->Drive1, &QComboBox::currentTextChanged, this, [this](const QString& drive) {
        if (!drive.isEmpty())
            SetFolder(drive);
    });
    connect(ui_->Dir1, &QTreeView::clicked, this,
            [this](const QModelIndex& index) { SetFolder(folders_->filePath(index)); });
    connect(ui_->Command1, &QPushButton::clicked, this, &FrmMultiFiles::Next);
    connect(ui_->Command2, &QPushButton::clicked, this, &FrmMultiFiles::Cancel);

    // The folder of the previous selection, when it is still there.
    const QString previous = ReadMultiFileFolder(state_.Shell.FileNames[kMultiFileModeFile]);
    SetFolder(!previous.isEmpty() && QDir(previous).exists() ? previous : QDir::currentPath());
}

FrmMultiFiles::~FrmMultiFiles() = default;

void FrmMultiFiles::FillDrives()
{
    QStringList roots;
    for (const QStorageInfo& volume : QStorageInfo::mountedVolumes())
        if (volume.isValid() && volume.isReady())
            roots << volume.rootPath();
    roots.removeDuplicates();
    roots.sort();
    const QSignalBlocker block(ui_->Drive1);
    ui_->Drive1->clear();
    ui_->Drive1->addItems(roots);
}

void FrmMultiFiles::SetFolder(const QString& path)
{
    folder_ = QDir(path).absolutePath();
    // The drive list shows the volume that holds the folder.
    const QString root = QStorageInfo(folder_).rootPath();
    const int drive = ui_->Drive1->findText(root);
    if (drive >= 0 && drive != ui_->Drive1->currentIndex()) {
        const QSignalBlocker block(ui_->Drive1);
        ui_->Drive1->setCurrentIndex(drive);
    }
    const QModelIndex index = folders_->index(folder_);
    if (index.isValid()) {
        ui_->Dir1->setCurrentIndex(index);
        ui_->Dir1->scrollTo(index);
    }
    FillFiles();
}

void FrmMultiFiles::FillFiles()
{
    // Several patterns may be given, separated by ";".
    const QString patterns = ui_->Text1->text().trimmed();
    ui_->File1->clear();
    const QStringList names = QDir(folder_).entryList(QDir::Files, QDir::Name | QDir::IgnoreCase);
    for (const QString& name : names)
        if (WildcardMatchAny(patterns, name))
            ui_->File1->addItem(name);
}

QStringList FrmMultiFiles::listedFiles() const
{
    QStringList names;
    for (int i = 0; i < ui_->File1->count(); ++i)
        names << ui_->File1->item(i)->text();
    return names;
}

void FrmMultiFiles::SelectFiles(const QStringList& names)
{
    for (int i = 0; i < ui_->File1->count(); ++i)
        ui_->File1->item(i)->setSelected(names.contains(ui_->File1->item(i)->text()));
}

void FrmMultiFiles::Next()
{
    QStringList selected;
    for (int i = 0; i < ui_->File1->count(); ++i)
        if (ui_->File1->item(i)->isSelected())
            selected << ui_->File1->item(i)->text();
    const int code = AcceptMultiFileSelection(state_.MultiFile, selected, folder_);
    if (code != 0) {
        ShowError(*desktop_.messages, code);
        return;
    }
    accept();
}

void FrmMultiFiles::Cancel()
{
    state_.MultiFile.MultiFileCount = 0;
    state_.Luminaire.OpenCancelled = 1;
    QDialog::reject();
}

void FrmMultiFiles::reject()
{
    Cancel();
}

} // namespace lumivia
