#pragma once
// "Assign Manufacturer Names for Luminaire Library": the names of code ranges 1001-1999
// to 8001-8999.
#include "forms/library_context.h"

#include <QDialog>

#include <memory>

class QLineEdit;

namespace Ui {
class FrmManufact;
}

namespace lumivia {

class FrmManufact : public QDialog {
    Q_OBJECT

public:
    explicit FrmManufact(const LibraryContext& context, QWidget* parent = nullptr);
    ~FrmManufact() override;

    // Field 1-8.
    QLineEdit* NameField(int index) const;
    int SelectedField() const { return selected_; }

    // The buttons' actions, callable without a click.
    bool Ok();
    void Cancel();

private:
    void Select(int field);  // 0-7

    std::unique_ptr<Ui::FrmManufact> ui_;
    const LibraryContext& context_;
    QList<QLineEdit*> fields_;
    int selected_ = 0;
};

void OpenManufact(const LibraryContext& context);

} // namespace lumivia
