#pragma once
// The in-program help window and the PDF document view.
#include "platform/help_and_documents.h"

#include <QPointer>

class QDialog;
class QTextBrowser;

namespace lumivia {

// One help window for the whole run; asking again brings it forward at the new section.
class QtHelpViewer final : public HelpViewer {
public:
    ~QtHelpViewer() override;
    void ShowHelp(const QString& helpFilePath, int contextNumber) override;

private:
    QPointer<QDialog> window_;
    QTextBrowser* browser_ = nullptr;
};

class QtDocumentView final : public DocumentView {
public:
    bool ShowDocument(const QString& pdfPath) override;
};

} // namespace lumivia
