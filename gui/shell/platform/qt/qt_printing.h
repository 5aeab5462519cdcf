#pragma once
// The print dialog and printed documents on Qt PrintSupport.
#include "platform/printing.h"

#include <QPrinter>

namespace lumivia {

class QtPrintService final : public PrintService {
public:
    QtPrintService();
    std::optional<PrintChoice> ShowPrintDialog(int presetCopies) override;
    std::unique_ptr<PrinterDocument> StartDocument() override;
    std::unique_ptr<PrinterDocument> StartPdfDocument(const QString& pdfPath) override;

private:
    QPrinter printer_;
};

} // namespace lumivia
