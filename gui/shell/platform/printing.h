#pragma once
// Print dialog and printer of the desktop layer.
#include <QRectF>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

class QPainter;

namespace lumivia {

// Draws a picture (polar curves, luminance map, chart) into the given rectangle of any
// paint device: the screen, an image, an SVG or PDF file, a printed page.
using PicturePaint = std::function<void(QPainter& painter, const QRectF& area)>;

struct PrintChoice {
    int copies = 1;
    // The user asked for the text printout in a file instead of the printer. The Qt print
    // dialog's own "Print to File (PDF)" is not this: it is a printer that writes a PDF.
    bool printToFile = false;
};

// One printed document on the printer chosen in the last print dialog (or the default
// printer). Text is placed by character columns of the current font's average width.
class PrinterDocument {
public:
    virtual ~PrinterDocument() = default;
    virtual void SetFont(const QString& family, int pointSize) = 0;
    virtual void SetPortrait() = 0;
    virtual void SetBold(bool on) = 0;
    virtual void SetItalic(bool on) = 0;
    // Places text on the current line starting at a character column (0 = left edge).
    virtual void PrintAt(int column, const QString& text) = 0;
    // Ends the current line; moves to the next sheet when the page is full.
    virtual void EndLine() = 0;
    virtual void NewPage() = 0;
    // Draws a picture on a page of its own, across the page width and at most the page
    // height, keeping the width to height ratio `aspect`.
    virtual void PrintPicture(const PicturePaint& paint, double aspect) = 0;
    // Finishes the document and sends it; false when the printer reported a failure.
    virtual bool EndDocument() = 0;
    // False once the printer cannot be used (not available, failed to start).
    virtual bool IsValid() const = 0;

    void PrintLine(int column, const QString& text)
    {
        PrintAt(column, text);
        EndLine();
    }
};

class PrintService {
public:
    virtual ~PrintService() = default;
    // Shows the print dialog with the given copy count preset; nullopt when cancelled.
    virtual std::optional<PrintChoice> ShowPrintDialog(int presetCopies) = 0;
    // Starts a document on the printer of the last dialog (or the default printer).
    virtual std::unique_ptr<PrinterDocument> StartDocument() = 0;
    // Starts a document that is written as a PDF file of the printed pages.
    virtual std::unique_ptr<PrinterDocument> StartPdfDocument(const QString& pdfPath) = 0;
};

struct FontChoice {
    QString family;
    int pointSize = 10;
    bool bold = false;
    bool italic = false;
};

class FontService {
public:
    virtual ~FontService() = default;
    // Font dialog over the printer's fonts; nullopt when cancelled.
    virtual std::optional<FontChoice> ChooseFont(const FontChoice& initial) = 0;
    // Font family names the printer offers; empty when no printer is installed.
    virtual QStringList PrinterFontNames() = 0;
    // The installed family that the font system serves for a name: the family itself, or
    // the one an alias or metric-compatible substitute stands for ("Courier New" is served
    // by "Liberation Mono"); empty when the font system knows nothing of the name and
    // would only fall back to its default.
    virtual QString ResolveFontName(const QString& name) = 0;
};

} // namespace lumivia
