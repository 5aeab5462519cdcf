#include "forms/frm_display_rtable.h"

#include "platform/qt/qt_dialogs.h"

#include "message_catalogue.h"
#include "rtable_block.h"
#include "scratch_cleanup.h"
#include "ui_frm_display_rtable.h"

#include <QCoreApplication>
#include <QPalette>

namespace lumivia {

namespace {

QColor ToColor(const RgbColour& colour, const QPalette& palette)
{
    return colour.SystemButtonText ? palette.color(QPalette::ButtonText)
                                   : QColor(colour.Red, colour.Green, colour.Blue);
}

// The dialog sits this far right of and below the main window's top-left corner.
constexpr int kLeftOffsetTwips = 1200;
constexpr int kTopOffsetTwips = 2000;

} // namespace

FrmDisplayRtable::FrmDisplayRtable(const Desktop& desktop, AppState& state, QWidget* mainWindow,
                                   std::function<void()> endProgram)
    : QDialog(mainWindow), ui_(std::make_unique<Ui::FrmDisplayRtable>()), desktop_(desktop), state_(state),
      endProgram_(std::move(endProgram))
{
    ui_->setupUi(this);
    setWindowTitle(state_.Shell.MainTitle);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, ToColor(state_.Shell.FormBackColour, palette));
    palette.setColor(QPalette::WindowText, ToColor(state_.Shell.FormTextColour, palette));
    setPalette(palette);
    setAutoFillBackground(true);

    ui_->Combo3->addItems(RoadSurfaceList());
    ui_->Combo3->setCurrentIndex(-1);
    ui_->Command1->setDefault(true);
    // As tall as its controls, and wide enough for the program's title in the frame.
    setMinimumWidth(CaptionFitWidth(font(), windowTitle()));
    resize(minimumWidth(), sizeHint().height());

    // Picking a surface in the list shows it at once.
    connect(ui_->Combo3, &QComboBox::activated, this, [this](int) { Display(); });
    connect(ui_->Command1, &QPushButton::clicked, this, [this] { Display(); });
    connect(ui_->Command2, &QPushButton::clicked, this, &QDialog::accept);
    connect(ui_->CommandImport, &QPushButton::clicked, this, [this] { Import(); });

    if (mainWindow) {
        const int dx = desktop_.screen ? desktop_.screen->TwipsToPixelsX(kLeftOffsetTwips) : kLeftOffsetTwips / 15;
        const int dy = desktop_.screen ? desktop_.screen->TwipsToPixelsY(kTopOffsetTwips) : kTopOffsetTwips / 15;
        move(mainWindow->frameGeometry().topLeft() + QPoint(dx, dy));
    }
}

FrmDisplayRtable::~FrmDisplayRtable() = default;

QComboBox* FrmDisplayRtable::surfaceList() const
{
    return ui_->Combo3;
}

RTableDisplayResult FrmDisplayRtable::Display()
{
    const Reported<RTableDisplayResult> display = DisplayRTable(desktop_, state_, ui_->Combo3->currentText());
    desktop_.messages->Show(display.notices);
    const RTableDisplayResult result = display.result;
    if (result == RTableDisplayResult::InvalidSelection) {
        ui_->Combo3->setFocus();
    } else if (result == RTableDisplayResult::FileMissing) {
        reject();
        if (endProgram_) {
            endProgram_();
        } else {
            CleanUpScratchFiles(state_.Shell);
            QCoreApplication::exit(1);
        }
    }
    return result;
}

RTableImportOutcome FrmDisplayRtable::Import()
{
    const int number = RoadSurfaceNumber(ui_->Combo3->currentText());
    if (number < 0) {
        ShowError(*desktop_.messages, kMsgInvalidFieldData);
        ui_->Combo3->setFocus();
        return RTableImportOutcome::Cancelled;
    }
    const std::optional<QString> chosen = desktop_.files->OpenFile(RTableImportRequest(number));
    if (!chosen)
        return RTableImportOutcome::Cancelled;
    // A table in the file is replaced only when the user says so.
    const bool present = CheckRTablePresent(state_.Shell.RTablePath, number) == RTablePresence::Present;
    if (present && desktop_.messages->ShowMessage(kApplicationTitle, MessageIcon::Question, MessageButtons::YesNo,
                                                  ReplaceRTableQuestion(number, *chosen)) != MessageAnswer::Yes)
        return RTableImportOutcome::Cancelled;
    const Reported<RTableImportOutcome> imported = ImportRTableFile(state_.Shell, number, *chosen, present);
    desktop_.messages->Show(imported.notices);
    return imported.result;
}

void OpenDisplayRtable(const Desktop& desktop, AppState& state, QWidget* mainWindow,
                       std::function<void()> endProgram)
{
    FrmDisplayRtable form(desktop, state, mainWindow, std::move(endProgram));
    form.exec();
}

} // namespace lumivia
