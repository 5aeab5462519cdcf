/*
 * Shows a report file as lines in a list, with a page estimate and a row of buttons below. The
 * constructor applies the ViewerSettings, places the window, loads the content and ends with
 * LayOut, which resizeEvent repeats. The report actions pass desktop_ and settings_ to functions
 * outside the class and keep the buttons disabled while they run. FormReportViewer prepares the
 * settings and runs a fresh modal viewer for each report.
 */
#include "forms/frm_viewer.h"

#include "ui_frm_viewer.h"

#include <QFont>
#include <QGuiApplication>
#include <QPalette>
#include <QShortcut>

namespace lumivia {

namespace {

// The SystemButtonText flag wins over the three colour values, which are then ignored.
QColor ToColor(const RgbColour& colour, const QPalette& palette)
{
    return colour.SystemButtonText ? palette.color(QPalette::ButtonText)
                                   : QColor(colour.Red, colour.Green, colour.Blue);
}

constexpr int kButtonGapTwips = 120;
constexpr int kRightMarginTwips = 500;

} // namespace

FrmViewer::FrmViewer(const Desktop& desktop, const ViewerSettings& settings, QWidget* mainWindow)
    : QDialog(mainWindow), ui_(std::make_unique<Ui::FrmViewer>()), desktop_(desktop), settings_(settings)
{
    ui_->setupUi(this);
    // Sizable, without minimise and maximise buttons.
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    setWindowTitle(settings_.MainTitle);

    QPalette palette = this->palette();
    // ToColor reads the palette while it is being changed, but it takes only ButtonText from it,
    // which is not set here, so the order of these two calls does not matter.
    palette.setColor(QPalette::Window, ToColor(settings_.FormBackColour, palette));
    palette.setColor(QPalette::WindowText, ToColor(settings_.FormTextColour, palette));
    setPalette(palette);
    setAutoFillBackground(true);

    QFont listFont(QStringLiteral("Courier New"));
    listFont.setStyleHint(QFont::TypeWriter);
    listFont.setPointSizeF(9.75);
    ui_->lstReport->setFont(listFont);
    QPalette listPalette = ui_->lstReport->palette();
    listPalette.setColor(QPalette::Base, QColor(255, 255, 192));
    listPalette.setColor(QPalette::Text, Qt::black);
    ui_->lstReport->setPalette(listPalette);

    // The help key opens the help document at the report's section.
    auto* help = new QShortcut(QKeySequence::HelpContents, this);
    connect(help, &QShortcut::activated, this, &FrmViewer::ShowHelp);

    connect(ui_->cmdPrint, &QPushButton::clicked, this, &FrmViewer::Print);
    connect(ui_->cmdSaveAs, &QPushButton::clicked, this, &FrmViewer::SaveAs);
    connect(ui_->cmdExportPdf, &QPushButton::clicked, this, &FrmViewer::ExportPdf);
    connect(ui_->cmdPrintText, &QPushButton::clicked, this, &FrmViewer::PrintToTextFile);
    // These buttons only ever grow: a caption that needs more than the designed width gets it.
    // This must happen before LayOut, which positions the row from the actual widths.
    for (QPushButton* button : {ui_->cmdPrintText, ui_->cmdExportPdf})
        button->resize(qMax(button->width(), button->sizeHint().width()), button->height());
    connect(ui_->cmdClose, &QPushButton::clicked, this, &FrmViewer::CloseViewer);
    // The button needs both a picture and a function to show it. Otherwise pictureButton_ stays
    // null, and the other methods test for that.
    if (settings_.Picture.IsSet() && settings_.Picture.show) {
        pictureButton_ = new QPushButton(settings_.Picture.caption, this);
        pictureButton_->setObjectName(QStringLiteral("cmdPicture"));
        pictureButton_->resize(qMax(ui_->cmdClose->width(), pictureButton_->sizeHint().width()),
                               ui_->cmdClose->height());
        connect(pictureButton_, &QPushButton::clicked, this, &FrmViewer::ShowPicture);
    }

    PlaceRelativeTo(mainWindow);
    if (pictureButton_) {
        // Room for the picture's button beside the others.
        int needed = TwipsX(kRightMarginTwips) + TwipsX(120) + TwipsX(2400);
        // With the gaps and margins of LayOut, this width leaves the estimate exactly 2400 twips
        // beside the buttons. At 15 twips to the pixel and six buttons of 100 pixels: 33 + 8 + 160
        // + 6 * 108 = 849. The leftmost button then stands at 176, which leaves 160 after two
        // margins of 8. A window that is already wider keeps its size.
        for (QPushButton* button : {ui_->cmdClose, ui_->cmdPrint, ui_->cmdSaveAs, ui_->cmdExportPdf,
                                    ui_->cmdPrintText, pictureButton_})
            needed += button->width() + TwipsX(kButtonGapTwips);
        if (width() < needed)
            resize(needed, height());
    }

    ui_->lstReport->clear();
    const ViewerContent content = LoadViewerContent(settings_.ReportFilePath);
    ui_->lstReport->addItems(content.lines);
    pageCount_ = content.pageCount;
    // The text has to be set before LayOut, which measures the label to choose its place.
    ui_->lblPages->setText(PageEstimateText(pageCount_));
    ui_->cmdClose->setDefault(true);
    ui_->cmdClose->setFocus();
    // Qt holds back the resize events of a hidden window until it is shown, so the first layout is
    // done directly.
    LayOut();
}

// Defined here because the header only declares Ui::FrmViewer, and unique_ptr needs the complete
// type to delete it.
FrmViewer::~FrmViewer() = default;

// Without a screen service 15 twips count as one pixel, so 120 twips give 8.
int FrmViewer::TwipsX(int twips) const
{
    return desktop_.screen ? desktop_.screen->TwipsToPixelsX(twips) : qRound(twips / 15.0);
}

int FrmViewer::TwipsY(int twips) const
{
    return desktop_.screen ? desktop_.screen->TwipsToPixelsY(twips) : qRound(twips / 15.0);
}

// The position is taken from the main window's outer frame, the size from its inner area. Without
// a main window only a fixed size is set and Qt chooses the position. CountryMode 1 makes the
// viewer wider, by 93 pixels instead of 13 at 15 twips to the pixel.
void FrmViewer::PlaceRelativeTo(QWidget* mainWindow)
{
    if (!mainWindow) {
        resize(TwipsX(9700), TwipsY(8500));
        return;
    }
    const QRect main = mainWindow->frameGeometry();
    const int extra = settings_.CountryMode == 1 ? 1400 : 200;
    move(main.left() + TwipsX(250), main.top() + TwipsY(250));
    resize(mainWindow->width() + TwipsX(extra), mainWindow->height());
}

// Places the buttons from right to left, each from the x of the one before, so the order of the
// moves matters. The label and the list then take the space that is left.
void FrmViewer::LayOut()
{
    const int w = width();
    const int h = height();
    QPushButton* close = ui_->cmdClose;
    QPushButton* print = ui_->cmdPrint;
    QPushButton* save = ui_->cmdSaveAs;
    // The two offsets leave a margin of 200 twips below the buttons. At 15 twips to the pixel, a
    // height of 600 and buttons 30 high, the top is 600 - 30 - 40 + 27 = 557, with 13 pixels free
    // underneath.
    const int buttonTop = h - close->height() - TwipsY(600) + TwipsY(400);
    const int gap = TwipsX(kButtonGapTwips);
    close->move(w - close->width() - TwipsX(kRightMarginTwips), buttonTop);
    print->move(close->x() - gap - print->width(), buttonTop);
    save->move(print->x() - gap - save->width(), buttonTop);
    // Export PDF and the text printout stand left of Save As.
    QPushButton* pdf = ui_->cmdExportPdf;
    QPushButton* text = ui_->cmdPrintText;
    pdf->move(save->x() - gap - pdf->width(), buttonTop);
    text->move(pdf->x() - gap - text->width(), buttonTop);
    QWidget* leftmost = text;
    if (pictureButton_) {
        pictureButton_->move(text->x() - gap - pictureButton_->width(), buttonTop);
        leftmost = pictureButton_;
    }
    QLabel* pages = ui_->lblPages;
    const int pagesLeft = TwipsX(120);
    int listBottom = h - TwipsY(1200) + TwipsY(400);
    // The estimate stays beside the buttons only if its full text fits with a margin of 120 twips
    // on both sides.
    if (pagesLeft + pages->sizeHint().width() + TwipsX(120) <= leftmost->x()) {
        pages->move(pagesLeft, h - pages->height() - TwipsY(700) + TwipsY(400));
        pages->resize(leftmost->x() - TwipsX(120) - pagesLeft, pages->height());
    } else {
        // Too narrow for the estimate beside the buttons: it goes above them.
        pages->move(pagesLeft, buttonTop - pages->height() - TwipsY(60));
        pages->resize(qMax(0, w - 2 * pagesLeft), pages->height());
        // The list now has to end above the label instead of at its usual bottom.
        listBottom = pages->y() - TwipsY(60);
    }
    ui_->lstReport->setGeometry(0, 0, qMax(0, w - TwipsX(100)), qMax(0, listBottom));
}

void FrmViewer::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    LayOut();
}

// Reads the list itself, not the report file, so the result is empty once CloseViewer has cleared
// it.
QStringList FrmViewer::displayedLines() const
{
    QStringList lines;
    for (int i = 0; i < ui_->lstReport->count(); ++i)
        lines.append(ui_->lstReport->item(i)->text());
    return lines;
}

QString FrmViewer::pageEstimateText() const
{
    return ui_->lblPages->text();
}

// The picture button is not part of this answer, although SetButtonsEnabled switches it too.
bool FrmViewer::buttonsEnabled() const
{
    return ui_->cmdPrint->isEnabled() && ui_->cmdClose->isEnabled() && ui_->cmdSaveAs->isEnabled() &&
           ui_->cmdExportPdf->isEnabled() && ui_->cmdPrintText->isEnabled();
}

void FrmViewer::SetButtonsEnabled(bool enabled)
{
    ui_->cmdPrint->setEnabled(enabled);
    ui_->cmdClose->setEnabled(enabled);
    ui_->cmdSaveAs->setEnabled(enabled);
    ui_->cmdExportPdf->setEnabled(enabled);
    ui_->cmdPrintText->setEnabled(enabled);
    if (pictureButton_)
        pictureButton_->setEnabled(enabled);
    if (enabled)
        ui_->cmdClose->setDefault(true);
}

// The buttons are off during the call, so a click that arrives meanwhile starts neither a second
// action nor Close. The result is for direct callers; the clicked signal ignores it. SaveAs and
// PrintToTextFile follow the same pattern.
ViewerActionResult FrmViewer::Print()
{
    SetButtonsEnabled(false);
    const ViewerActionResult result = PrintReport(desktop_, settings_);
    SetButtonsEnabled(true);
    return result;
}

ViewerActionResult FrmViewer::SaveAs()
{
    SetButtonsEnabled(false);
    const ViewerActionResult result = SaveReportAs(desktop_, settings_);
    SetButtonsEnabled(true);
    return result;
}

ViewerActionResult FrmViewer::ExportPdf()
{
    SetButtonsEnabled(false);
    // The export returns its messages instead of showing them. They are shown here, before the
    // buttons come back, and need desktop_.messages to be set.
    const Reported<ViewerActionResult> exported = ExportReportPdf(desktop_, settings_);
    desktop_.messages->Show(exported.notices);
    SetButtonsEnabled(true);
    return exported.result;
}

ViewerActionResult FrmViewer::PrintToTextFile()
{
    SetButtonsEnabled(false);
    const ViewerActionResult result = PrintReportToTextFile(desktop_, settings_);
    SetButtonsEnabled(true);
    return result;
}

void FrmViewer::ShowPicture()
{
    // ShowPicture can be called without the button, so the function is tested again; calling an
    // empty std::function would throw.
    if (!settings_.Picture.show)
        return;
    SetButtonsEnabled(false);
    settings_.Picture.show(this);
    SetButtonsEnabled(true);
}

void FrmViewer::CloseViewer()
{
    ui_->lstReport->clear();
    accept();
}

// Without a help service the key does nothing.
void FrmViewer::ShowHelp()
{
    if (desktop_.help)
        desktop_.help->ShowHelp(settings_.HelpFilePath, settings_.ReportHelpContext);
}

void FormReportViewer::ShowReportViewer(const QString& reportPath, int helpContext)
{
    // An empty picture keeps both kinds of report on one path.
    ShowReportWithPicture(reportPath, helpContext, ReportPicture());
}

void FormReportViewer::ShowReportWithPicture(const QString& reportPath, int helpContext, const ReportPicture& picture)
{
    ViewerSettings settings = MakeViewerSettings(shell_, reportPath, helpContext);
    settings.Picture = picture;
    // Without a name function the DefaultName from MakeViewerSettings stands.
    if (names_)
        settings.DefaultName = names_(helpContext);
    // The viewer copies the settings. mainWindow_ turns null when that window is destroyed, and
    // PlaceRelativeTo then uses its fixed size.
    FrmViewer viewer(desktop_, settings, mainWindow_.data());
    viewer.exec();
}

} // namespace lumivia
