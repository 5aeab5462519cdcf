/*
 * Lets the user edit the program's options in a fixed-size dialog over the main window. The boxes
 * are filled from the shell state, and Input gathers them again for SaveOptions or CancelOptions,
 * whose answer decides whether the dialog closes or stays open with a box to correct. An event
 * filter on the text boxes selects their text on entry and tidies it on leaving.
 */
#include "forms/frm_options.h"

#include "forms/form_style.h"
#include "forms/picture_sources.h"
#include "ui_frm_options.h"

#include <QEvent>
#include <QTimer>

namespace lumivia {

FrmOptions::FrmOptions(ShellState& shell, const Desktop& desktop, QWidget* mainWindow)
    : QDialog(mainWindow), ui_(std::make_unique<Ui::FrmOptions>()), shell_(shell), desktop_(desktop)
{
    ui_->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint
                   | Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint);
    // Holds the dialog at the size its layout asks for, so it cannot be resized.
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    ApplyFormColours(*this, shell_);
    // Without a main window or a screen, placing is left to Qt.
    if (mainWindow && desktop_.screen)
        move(mainWindow->frameGeometry().topLeft()
             + QPoint(desktop_.screen->TwipsToPixelsX(500), desktop_.screen->TwipsToPixelsY(900)));
    ui_->PicFlag0->setPixmap(SmallFlagPicture(0, 36, 18));
    ui_->PicFlag1->setPixmap(SmallFlagPicture(1, 36, 18));
    SetInput(OptionsFromState(shell_));
    ui_->CmdSave->setDefault(true);

    for (QLineEdit* box : {ui_->TxtCompany, ui_->TxtLeftMargin, ui_->TxtFontName, ui_->TxtFontSize, ui_->TxtBurningHours})
        box->installEventFilter(this);
    connect(ui_->CmdSave, &QPushButton::clicked, this, &FrmOptions::Save);
    connect(ui_->CmdCancel, &QPushButton::clicked, this, &FrmOptions::CancelForm);
    connect(ui_->CmdQuit, &QPushButton::clicked, this, &FrmOptions::Quit);
    connect(ui_->CmdFonts, &QPushButton::clicked, this, &FrmOptions::Fonts);
}

// Defined here because unique_ptr needs the complete Ui::FrmOptions type to delete it.
FrmOptions::~FrmOptions() = default;

OptionsInput FrmOptions::Input() const
{
    OptionsInput input;
    input.company = ui_->TxtCompany->text();
    input.margin = ui_->TxtLeftMargin->text();
    input.fontName = ui_->TxtFontName->text();
    input.fontSize = ui_->TxtFontSize->text();
    input.burningHours = ui_->TxtBurningHours->text();
    // -1 stands for neither country button being checked.
    input.country = ui_->OptCountry0->isChecked() ? 0 : ui_->OptCountry1->isChecked() ? 1 : -1;
    return input;
}

void FrmOptions::SetInput(const OptionsInput& input)
{
    ui_->TxtCompany->setText(input.company);
    ui_->TxtLeftMargin->setText(input.margin);
    ui_->TxtFontName->setText(input.fontName);
    ui_->TxtFontSize->setText(input.fontSize);
    ui_->TxtBurningHours->setText(input.burningHours);
    ui_->OptCountry0->setChecked(input.country == 0);
    ui_->OptCountry1->setChecked(input.country == 1);
}

QLineEdit* FrmOptions::Box(OptionsField field) const
{
    switch (field) {
    case OptionsField::Company: return ui_->TxtCompany;
    case OptionsField::Margin: return ui_->TxtLeftMargin;
    case OptionsField::FontName: return ui_->TxtFontName;
    case OptionsField::FontSize: return ui_->TxtFontSize;
    case OptionsField::BurningHours: return ui_->TxtBurningHours;
    // Fields without a text box give null, and FocusField then does nothing.
    default: return nullptr;
    }
}

void FrmOptions::FocusField(OptionsField field)
{
    if (QLineEdit* box = Box(field)) {
        box->setFocus();
        box->selectAll();
    }
}

bool FrmOptions::eventFilter(QObject* watched, QEvent* event)
{
    auto* box = qobject_cast<QLineEdit*>(watched);
    if (box && event->type() == QEvent::FocusIn)
        QTimer::singleShot(0, box, [box] { box->selectAll(); });
    else if (box && event->type() == QEvent::FocusOut)
        box->setText(OptionsBoxOnLeave(box->text()));
    return QDialog::eventFilter(watched, event);
}

void FrmOptions::Save()
{
    // SaveOptions names the field it could not take, or None. On a failure the dialog stays open
    // with that box selected for retyping.
    const OptionsField failed = SaveOptions(Input(), shell_, desktop_);
    if (failed == OptionsField::None)
        accept();
    else
        FocusField(failed);
}

void FrmOptions::CancelForm()
{
    // When CancelOptions returns false, the dialog stays open and the entries are kept.
    if (CancelOptions(Input(), *desktop_.messages))
        reject();
    else
        FocusField(OptionsField::Company);
}

void FrmOptions::Quit()
{
    // The callback comes from SetQuit; without one, Quit just closes the dialog as rejected.
    if (quit_)
        quit_();
    reject();
}

void FrmOptions::Fonts()
{
    FontChoice initial;
    // Fonts writes its results with a leading space, so they are trimmed on the way back: " Arial"
    // becomes "Arial". A size that is not a number becomes 0.
    initial.family = ui_->TxtFontName->text().trimmed();
    initial.pointSize = ui_->TxtFontSize->text().trimmed().toInt();
    const auto chosen = desktop_.fonts->ChooseFont(initial);
    // A cancelled font dialog leaves both boxes as they were.
    if (!chosen)
        return;
    ui_->TxtFontName->setText(QStringLiteral(" ") + chosen->family);
    ui_->TxtFontSize->setText(QStringLiteral(" ") + QString::number(chosen->pointSize));
}

} // namespace lumivia
