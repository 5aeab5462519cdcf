#pragma once
// "Insert Luminaire into Library": an I-table file, its manufacturer, code and texts.
#include "forms/library_context.h"
#include "library_add.h"

#include <QDialog>

#include <memory>

class QComboBox;
class QLineEdit;

namespace Ui {
class FrmInsertLum;
}

namespace lumivia {

class FrmInsertLum : public QDialog {
    Q_OBJECT

public:
    explicit FrmInsertLum(const LibraryContext& context, QWidget* parent = nullptr);
    ~FrmInsertLum() override;

    QComboBox* FileBox() const;
    QComboBox* ManufacturerBox() const;
    QLineEdit* CodeBox() const;
    QLineEdit* DescriptionBox() const;
    QLineEdit* LampTypeBox() const;
    QString HeaderText() const;
    QString RangeText() const;
    bool OkIsDefault() const;
    InsertLumField SelectedField() const { return selected_; }

    // The controls' actions, callable without a click.
    void Browse();
    void LeaveFileBox();
    void ChooseManufacturer(int index);   // 0-based row of the box: manufacturer index + 1
    InsertLumResult Ok();
    void Cancel();

private:
    void ShowHeader(const QString& path);
    void Select(InsertLumField field);
    void SetButtonsEnabled(bool enabled);
    void ClearFields();

    std::unique_ptr<Ui::FrmInsertLum> ui_;
    const LibraryContext& context_;
    InsertLumField selected_ = InsertLumField::None;
};

void OpenInsertLum(const LibraryContext& context);

} // namespace lumivia
