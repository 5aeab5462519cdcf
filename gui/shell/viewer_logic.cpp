#include "viewer_logic.h"

#include "format_right.h"
#include "text_file.h"
#include "windows1252.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace lumivia {

namespace {

constexpr QChar kFormFeed(u'\f');
constexpr int kLinesPerPage = 72;
constexpr int kPageHeadingColumn = 70;

bool StartsWithMark(const QString& line, const char* mark)
{
    return line.startsWith(QLatin1String(mark), Qt::CaseInsensitive);
}

QString PageHeading(int page)
{
    return QStringLiteral("Page") + SignedText(page);
}

QString FileNameWithTxt(QString name)
{
    name = name.trimmed();
    // Only the last part of the path is searched for a dot, so a folder such as "v1.2" does not
    // pass for an extension: "v1.2/report" becomes "v1.2/report.txt", and "report.dat" stays as it
    // is.
    if (!QFileInfo(name).fileName().contains(QLatin1Char('.')))
        name += QStringLiteral(".txt");
    return name;
}

// Puts the working folder back when a dialog moved it.
class CurrentDirectoryGuard {
public:
    explicit CurrentDirectoryGuard(const QString& appPath)
        : noted_(QDir::currentPath()), appPath_(appPath) {}
    ~CurrentDirectoryGuard()
    {
        // Runs on every way out of the calling function. When the folder has moved, it is set to
        // the application folder, and to the one noted at the start only when appPath_ is empty.
        if (QDir::currentPath() != noted_)
            QDir::setCurrent(appPath_.isEmpty() ? noted_ : appPath_);
    }

private:
    QString noted_;
    QString appPath_;
};

} // namespace

ViewerSettings MakeViewerSettings(const ShellState& shell, const QString& reportPath, int helpContext)
{
    // DefaultName and Picture are not filled in here. The save dialogs build their preset names
    // from the first, and PrintReportDocument draws the second only when it is set, so a caller
    // that wants either must supply it.
    ViewerSettings settings;
    settings.ReportFilePath = reportPath;
    settings.ReportHelpContext = helpContext;
    settings.MainTitle = shell.MainTitle;
    settings.AppPath = shell.AppPath;
    settings.HelpFilePath = shell.HelpFilePath;
    settings.LeftMargin = shell.LeftMargin;
    settings.PrintFontName = shell.PrintFontName;
    settings.PrintFontSize = shell.PrintFontSize;
    settings.CountryMode = shell.CountryMode;
    settings.FormBackColour = shell.FormBackColour;
    settings.FormTextColour = shell.FormTextColour;
    return settings;
}

std::optional<QStringList> ReadReportLines(const QString& path)
{
    QFile file(path);
    // nullopt means that there is no readable report; an empty file is still a report and gives an
    // empty list. Unlike ReadTextLines, this sets no size limit.
    if (path.isEmpty() || QFileInfo(path).isDir() || !file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray bytes = file.readAll();
    QStringList lines = DecodeText(bytes).split(QLatin1Char('\n'));
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    for (QString& line : lines)
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
    return lines;
}

QString StripReportMarks(const QString& line)
{
    QString text = line;
    // The marks are taken in the order @B, then @I, as in PrintReportLines: "@B@ITotal" gives
    // "Total", but "@I@BTotal" keeps its "@B".
    if (StartsWithMark(text, "@B"))
        text.remove(0, 2);
    if (StartsWithMark(text, "@I"))
        text.remove(0, 2);
    return text;
}

int EstimatePages(const QStringList& lines)
{
    int pages = 1;
    int count = 0;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        // A form feed on the first line opens no page, since page 1 has already begun; that line
        // is counted like an ordinary one.
        if (lines[i].contains(kFormFeed) && i != 0) {
            ++pages;
            count = 0;
        } else {
            ++count;
        }
        // The page count goes up once a line exceeds the limit: 72 lines without a form feed give
        // 1 page, 73 give 2. An empty report counts as 1 page.
        if (count > kLinesPerPage) {
            ++pages;
            count = 0;
        }
    }
    return pages;
}

ViewerContent LoadViewerContent(const QString& path)
{
    ViewerContent content;
    const std::optional<QStringList> lines = ReadReportLines(path);
    if (!lines) {
        for (int i = 0; i < 10; ++i)
            content.lines.append(QStringLiteral(" "));
        content.lines.append(QStringLiteral("                      NO DETAILS AVAILABLE FOR DISPLAY !!!"));
        return content;
    }
    content.found = true;
    content.lines.reserve(lines->size());
    for (const QString& line : *lines)
        content.lines.append(StripReportMarks(line));
    // The count takes the lines as read; stripping the marks removes no line and no form feed, so
    // it would not change the result.
    content.pageCount = EstimatePages(*lines);
    return content;
}

QString PageEstimateText(int pages)
{
    return QStringLiteral("[") + SignedText(pages) + QStringLiteral(" page/s approximately, if printed ]");
}

QStringList PrintToFileLines(const QStringList& reportLines, int copies, int leftMargin)
{
    // A negative margin counts as 0, so it can't pull the heading to the left of its column. With
    // a margin of 5 the heading follows 75 blanks and each line follows 5.
    const QString margin(qMax(0, leftMargin), QLatin1Char(' '));
    const QString headingIndent(qMax(0, leftMargin) + kPageHeadingColumn, QLatin1Char(' '));
    QStringList out;
    for (int copy = 0; copy < copies; ++copy) {
        // Page numbers start again at 1 for each copy. With no copies the result is empty, which
        // is why PrintToTextFile asks for at least one.
        int page = 1;
        out.append(headingIndent + PageHeading(page));
        for (qsizetype i = 0; i < reportLines.size(); ++i) {
            QString line = reportLines[i];
            if (!line.isEmpty() && line.contains(kFormFeed)) {
                // The heading for page 1 is already out, so a form feed on the first line would
                // only leave an empty page; the whole line is skipped.
                if (i == 0)
                    continue;
                out.append(QString(kFormFeed));
                out.append(headingIndent + PageHeading(++page));
                // A line with a form feed serves only as a page break, and other text on it is not
                // printed. The lines "A", "\f", "B" come out as heading 1, A, form feed, heading
                // 2, a line with just the margin, then B.
                line.clear();
            }
            out.append(margin + line);
        }
        // Closes the last page of this copy, so that the next copy, or text appended later, starts
        // on a fresh one.
        out.append(QString(kFormFeed));
    }
    return out;
}

void PrintReportLines(PrinterDocument& printer, const QStringList& reportLines, int leftMargin)
{
    // The page rules are those of PrintToFileLines, with NewPage in place of the form feed line;
    // the two must change together if both outputs are to break alike. The last page is left open
    // for EndDocument to finish.
    const int margin = qMax(0, leftMargin);
    int page = 1;
    printer.PrintLine(margin + kPageHeadingColumn, PageHeading(page));
    for (qsizetype i = 0; i < reportLines.size(); ++i) {
        QString line = reportLines[i];
        if (!line.isEmpty() && line.contains(kFormFeed)) {
            if (i == 0)
                continue;
            printer.NewPage();
            printer.PrintLine(margin + kPageHeadingColumn, PageHeading(++page));
            // Emptied before the marks are looked at, so a page break line never switches on bold
            // or italic.
            line.clear();
        }
        if (StartsWithMark(line, "@B")) {
            line.remove(0, 2);
            printer.SetBold(true);
        }
        if (StartsWithMark(line, "@I")) {
            line.remove(0, 2);
            printer.SetItalic(true);
        }
        printer.PrintLine(margin, line);
        // A mark holds for its own line only. Resetting here also keeps the next page heading in
        // plain type.
        printer.SetBold(false);
        printer.SetItalic(false);
    }
}

namespace {

// The text printout appended to a file chosen in the "Print Display To File" dialog.
ViewerActionResult PrintToTextFile(const Desktop& desktop, const ViewerSettings& settings, int copies)
{
    FileDialogRequest request;
    request.title = QStringLiteral("Print Display To File");
    request.kind = FileKind::Reports;
    request.presetName = settings.DefaultName + QStringLiteral(".txt");
    request.filter = QStringLiteral("Text files (*.txt)|*.txt|All files (*.*)|*.*");
    request.overwritePrompt = true;
    request.keepCurrentDirectory = true;
    const std::optional<QString> chosen = desktop.files->SaveFile(request);
    if (!chosen || chosen->trimmed().isEmpty())
        return ViewerActionResult::Cancelled;
    const std::optional<QStringList> lines = ReadReportLines(settings.ReportFilePath);
    // The report is read before the target is opened, so a missing report leaves the chosen file
    // as it was.
    if (!lines)
        return ViewerActionResult::NoReport;
    return AppendTextLines(FileNameWithTxt(*chosen), PrintToFileLines(*lines, qMax(1, copies), settings.LeftMargin))
               ? ViewerActionResult::Done
               : ViewerActionResult::Failed;
}

// The report as it prints, on a document in the report font.
ViewerActionResult PrintOn(std::unique_ptr<PrinterDocument> printer, const QStringList& lines,
                           const ViewerSettings& settings)
{
    // This function owns the document, so it is released on return whether printing worked or not.
    // A null or invalid document is reported as Failed before anything is sent to it.
    if (!printer || !printer->IsValid())
        return ViewerActionResult::Failed;
    return PrintReportDocument(*printer, lines, settings) ? ViewerActionResult::Done : ViewerActionResult::Failed;
}

} // namespace

bool PrintReportDocument(PrinterDocument& printer, const QStringList& reportLines, const ViewerSettings& settings)
{
    // Font and orientation are set before the first line, because PrintReportLines prints the page
    // 1 heading at once.
    printer.SetFont(settings.PrintFontName, settings.PrintFontSize);
    printer.SetPortrait();
    PrintReportLines(printer, reportLines, settings.LeftMargin);
    if (settings.Picture.IsSet())
        printer.PrintPicture(settings.Picture.paint, settings.Picture.aspect);
    // Success is judged here alone: the printing calls before it give no result that is checked.
    return printer.EndDocument();
}

ViewerActionResult PrintReport(const Desktop& desktop, const ViewerSettings& settings)
{
    // Created before the dialog opens, so that it notes the folder as it was and restores it on
    // every return below.
    const CurrentDirectoryGuard directory(settings.AppPath);
    const std::optional<PrintChoice> choice = desktop.printing->ShowPrintDialog(1);
    if (!choice)
        return ViewerActionResult::Cancelled;
    if (choice->printToFile)
        return PrintToTextFile(desktop, settings, choice->copies);

    const std::optional<QStringList> lines = ReadReportLines(settings.ReportFilePath);
    if (!lines)
        return ViewerActionResult::NoReport;
    // StartDocument is called only once the report has been read, so a missing report starts no
    // print job.
    return PrintOn(desktop.printing->StartDocument(), *lines, settings);
}

ViewerActionResult PrintReportToTextFile(const Desktop& desktop, const ViewerSettings& settings)
{
    const CurrentDirectoryGuard directory(settings.AppPath);
    return PrintToTextFile(desktop, settings, 1);
}

Reported<ViewerActionResult> ExportReportPdf(const Desktop& desktop, const ViewerSettings& settings)
{
    const CurrentDirectoryGuard directory(settings.AppPath);
    const std::optional<QString> chosen =
        AskSaveName(*desktop.files, QStringLiteral("Export PDF"), settings.DefaultName + QStringLiteral(".pdf"),
                    QStringLiteral("PDF Files (*.pdf)|*.pdf|All Files (*.*)|*.*"), QStringLiteral(".pdf"), FileKind::Reports);
    if (!chosen)
        return {ViewerActionResult::Cancelled, {}};
    const QString& name = *chosen;
    const std::optional<QStringList> lines = ReadReportLines(settings.ReportFilePath);
    if (!lines)
        return {ViewerActionResult::NoReport, {}};
    // The same drawing path as the printer, so the PDF gets the same pages, fonts and picture;
    // only the document behind it differs.
    const ViewerActionResult result = PrintOn(desktop.printing->StartPdfDocument(name), *lines, settings);
    if (result != ViewerActionResult::Failed)
        return {result, {}};
    // The message travels back with the result for the caller to show, whereas SaveReportAs shows
    // its own.
    return {result,
            {{.title = kApplicationTitle,
              .icon = MessageIcon::Critical,
              .text = QStringLiteral("The report could not be written to ") + name + QLatin1Char('.')}}};
}

ViewerActionResult SaveReportAs(const Desktop& desktop, const ViewerSettings& settings)
{
    FileDialogRequest request;
    request.title = QStringLiteral("Save output into text file");
    request.kind = FileKind::Reports;
    request.presetName = settings.DefaultName + QStringLiteral(".txt");
    request.filter = QStringLiteral("Text Files (*.txt)|*.txt|Data Files (*.dat)|*.dat|All Files (*.*)|*.*");
    request.hideReadOnly = true;
    request.keepCurrentDirectory = true;
    const std::optional<QString> chosen = desktop.files->SaveFile(request);
    if (!chosen || chosen->trimmed().isEmpty())
        return ViewerActionResult::Cancelled;
    // The name is used as chosen, apart from outer blanks; no .txt is added here as
    // PrintToTextFile does.
    const QString name = chosen->trimmed();

    bool append = false;
    // The question has three outcomes: Yes appends, Cancel stops before anything is read or
    // written, and any other answer overwrites. For a new file nothing is asked and append stays
    // false.
    if (QFileInfo::exists(name)) {
        const QString question = name + QStringLiteral(" already exists - Do you want to Append to the file ?") +
                                 kLineBreak + kLineBreak + kLineBreak +
                                 QStringLiteral("Select 'No' to Overwrite file") + kLineBreak + kLineBreak +
                                 QStringLiteral("Select 'Cancel' to Abort");
        const MessageAnswer answer = desktop.messages->ShowMessage(
            QStringLiteral("File exists"), MessageIcon::Question, MessageButtons::YesNoCancel, question);
        if (answer == MessageAnswer::Cancel)
            return ViewerActionResult::Cancelled;
        append = answer == MessageAnswer::Yes;
    }

    const std::optional<QStringList> lines = ReadReportLines(settings.ReportFilePath);
    if (!lines)
        return ViewerActionResult::NoReport;  // nothing to save; the target is left alone
    QStringList plain;
    plain.reserve(lines->size());
    for (const QString& line : *lines)
        plain.append(StripReportMarks(line));
    bool written = false;
    if (append) {
        written = AppendTextLines(name, plain);
    } else {
        // Overwriting goes through a temporary file, so a failed save leaves the earlier file
        // whole. Appending takes the other route because it has to follow the encoding the file
        // already has.
        written = ReplaceFileContents(name, EncodeTextLines(plain));
    }
    if (!written) {
        desktop.messages->ShowMessage(kApplicationTitle, MessageIcon::Critical, MessageButtons::Ok,
                                      QStringLiteral("The report could not be saved to ") + name + QLatin1Char('.'));
        return ViewerActionResult::Failed;
    }
    return ViewerActionResult::Done;
}

} // namespace lumivia
