#pragma once
// The report text convention: the company heading, the closing lines with the run stamp,
// and handing a finished report file to the viewer (or, in multi-file mode, to the
// collected results file).
#include "app_state.h"
#include "platform/desktop.h"

#include <QDateTime>
#include <QIODevice>
#include <QStringList>

namespace lumivia {

// The report lines of the company heading: a blank line, then the name and its "*"
// underline, both bold and centred on 79 columns.
QStringList ReportHeaderLines(const QString& companyName);

// "Run: " + day/month/year (leading zeros of day and month as blanks) + " at " + hh:mm:ss.
QString RunStamp(const QDateTime& when);

// The closing lines of a report file: an empty line, 75 "-", and the italic version line
// with the run stamp ending in column 75.
QStringList ReportFooterLines(const QString& programVersion, const QString& buildText,
                              const QDateTime& when);

// Writes lines to a report file, each ended by CR LF: in the code page, or in UTF-8 behind a
// byte-order mark once any line needs it (what the file holds so far is then rewritten in
// UTF-8, so that a report is always in one encoding). False on failure.
bool WriteReportLines(QIODevice& file, const QStringList& lines);

void WriteReportHeader(QIODevice& file, const ShellState& shell);
void WriteReportFooter(QIODevice& file, const ShellState& shell, Clock& clock);
// The same closing lines straight to the printer, after LeftMargin blanks, without marks.
void WriteReportFooter(PrinterDocument& printer, const ShellState& shell, Clock& clock);

// Shows the report in the viewer; in multi-file mode appends it to MultiResultsPath
// followed by a form-feed line instead. Reports are never dropped: with no results file
// yet, or when it cannot be written, the report is shown in the viewer.
void ShowReport(const Desktop& desktop, const MultiFileState& multiFile, int helpContext,
                const QString& path, const ReportPicture& picture = ReportPicture());
// Always shows the viewer; a picture the report carries is offered beside it.
void ShowReportInViewer(const Desktop& desktop, int helpContext, const QString& path,
                        const ReportPicture& picture = ReportPicture());

// Appends every line of the report, then a line holding only the form feed. False when
// the target cannot be written.
bool AppendReportWithPageBreak(const QString& reportPath, const QString& targetPath);

} // namespace lumivia
