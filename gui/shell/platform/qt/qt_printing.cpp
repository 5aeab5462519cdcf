#include "platform/qt/qt_printing.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontMetrics>
#include <QPageLayout>
#include <QPainter>
#include <QPrintDialog>
#include <QTemporaryFile>

#include <cstdio>

#include <sys/stat.h>

namespace lumivia {

namespace {

// Lays out text line by line on the printer, placing it by character columns of the
// current font. The painter starts with the first output so that the orientation set
// before it still applies.
class QtPrinterDocument final : public PrinterDocument {
public:
    explicit QtPrinterDocument(QPrinter& printer) : printer_(printer) {}
    ~QtPrinterDocument() override
    {
        if (painter_.isActive())
            painter_.end();
    }

    void SetFont(const QString& family, int pointSize) override
    {
        font_ = QFont(family, pointSize > 0 ? pointSize : 10);
        font_.setStyleHint(QFont::TypeWriter, QFont::PreferMatch);
        ApplyFont();
    }
    void SetPortrait() override
    {
        if (!painter_.isActive())
            printer_.setPageOrientation(QPageLayout::Portrait);
    }
    void SetBold(bool on) override
    {
        font_.setBold(on);
        ApplyFont();
    }
    void SetItalic(bool on) override
    {
        font_.setItalic(on);
        ApplyFont();
    }
    void PrintAt(int column, const QString& text) override
    {
        if (!Begin())
            return;
        LeavePicturePage();
        const QFontMetrics metrics(painter_.font(), &printer_);
        const int x = column * metrics.averageCharWidth();
        painter_.drawText(x, y_ + metrics.ascent(), text);
    }
    void EndLine() override
    {
        if (!Begin())
            return;
        LeavePicturePage();
        const QFontMetrics metrics(painter_.font(), &printer_);
        y_ += metrics.lineSpacing();
        if (y_ + metrics.lineSpacing() > painter_.viewport().height())
            NewPage();
    }
    void NewPage() override
    {
        if (!Begin())
            return;
        printer_.newPage();
        y_ = 0;
        pictureOnPage_ = false;
    }
    void PrintPicture(const PicturePaint& paint, double aspect) override
    {
        if (!Begin())
            return;
        if (y_ > 0 || pictureOnPage_)
            NewPage();
        const QRect page = painter_.viewport();
        double width = page.width();
        double height = aspect > 0 ? width / aspect : page.height();
        if (height > page.height()) {
            height = page.height();
            width = height * aspect;
        }
        painter_.save();
        paint(painter_, QRectF(0, 0, width, height));
        painter_.restore();
        ApplyFont();
        pictureOnPage_ = true;
    }
    bool EndDocument() override
    {
        if (!painter_.isActive())
            return !failed_;
        return painter_.end() && !failed_;
    }
    bool IsValid() const override { return !failed_ && printer_.isValid(); }

private:
    bool Begin()
    {
        if (painter_.isActive())
            return true;
        if (failed_ || !painter_.begin(&printer_)) {
            failed_ = true;
            return false;
        }
        ApplyFont();
        return true;
    }
    // Text after a picture starts on the next page.
    void LeavePicturePage()
    {
        if (!pictureOnPage_)
            return;
        pictureOnPage_ = false;
        NewPage();
    }
    void ApplyFont()
    {
        if (painter_.isActive())
            painter_.setFont(font_);
    }

    QPrinter& printer_;
    QPainter painter_;
    QFont font_{QStringLiteral("Courier New"), 10};
    int y_ = 0;
    bool failed_ = false;
    bool pictureOnPage_ = false;
};

} // namespace

QtPrintService::QtPrintService() : printer_(QPrinter::HighResolution) {}

// A document written to a PDF file of its own, with a printer made for it. The pages go to a
// scratch file beside the target, which takes the target's place only when it is whole: the
// PDF writer does not report a disk that refuses its bytes, and a cut-short file would
// otherwise replace a good one (or be taken for a document).
class QtPdfDocument final : public PrinterDocument {
public:
    explicit QtPdfDocument(const QString& pdfPath)
        : printer_(QPrinter::HighResolution), target_(pdfPath),
          scratch_(QFileInfo(pdfPath).absolutePath() + QStringLiteral("/.") + QFileInfo(pdfPath).fileName() +
                   QStringLiteral(".XXXXXX"))
    {
        printer_.setOutputFormat(QPrinter::PdfFormat);
        // Made exclusively here, so that the name is this document's own.
        if (scratch_.open()) {
            scratch_.close();
            printer_.setOutputFileName(scratch_.fileName());
        } else {
            scratchFailed_ = true;
        }
        document_ = std::make_unique<QtPrinterDocument>(printer_);
    }
    void SetFont(const QString& family, int pointSize) override { document_->SetFont(family, pointSize); }
    void SetPortrait() override { document_->SetPortrait(); }
    void SetBold(bool on) override { document_->SetBold(on); }
    void SetItalic(bool on) override { document_->SetItalic(on); }
    void PrintAt(int column, const QString& text) override { document_->PrintAt(column, text); }
    void EndLine() override { document_->EndLine(); }
    void NewPage() override { document_->NewPage(); }
    void PrintPicture(const PicturePaint& paint, double aspect) override { document_->PrintPicture(paint, aspect); }
    bool EndDocument() override
    {
        if (scratchFailed_ || !document_->EndDocument())
            return false;
        // A whole PDF ends with its end-of-file mark; the disk cuts off the end first.
        QFile written(scratch_.fileName());
        if (!written.open(QIODevice::ReadOnly) || written.size() < 6)
            return false;
        written.seek(written.size() - 7);
        if (!written.read(7).trimmed().endsWith("%%EOF"))
            return false;
        written.close();
        // The scratch file was made private; the document gets the old file's permissions,
        // or those of any new file.
        if (QFileInfo::exists(target_)) {
            QFile::setPermissions(scratch_.fileName(), QFileInfo(target_).permissions());
        } else {
            const mode_t mask = ::umask(0);
            ::umask(mask);
            ::chmod(QFile::encodeName(scratch_.fileName()).constData(), 0666 & ~mask);
        }
        if (std::rename(QFile::encodeName(scratch_.fileName()).constData(), QFile::encodeName(target_).constData()) != 0)
            return false;
        scratch_.setAutoRemove(false);
        return true;
    }
    bool IsValid() const override { return !scratchFailed_ && document_->IsValid(); }

private:
    QPrinter printer_;
    QString target_;
    QTemporaryFile scratch_;  // removed unless it became the target
    bool scratchFailed_ = false;
    std::unique_ptr<QtPrinterDocument> document_;
};

std::optional<PrintChoice> QtPrintService::ShowPrintDialog(int presetCopies)
{
    printer_.setCopyCount(presetCopies);
    printer_.setOutputFileName(QString());
    QPrintDialog dialog(&printer_, QApplication::activeWindow());
    dialog.setOption(QAbstractPrintDialog::PrintToFile, true);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    PrintChoice choice;
    choice.copies = printer_.copyCount();
    // The dialog's "Print to File (PDF)" leaves an output file on the printer: the printed
    // pages go into that PDF. The text printout to a file is the viewer's own choice.
    choice.printToFile = false;
    return choice;
}

std::unique_ptr<PrinterDocument> QtPrintService::StartDocument()
{
    return std::make_unique<QtPrinterDocument>(printer_);
}

std::unique_ptr<PrinterDocument> QtPrintService::StartPdfDocument(const QString& pdfPath)
{
    return std::make_unique<QtPdfDocument>(pdfPath);
}

} // namespace lumivia
