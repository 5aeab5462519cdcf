#pragma once
// The I-table selection: a file, or "#" and a library code, then on to the description.
#include "forms/library_context.h"

#include <QDialog>

#include <memory>

class QComboBox;

namespace Ui {
class FrmGetFile;
}

namespace lumivia {

class FrmGetFile : public QDialog {
    Q_OBJECT

public:
    explicit FrmGetFile(const LibraryContext& context, QWidget* parent = nullptr);
    ~FrmGetFile() override;

    QComboBox* Combo() const;
    bool ControlsEnabled() const;

    // The buttons' actions, callable without a click.
    void Browse();
    void SelectFromLibrary();
    // True when the luminaire was described and both dialogs closed.
    bool Next();
    void Cancel();

private:
    void SetControlsEnabled(bool enabled);
    // A photometric file chosen as an I-table: the import offered; true when it made the
    // current luminaire (both dialogs then closed).
    bool OfferImport(const QString& path, const QString& kind);

    std::unique_ptr<Ui::FrmGetFile> ui_;
    const LibraryContext& context_;
};

// File > Open I-Table... outside multi-file mode.
void OpenGetFile(const LibraryContext& context);

} // namespace lumivia
