#pragma once
// The document window of the Help menu: a PDF inside the program.
#include "platform/desktop.h"

#include <QDialog>
#include <QPointer>

class QPdfDocument;
class QPdfView;
class QLabel;
class QPushButton;

namespace lumivia {

class FrmDisplayPDF : public QDialog {
public:
    FrmDisplayPDF(ScreenInfo& screen, QWidget* mainWindow, const QString& documentPath);

    bool Loaded() const;
    QString DocumentPath() const { return documentPath_; }
    void ExitForm();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void LayOut(int exitOffsetTwips);

    ScreenInfo& screen_;
    QString documentPath_;
    QPdfDocument* document_ = nullptr;
    QPdfView* view_ = nullptr;
    QLabel* note_ = nullptr;
    QPushButton* exit_ = nullptr;
};

// The program's document view service: one FrmDisplayPDF per document, placed over the
// main window.
class PdfDocumentView final : public DocumentView {
public:
    explicit PdfDocumentView(ScreenInfo& screen) : screen_(screen) {}
    void SetMainWindow(QWidget* mainWindow) { mainWindow_ = mainWindow; }
    bool ShowDocument(const QString& pdfPath) override;

private:
    ScreenInfo& screen_;
    QPointer<QWidget> mainWindow_;
};

} // namespace lumivia
