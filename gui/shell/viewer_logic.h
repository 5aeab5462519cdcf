#pragma once
// What the report viewer does, apart from its window: reading a report for display, the
// page estimate, printing on paper or to a text file, and saving a copy.
#include "app_state.h"
#include "platform/desktop.h"

#include <QStringList>
#include <optional>

namespace lumivia {

// Everything the viewer needs of the program's state for one report.
struct ViewerSettings {
    QString ReportFilePath;
    int ReportHelpContext = 0;
    QString MainTitle;
    QString AppPath;
    QString HelpFilePath;
    int LeftMargin = 0;
    QString PrintFontName = QStringLiteral("Courier New");
    int PrintFontSize = 10;
    int CountryMode = 0;
    RgbColour FormBackColour = kLightGrey;
    RgbColour FormTextColour = kButtonText;
    // A picture the report carries (the spacing run's chart, the polar curves of an
    // I-table, the luminance map of an engine report): offered beside the report, printed
    // and exported after its last page.
    ReportPicture Picture;
    // The name the save dialogs offer, without extension ("MAIN ROAD NORTH - results");
    // "report" when the caller names none.
    QString DefaultName = QStringLiteral("report");
};

ViewerSettings MakeViewerSettings(const ShellState& shell, const QString& reportPath, int helpContext);

// The report's lines as stored (marks kept); nullopt when it cannot be read.
std::optional<QStringList> ReadReportLines(const QString& path);

// Removes a leading "@B" and then a leading "@I", in any letter case.
QString StripReportMarks(const QString& line);

// Pages the report would take: a form-feed line (not the first) starts a page, and so
// does running past 72 lines.
int EstimatePages(const QStringList& lines);

struct ViewerContent {
    QStringList lines;   // as displayed, marks removed
    int pageCount = 1;
    bool found = false;
};

// The viewer's list: the report without marks, or the no-details page when it is missing.
ViewerContent LoadViewerContent(const QString& path);

// "[ 2 page/s approximately, if printed ]"
QString PageEstimateText(int pages);

// The print-to-file text: per copy, page headings, the lines after LeftMargin blanks with
// their marks, and a closing form-feed line.
QStringList PrintToFileLines(const QStringList& reportLines, int copies, int leftMargin);

// Prints the report once on an open printer document, bold and italic by the marks.
void PrintReportLines(PrinterDocument& printer, const QStringList& reportLines, int leftMargin);

// The report as it prints in the report font, then its picture on a page of its own, and
// the end of the document; false when the document could not be written.
bool PrintReportDocument(PrinterDocument& printer, const QStringList& reportLines, const ViewerSettings& settings);

enum class ViewerActionResult { Done, Cancelled, Failed, NoReport };

// The Print button: print dialog, then either the print-to-file text appended to a file
// chosen in a save dialog (once per copy), or the printer (once). The current directory
// is put back to the application folder if a dialog changed it.
ViewerActionResult PrintReport(const Desktop& desktop, const ViewerSettings& settings);

// "Print to Text File...": the text printout of the Print button's print-to-file choice,
// one copy, appended to a file chosen in the "Print Display To File" dialog.
ViewerActionResult PrintReportToTextFile(const Desktop& desktop, const ViewerSettings& settings);

// "Export PDF...": the report as it prints (page headings, bold and italic lines, page
// breaks, the report font) written to a PDF file chosen in a save dialog. A document that
// cannot be written comes with the message that says so.
Reported<ViewerActionResult> ExportReportPdf(const Desktop& desktop, const ViewerSettings& settings);

// The Save As button: save dialog, the append/overwrite/cancel question for an existing
// file, then the report without marks.
ViewerActionResult SaveReportAs(const Desktop& desktop, const ViewerSettings& settings);

} // namespace lumivia
