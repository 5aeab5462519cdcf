#include "library_list.h"

#include "format_right.h"
#include "library_index.h"
#include "report_text.h"
#include "text_file.h"
#include "windows1252.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace lumivia {

namespace {

const QString kListTitle = QStringLiteral("List of Luminaires in Lumivia Library");
const QString kListHeading = QStringLiteral("Code  Manufacturer     Description          Lamp Wattage/Type");
const QString kListRule(63, u'-');
constexpr int kPageColumn = 70;

QString NameOfCode(int code, const ManufacturerNameTable& names)
{
    const int digit = ManufacturerDigit(code);
    return digit >= 1 && digit <= 9 ? names[digit] : QString();
}

QString Code4(int code)
{
    return QStringLiteral("%1").arg(code, 4);
}

} // namespace

int ManufacturerDigit(int code)
{
    return code >= 1000 && code <= 9999 ? code / 1000 : 0;
}

QString LibraryListLine(const LibraryEntry& entry, const ManufacturerNameTable& names)
{
    return Code4(entry.Code) + QStringLiteral("  ") + NameOfCode(entry.Code, names).leftJustified(15, u' ', true)
         + QStringLiteral("  ") + entry.Description.left(20).leftJustified(20, u' ') + u' '
         + entry.Description.mid(20);
}

QString LibraryListHeading()
{
    // The widths of LibraryListLine: 4 + 2 + 15 + 2 + 20 + 1.
    return QStringLiteral("Code").leftJustified(4) + QStringLiteral("  ") + QStringLiteral("Manufacturer").leftJustified(15)
         + QStringLiteral("  ") + QStringLiteral("Description").leftJustified(20) + u' ' + QStringLiteral("Lamp");
}

QString RenumberedListLine(int code, const QString& description, const ManufacturerNameTable& names)
{
    return Code4(code) + QStringLiteral("  ") + NameOfCode(code, names).leftJustified(15, u' ', true)
         + QStringLiteral("  ") + description.leftJustified(40, u' ', true);
}

std::optional<std::vector<LibraryEntry>> ReadListedEntries(const QString& indexPath)
{
    const std::optional<QStringList> lines = ReadTextLines(indexPath);
    if (!lines)
        return std::nullopt;
    std::vector<LibraryEntry> entries;
    for (const QString& line : *lines) {
        const std::optional<LibraryEntry> entry = ParseLibraryIndexLine(line);
        if (entry && entry->Code > 0)
            entries.push_back(*entry);
    }
    return entries;
}

QStringList ManufacturersOffered(const std::vector<LibraryEntry>& entries, const ManufacturerNameTable& names)
{
    std::array<int, 10> counts{};
    for (const LibraryEntry& entry : entries)
        ++counts[ManufacturerDigit(entry.Code)];
    QStringList offered;
    for (int digit = 1; digit <= 9; ++digit)
        if (counts[digit] > 0)
            offered << names[digit];
    offered << names[10];
    return offered;
}

int ChosenManufacturer(const QString& text, const ManufacturerNameTable& names)
{
    for (int digit = 1; digit <= 9; ++digit)
        if (names[digit] == text)
            return digit;
    return 0;
}

QStringList LibraryListLines(const std::vector<LibraryEntry>& entries, int manufacturer,
                             const ManufacturerNameTable& names)
{
    QStringList lines;
    for (const LibraryEntry& entry : entries)
        if (manufacturer == 0 || ManufacturerDigit(entry.Code) == manufacturer)
            lines << LibraryListLine(entry, names);
    std::sort(lines.begin(), lines.end());
    return lines;
}

QStringList LibraryListingFileLines(const ShellState& shell, const QStringList& listLines, Clock& clock)
{
    const QString margin(std::max<int>(0, shell.LeftMargin), u' ');
    QStringList out;
    out << QString(kPageColumn, u' ') + QStringLiteral("Page 1 ");
    out << ReportHeaderLines(shell.CompanyName);
    out << QString();
    out << margin + kListTitle << margin << margin + kListHeading << margin + kListRule;
    for (const QString& line : listLines)
        out << margin + line;
    out << margin + kListRule;
    out << ReportFooterLines(shell.ProgramVersion, shell.BuildText, clock.Now());
    out << QStringLiteral("\f");
    return out;
}

bool PrintLibraryListing(PrinterDocument& printer, const ShellState& shell, const QStringList& listLines,
                         Clock& clock)
{
    if (!printer.IsValid())
        return false;
    const int margin = std::max<int>(0, shell.LeftMargin);
    printer.SetFont(shell.PrintFontName, shell.PrintFontSize);
    printer.SetPortrait();
    printer.PrintLine(margin + kPageColumn, QStringLiteral("Page") + SignedText(1));
    printer.EndLine();
    printer.SetBold(true);
    printer.PrintLine(margin, shell.CompanyName);
    printer.PrintLine(margin, QString(shell.CompanyName.size(), u'*'));
    printer.SetBold(false);
    printer.EndLine();
    printer.PrintLine(margin, kListTitle);
    printer.EndLine();
    printer.SetBold(true);
    printer.PrintLine(margin, kListHeading);
    printer.SetBold(false);
    printer.PrintLine(margin, kListRule);
    for (const QString& line : listLines)
        printer.PrintLine(margin, line);
    printer.PrintLine(margin, kListRule);
    WriteReportFooter(printer, shell, clock);
    return printer.EndDocument();
}

Reported<ListingResult> PrintLibraryList(const Desktop& desktop, const ShellState& shell,
                                         const QStringList& listLines)
{
    const std::optional<PrintChoice> choice = desktop.printing->ShowPrintDialog(1);
    if (!choice)
        return {ListingResult::Cancelled, {}};
    if (!choice->printToFile) {
        std::unique_ptr<PrinterDocument> printer = desktop.printing->StartDocument();
        return {printer && PrintLibraryListing(*printer, shell, listLines, *desktop.clock) ? ListingResult::Printed
                                                                                         : ListingResult::Failed,
                {}};
    }
    FileDialogRequest request;
    request.title = QStringLiteral("Print Display To File");
    request.kind = FileKind::Reports;
    request.presetName = QStringLiteral("Luminaire library.txt");
    request.filter = QStringLiteral("Text files (*.txt)|*.txt|All files (*.*)|*.*");
    request.keepCurrentDirectory = true;
    const std::optional<QString> chosen = desktop.files->SaveFile(request);
    if (!chosen || chosen->trimmed().isEmpty())
        return {ListingResult::Cancelled, {}};
    QString name = chosen->trimmed();
    if (!QFileInfo(name).fileName().contains(u'.'))
        name += QStringLiteral(".txt");
    QStringList lines;
    for (int copy = 0; copy < std::max(1, choice->copies); ++copy)
        lines += LibraryListingFileLines(shell, listLines, *desktop.clock);
    if (!AppendTextLines(name, lines))
        return {ListingResult::Failed,
                {{.title = kApplicationTitle,
                  .icon = MessageIcon::Critical,
                  .text = QStringLiteral("The list could not be written to ") + name + u'.'}}};
    return {ListingResult::Filed, {}};
}

} // namespace lumivia
