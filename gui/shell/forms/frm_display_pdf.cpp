/*
 * Shows one PDF in a modal window placed over the main window. The constructor builds the widgets,
 * sets the geometry and loads the document last; ShowDocument then asks Loaded before it runs the
 * dialog, so a file that fails to load never appears and the caller gets false. documentPath_ also
 * serves as a flag: ExitForm and closeEvent clear it, and resizeEvent lays out only while it is
 * set.
 */
#include "forms/frm_display_pdf.h"

#include <QCloseEvent>
#include <QLabel>
#include <QPdfDocument>
#include <QPdfView>
#include <QPushButton>

namespace lumivia {

FrmDisplayPDF::FrmDisplayPDF(ScreenInfo& screen, QWidget* mainWindow, const QString& documentPath)
    : QDialog(mainWindow), screen_(screen), documentPath_(documentPath)
{
    setObjectName(QStringLiteral("FrmDisplayPDF"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint
                   | Qt::CustomizeWindowHint);
    setSizeGripEnabled(true);
    setWindowTitle(QStringLiteral("File Displayed:  ") + documentPath_);
    document_ = new QPdfDocument(this);
    view_ = new QPdfView(this);
    view_->setObjectName(QStringLiteral("WebBrowser1"));
    view_->setPageMode(QPdfView::PageMode::MultiPage);
    view_->setZoomMode(QPdfView::ZoomMode::FitToWidth);
    view_->setDocument(document_);
    note_ = new QLabel(QStringLiteral("This window can be moved and re-sized to enhance your "
                                      "viewing experience."), this);
    exit_ = new QPushButton(QStringLiteral("E&xit"), this);
    exit_->setObjectName(QStringLiteral("CmdExit"));
    exit_->adjustSize();
    connect(exit_, &QPushButton::clicked, this, &FrmDisplayPDF::ExitForm);

    if (mainWindow) {
        const QRect main = mainWindow->frameGeometry();
        // At 15 twips to the pixel the left edge lies 10 pixels inside the main window's frame.
        setGeometry(main.left() + screen_.TwipsToPixelsX(150), main.top() + screen_.TwipsToPixelsY(800),
                    main.width() - screen_.TwipsToPixelsX(350), main.height() - screen_.TwipsToPixelsY(1000));
    } else {
        resize(screen_.TwipsToPixelsX(9150), screen_.TwipsToPixelsY(7500));
    }
    LayOut(750);
    document_->load(documentPath_);
}

bool FrmDisplayPDF::Loaded() const
{
    // Loading from a file path finishes before load returns, so the status is already settled when
    // ShowDocument asks.
    return document_->status() == QPdfDocument::Status::Ready;
}

void FrmDisplayPDF::LayOut(int exitOffsetTwips)
{
    const int w = width();
    const int h = height();
    exit_->move(w - exit_->width() - screen_.TwipsToPixelsX(500),
                h - exit_->height() - screen_.TwipsToPixelsY(exitOffsetTwips));
    note_->adjustSize();
    note_->move(screen_.TwipsToPixelsX(200), h - exit_->height() - screen_.TwipsToPixelsY(700));
    // The height comes from the button's new position, so the button must be moved first. The view
    // starts at 50 twips and ends 150 above the button.
    view_->setGeometry(screen_.TwipsToPixelsX(50), screen_.TwipsToPixelsY(50),
                       w - screen_.TwipsToPixelsX(200),
                       exit_->y() - screen_.TwipsToPixelsY(200));
}

void FrmDisplayPDF::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    if (!documentPath_.isEmpty())
        LayOut(650);
}

void FrmDisplayPDF::ExitForm()
{
    documentPath_.clear();
    accept();
}

void FrmDisplayPDF::closeEvent(QCloseEvent* event)
{
    documentPath_.clear();
    QDialog::closeEvent(event);
}

bool PdfDocumentView::ShowDocument(const QString& pdfPath)
{
    FrmDisplayPDF form(screen_, mainWindow_, pdfPath);
    if (!form.Loaded())
        return false;
    form.exec();
    return true;
}

} // namespace lumivia
