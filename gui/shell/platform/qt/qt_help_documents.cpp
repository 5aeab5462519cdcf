#include "platform/qt/qt_help_documents.h"

#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QPdfDocument>
#include <QPdfView>
#include <QPushButton>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

namespace lumivia {

QtHelpViewer::~QtHelpViewer()
{
    delete window_.data();
}

void QtHelpViewer::ShowHelp(const QString& helpFilePath, int contextNumber)
{
    if (!window_) {
        window_ = new QDialog(nullptr, Qt::Window);
        window_->setWindowTitle(QStringLiteral("Lumivia Help"));
        window_->resize(720, 560);
        auto* layout = new QVBoxLayout(window_);
        browser_ = new QTextBrowser(window_);
        browser_->setOpenExternalLinks(false);
        layout->addWidget(browser_);
        // Help stands beside the program's dialogs, as a help viewer of its own would: a
        // window-modal window without a parent window blocks no other window, and, as the
        // latest modal window, no dialog's modality blocks it.
        window_->setWindowModality(Qt::WindowModal);
    }
    const QUrl source = QUrl::fromLocalFile(QFileInfo(helpFilePath).absoluteFilePath());
    if (browser_->source() != source)
        browser_->setSource(source);
    if (contextNumber > 0)
        browser_->scrollToAnchor(HelpAnchorName(contextNumber));
    // A dialog opened after the help window blocks it; shown anew, it is the latest again.
    if (window_->isVisible() && QApplication::activeModalWidget() != window_)
        window_->hide();
    window_->show();
    window_->raise();
    window_->activateWindow();
}

void QtHelpViewer::CloseHelp()
{
    if (window_)
        window_->close();
}

QWidget* QtHelpViewer::Window() const
{
    return window_.data();
}

bool QtDocumentView::ShowDocument(const QString& pdfPath)
{
    QPdfDocument document;
    if (document.load(pdfPath) != QPdfDocument::Error::None)
        return false;
    QDialog dialog(QApplication::activeWindow());
    dialog.setWindowTitle(QStringLiteral("File Displayed:  ") + pdfPath);
    dialog.resize(800, 900);
    auto* layout = new QVBoxLayout(&dialog);
    auto* view = new QPdfView(&dialog);
    view->setPageMode(QPdfView::PageMode::MultiPage);
    view->setDocument(&document);
    layout->addWidget(view);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, &dialog);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    layout->addWidget(buttons);
    dialog.exec();
    return true;
}

} // namespace lumivia
