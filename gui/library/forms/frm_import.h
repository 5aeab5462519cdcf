#pragma once
// " Luminaire Library - Export" / " Luminaire Library - Import": the library files through
// the export folder.
#include "forms/library_context.h"
#include "library_transfer.h"

#include <QDialog>

#include <memory>

class QLineEdit;

namespace Ui {
class FrmImport;
}

namespace lumivia {

class FrmImport : public QDialog {
    Q_OBJECT

public:
    // mode 0 export, 1 import.
    FrmImport(const LibraryContext& context, int mode, QWidget* parent = nullptr);
    ~FrmImport() override;

    QLineEdit* PathBox() const;
    QString Text() const;
    bool ProgressVisible() const;
    // Progress values shown during the last action, in order.
    const std::vector<int>& ProgressSteps() const { return steps_; }

    // The buttons' actions, callable without a click.
    void Browse();
    // Export or import; true when done (after an import the program is ended).
    bool Action();
    void Cancel();

private:
    void ShowProgress(int step);
    void SetControlsEnabled(bool enabled);

    std::unique_ptr<Ui::FrmImport> ui_;
    const LibraryContext& context_;
    int mode_ = 0;
    std::vector<int> steps_;
};

void OpenImport(const LibraryContext& context, bool exportMode);

} // namespace lumivia
