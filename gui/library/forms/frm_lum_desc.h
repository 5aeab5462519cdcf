#pragma once
// The luminaire description: texts, flux, input power, maintenance factor (with the calculator),
// upcast angle, IP rating and light source of the chosen I-table.
#include "forms/library_context.h"
#include "luminaire_description.h"

#include <QDialog>

#include <memory>

class QButtonGroup;
class QLineEdit;

namespace Ui {
class FrmLumDesc;
}

namespace lumivia {

class FrmLumDesc : public QDialog {
    Q_OBJECT

public:
    explicit FrmLumDesc(const LibraryContext& context, QWidget* parent = nullptr);
    ~FrmLumDesc() override;

    // The buttons' actions, callable without a click.
    void Mf();
    // The polar curves of the luminaire's I-table in the picture window.
    void PolarCurves();
    void Back();
    // True when the description was confirmed and the dialog closed.
    bool Ok();

    // Fields by their role, for the user's typing and for tests.
    QLineEdit* Field(LumDescField field) const;
    void ChooseIp(int rating);           // 5, 6
    void ChooseLightSource(int index);   // 0-7, -1 none
    int ChosenLightSource() const;
    QString HeaderText() const;
    bool HeaderVisible() const;
    QString IpLimitLabel() const;
    QString StatusText() const;
    LumDescField SelectedField() const { return selected_; }

private:
    void ShowValues(const LuminaireState& values, bool fluxKnown);
    void SetButtonsEnabled(bool enabled);
    LumDescInput Input() const;
    void Select(LumDescField field);

    std::unique_ptr<Ui::FrmLumDesc> ui_;
    const LibraryContext& context_;
    QButtonGroup* ipGroup_ = nullptr;
    QButtonGroup* sourceGroup_ = nullptr;
    // The maintenance factor the dialog stands on: loaded, or accepted in the calculator.
    float maintFactor_ = 0.0f;
    LumDescField selected_ = LumDescField::None;
    QString iTablePath_;  // the table the polar curves are drawn from
};

// Opens the description modally (also directly from File > Open in multi-file mode).
void OpenLumDesc(const LibraryContext& context);

} // namespace lumivia
