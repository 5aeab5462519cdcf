#pragma once
// The in-program help window and the PDF document view.
#include "platform/help_and_documents.h"

#include <QPointer>

class QDialog;
class QTextBrowser;
class QWidget;

namespace lumivia {

// One help window for the whole run; asking again brings it forward at the new section.
class QtHelpViewer final : public HelpViewer {
public:
    ~QtHelpViewer() override;
    void ShowHelp(const QString& helpFilePath, int contextNumber) override;
    void CloseHelp() override;
    // The help window, while it exists (tests look at it).
    QWidget* Window() const;

private:
    QPointer<QDialog> window_;
    QTextBrowser* browser_ = nullptr;
};

class QtDocumentView final : public DocumentView {
public:
    bool ShowDocument(const QString& pdfPath) override;
};

} // namespace lumivia
