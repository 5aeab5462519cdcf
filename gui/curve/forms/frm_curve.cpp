/*
 * Shows the curve spacing dialog: two input boxes, three result labels and a report. Opening it
 * fills the boxes from the application state; Calculate checks them, writes accepted values back
 * to that state, fills the labels and then shows the report. The labels must match the boxes, so
 * they are emptied as soon as the user edits or clicks in a box and again at the start of each
 * calculation. A new form is built for each opening, so the state is all that carries over.
 */
#include "forms/frm_curve.h"

#include "forms/form_style.h"
#include "message_catalogue.h"
#include "ui_frm_curve.h"

#include <QEvent>
#include <QTimer>

namespace lumivia {

FrmCurve::FrmCurve(AppState& state, const Desktop& desktop, QWidget* mainWindow)
    : QDialog(mainWindow), ui_(std::make_unique<Ui::FrmCurve>()), state_(state), desktop_(desktop)
{
    ui_->setupUi(this);
    // Replaces the whole set of window flags, which leaves a title and a close button but no
    // minimise or maximise button.
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint
                   | Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint);
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    ApplyFormColours(*this, state_.Shell);
    ApplyFormColours(*ui_->Frame1, state_.Shell);
    for (QLineEdit* box : {ui_->Text1, ui_->Text2}) {
        QFont font(QStringLiteral("Arial"));
        font.setPointSizeF(9.75);
        font.setBold(true);
        box->setFont(font);
    }
    ui_->Command1->setDefault(true);
    // Filled before the signals are connected. A stored value of 0 leaves its box empty.
    ui_->Text1->setText(CurveStartText(state_.Job.JobSpacingFrom));
    ui_->Text2->setText(CurveStartText(state_.Shell.CurveRadius));
    ClearResults();

    for (QLineEdit* box : {ui_->Text1, ui_->Text2}) {
        box->installEventFilter(this);
        // textEdited reports only the user's changes, not those made by setText.
        connect(box, &QLineEdit::textEdited, this, &FrmCurve::ClearResults);
    }
    connect(ui_->Command1, &QPushButton::clicked, this, &FrmCurve::Calculate);
    connect(ui_->Command2, &QPushButton::clicked, this, &QDialog::reject);

    if (mainWindow) {
        // The size has to be settled before the move, since centring uses half the width and
        // height.
        adjustSize();
        move(mainWindow->frameGeometry().center() - QPoint(width() / 2, height() / 2));
    }
}

// Defined here because destroying the unique_ptr needs the full Ui::FrmCurve type, which comes
// from ui_frm_curve.h.
FrmCurve::~FrmCurve() = default;

QLineEdit* FrmCurve::SpacingBox() const { return ui_->Text1; }
QLineEdit* FrmCurve::RadiusBox() const { return ui_->Text2; }
QString FrmCurve::OutsideText() const { return ui_->LblOutside->text(); }
QString FrmCurve::MedianText() const { return ui_->LblMedian->text(); }
QString FrmCurve::InsideText() const { return ui_->LblInside->text(); }

void FrmCurve::ClearResults()
{
    ui_->LblOutside->clear();
    ui_->LblMedian->clear();
    ui_->LblInside->clear();
}

// Watches the two boxes only. It reacts to an event but does not swallow it: the base class
// decides, so the box still gets its click or focus.
bool FrmCurve::eventFilter(QObject* watched, QEvent* event)
{
    auto* box = qobject_cast<QLineEdit*>(watched);
    if (box && event->type() == QEvent::MouseButtonPress)
        ClearResults();
    // The box is passed as the timer's context, so the delayed call is dropped if the box is
    // destroyed first.
    if (box && event->type() == QEvent::FocusIn)
        // After the focus event the box would place the cursor itself and drop a selection.
        QTimer::singleShot(0, box, [box] { box->selectAll(); });
    return QDialog::eventFilter(watched, event);
}

// True means that the input was accepted and the labels are filled, even when the report could not
// be written; the user then gets a warning and keeps the results on the form.
bool FrmCurve::Calculate()
{
    ClearResults();
    const CurveCheck check = CheckCurveInput(ui_->Text1->text(), ui_->Text2->text(), state_.Shell.CurveRadius,
                                             state_.Job.JobSpacingFrom);
    if (check.Field != CurveField::None) {
        ShowError(*desktop_.messages, check.MessageCode);
        QLineEdit* box = check.Field == CurveField::StraightSpacing ? ui_->Text1 : ui_->Text2;
        box->setFocus();
        // The refused text is selected, so typing replaces it at once.
        box->selectAll();
        return false;
    }
    const CurveSpacings spacings = CurveSpacingsFor(check.StraightSpacing, check.Radius);
    ui_->LblOutside->setText(CurveSpacingText(spacings.Outside));
    ui_->LblMedian->setText(CurveSpacingText(spacings.Median));
    ui_->LblInside->setText(CurveSpacingText(spacings.Inside));
    if (!ShowCurveReport(desktop_, state_.Shell, state_.MultiFile, check.StraightSpacing, check.Radius, spacings))
        desktop_.messages->Inform(kApplicationTitle, MessageIcon::Warning,
                                  QStringLiteral("The curve spacing report could not be written to ")
                                      + state_.Shell.CurveReportPath + QStringLiteral("."));
    return true;
}

// Stores a function that opens the form and runs it until it closes. The desktop is copied, but
// the state is held by reference and must outlive `children`. The main window is asked for at each
// opening, because it may not exist yet at registration.
void AddCurveForm(CurveSlots& children, const Desktop& desktop, AppState& state,
                  std::function<QWidget*()> mainWindow, std::function<void(QDialog&)> run)
{
    children.Curve = [desktop, &state, mainWindow = std::move(mainWindow), run = std::move(run)] {
        FrmCurve form(state, desktop, mainWindow ? mainWindow() : nullptr);
        // A given `run` takes the place of exec() and receives the finished form, so a caller can
        // drive it without the modal loop.
        if (run)
            run(form);
        else
            form.exec();
    };
}

} // namespace lumivia
