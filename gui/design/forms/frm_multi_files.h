#pragma once
// The multi-file chooser: a drive, a folder and several I-table files of that folder.
#include "app_state.h"
#include "platform/desktop.h"

#include <QDialog>

#include <memory>

class QFileSystemModel;

namespace Ui {
class FrmMultiFiles;
}

namespace lumivia {

class FrmMultiFiles : public QDialog {
    Q_OBJECT
public:
    FrmMultiFiles(AppState& state, const Desktop& desktop, QWidget* mainWindow = nullptr);
    ~FrmMultiFiles() override;

    // The folder whose files the list shows.
    QString folder() const { return folder_; }
    void SetFolder(const QString& path);
    // Selects the named files of the list (tests and keyboard users).
    void SelectFiles(const QStringList& names);
    QStringList listedFiles() const;

    void Next();
    void Cancel();

protected:
    void reject() override;

private:
    void FillDrives();
    void FillFiles();

    std::unique_ptr<Ui::FrmMultiFiles> ui_;
    AppState& state_;
    const Desktop& desktop_;
    QFileSystemModel* folders_ = nullptr;
    QString folder_;
};

} // namespace lumivia
