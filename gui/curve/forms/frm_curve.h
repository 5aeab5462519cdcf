#pragma once
// "Curve Spacing Adjustment": the straight-road spacing and the radius of a curve give the
// largest spacing of the primary row outside, in a central median and inside the curve.
#include "app_state.h"
#include "curve_spacing.h"
#include "platform/desktop.h"

#include <QDialog>

#include <functional>
#include <memory>

class QLineEdit;

namespace Ui {
class FrmCurve;
}

namespace lumivia {

class FrmCurve : public QDialog {
    Q_OBJECT

public:
    FrmCurve(AppState& state, const Desktop& desktop, QWidget* mainWindow = nullptr);
    ~FrmCurve() override;

    // Calculate: checks, shows the three spacings and the report. False when a check failed.
    bool Calculate();

    QLineEdit* SpacingBox() const;
    QLineEdit* RadiusBox() const;
    QString OutsideText() const;
    QString MedianText() const;
    QString InsideText() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ClearResults();

    std::unique_ptr<Ui::FrmCurve> ui_;
    AppState& state_;
    const Desktop& desktop_;
};

// The main window's slot of the curve tool.
struct CurveSlots {
    std::function<void()> Curve;
};

// Fills the curve tool's slot of the main window's child forms. `desktop` is copied;
// `state` must outlive the slot. `run` runs the dialog (empty: modally).
void AddCurveForm(CurveSlots& children, const Desktop& desktop, AppState& state,
                  std::function<QWidget*()> mainWindow, std::function<void(QDialog&)> run = {});

} // namespace lumivia
