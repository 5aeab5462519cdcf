#pragma once
// The library list in its four modes: 0 list and print, 1 select, 2 delete, 3 change the
// code number.
#include "forms/library_context.h"
#include "library_list.h"

#include <QDialog>

#include <memory>

class QComboBox;
class QListWidget;

namespace Ui {
class FrmListLib;
}

namespace lumivia {

class FrmListLib : public QDialog {
    Q_OBJECT

public:
    FrmListLib(const LibraryContext& context, int selectLuminaire, QWidget* parent = nullptr);
    ~FrmListLib() override;

    QComboBox* Manufacturers() const;
    QListWidget* List() const;
    QString Instruction() const;
    bool InstructionVisible() const;
    bool PrintVisible() const;

    // The controls' actions, callable without a click.
    void ChooseManufacturer(const QString& name);
    void DoubleClick(int row);
    ListingResult Print();
    // The polar curves of the luminaire on `row` (the current row when -1), in the picture
    // window.
    void PolarCurves(int row = -1);
    void Close();

    // The code chosen in select mode; 0 otherwise.
    int SelectedLibCode() const { return selectedLibCode_; }

private:
    void FillList();
    void Delete(int row, int code);
    void ChangeCode(int row, int code);
    std::vector<int> ListedCodes() const;

    std::unique_ptr<Ui::FrmListLib> ui_;
    const LibraryContext& context_;
    int mode_ = 0;
    int selectedLibCode_ = 0;
};

// The main window's List, Delete and Change Code items.
void OpenListLib(const LibraryContext& context, int selectLuminaire);

// The name offered for a library luminaire's I-table file: its code and description, with
// what a file name cannot hold replaced ("2001 - Road lantern LED 40W.cie").
QString ExtractedITableName(int code, const QString& description);

// File > Luminaire Library > Extract Luminaire...: the luminaire chosen in the library list,
// written as an I-table file where the user says, with the message that says where (or why
// not).
void ExtractLuminaireFromUser(const LibraryContext& context);

} // namespace lumivia
