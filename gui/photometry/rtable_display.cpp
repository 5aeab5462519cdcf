#include "rtable_display.h"

#include "file_helpers.h"
#include "message_catalogue.h"
#include "platform/desktop.h"
#include "report_text.h"
#include "rtable_block.h"
#include "rtable_import.h"

#include <QDir>
#include <QFile>

namespace lumivia {

int RoadSurfaceNumber(const QString& listText)
{
    if (listText.trimmed().isEmpty())
        return -1;
    const QStringList& list = RoadSurfaceList();
    for (int i = 0; i < list.size(); ++i)
        if (list[i].compare(listText, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

QStringList RTableHeadedLines(const QStringList& block)
{
    static const int kBetas[] = {0, 2, 5, 10, 15, 20, 25, 30, 35, 40, 45, 60, 75, 90, 105, 120, 135, 150, 165, 180};
    constexpr int kRows = 20;
    constexpr int kColumns = 29;
    constexpr int kPerPanel = 10;
    // Each beta row of the block: its count line, then its values over two lines.
    std::vector<QStringList> rows;
    for (int r = 0; r < kRows; ++r) {
        const int first = 1 + 3 * r;
        if (first + 2 >= block.size())
            return {};
        const QStringList values = (block[first + 1] + u' ' + block[first + 2]).split(u' ', Qt::SkipEmptyParts);
        if (values.size() != kColumns)
            return {};
        rows.push_back(values);
    }
    const auto tanGamma = [](int column) { return column <= 8 ? 0.25 * column : 2.0 + 0.5 * (column - 8); };
    QStringList lines{QStringLiteral(" "), QStringLiteral("@BThe same table with its headings: r x 10000 by beta (rows, degrees)"),
                      QStringLiteral("@Band tan gamma (columns)")};
    for (int from = 0; from < kColumns; from += kPerPanel) {
        const int to = std::min(kColumns, from + kPerPanel);
        QString head = QStringLiteral(" beta");
        head = head.leftJustified(8);
        for (int c = from; c < to; ++c)
            head += QString::number(tanGamma(c), 'f', 2).rightJustified(6);
        lines << QStringLiteral(" ") << QStringLiteral("@B        tan gamma") << QStringLiteral("@B") + head;
        for (int r = 0; r < kRows; ++r) {
            QString line = QString::number(kBetas[r]).rightJustified(5).leftJustified(8);
            for (int c = from; c < to; ++c)
                line += rows[static_cast<std::size_t>(r)][c].rightJustified(6);
            lines << line;
        }
    }
    return lines;
}

Reported<RTableDisplayResult> DisplayRTable(const Desktop& desktop, AppState& state, const QString& listText)
{
    ShellState& shell = state.Shell;
    const int number = RoadSurfaceNumber(listText);
    if (number < 0)
        return {RTableDisplayResult::InvalidSelection, {ErrorNotice(kMsgInvalidFieldData)}};
    const Reported<RTableDisplayResult> fileMissing{RTableDisplayResult::FileMissing,
                                                    {ErrorNotice(kMsgFileNotFound, 0, shell.RTablePath)}};
    switch (CheckRTablePresent(shell.RTablePath, number)) {
    case RTablePresence::Present:
        break;
    case RTablePresence::Absent:
        return {RTableDisplayResult::TableAbsent, {MissingRTableNotice(number)}};
    case RTablePresence::FileMissing:
    case RTablePresence::NumberOutOfRange:
        return fileMissing;
    }
    const std::optional<QStringList> block = RTableBlockLines(static_cast<float>(number), shell.RTablePath);
    if (!block)
        return fileMissing;

    const QString reportPath = shell.AppPath + kRTableDisplayFileName;
    QFile report(reportPath);
    if (!report.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return {RTableDisplayResult::InvalidSelection,
                {{.title = kApplicationTitle,
                  .icon = MessageIcon::Critical,
                  .text = QStringLiteral("Cannot write the report file '%1'.").arg(reportPath)}}};
    WriteReportHeader(report, shell);
    QStringList lines{QStringLiteral(" "), QStringLiteral("R-Table Number: ") + listText.toUpper(),
                      QStringLiteral(" ")};
    lines << *block;
    lines << RTableHeadedLines(*block);
    WriteReportLines(report, lines);
    WriteReportFooter(report, shell, *desktop.clock);
    report.close();
    ShowReport(desktop, state.MultiFile, kRTableReportContext, reportPath);
    DeleteFileIfExists(reportPath);
    return {RTableDisplayResult::Shown, {}};
}

namespace {

QString SurfaceText(int number)
{
    return QStringLiteral("road surface %1 (table %2)").arg(RoadSurfaceLabel(number)).arg(number);
}

} // namespace

FileDialogRequest RTableImportRequest(int number)
{
    FileDialogRequest request;
    request.title = QStringLiteral("Import R-Table for %1").arg(RoadSurfaceLabel(number));
    request.kind = FileKind::Photometry;
    request.filter = QStringLiteral("R-Table text files (*.csv;*.txt)|*.csv;*.txt|All files (*.*)|*.*");
    request.fileMustExist = true;
    request.hideReadOnly = true;
    return request;
}

QString ReplaceRTableQuestion(int number, const QString& chosen)
{
    return QStringLiteral("The R-table of %1 is already in %2.\n\n"
                          "Replace it with the table in '%3'?")
        .arg(SurfaceText(number), kRTableFileName, QDir::toNativeSeparators(chosen));
}

Reported<RTableImportOutcome> ImportRTableFile(const ShellState& shell, int number, const QString& chosen,
                                               bool present)
{
    const RTableImportResult result = ImportRTable(shell.RTablePath, number, chosen, present);
    if (!result.Ok)
        return {RTableImportOutcome::Failed,
                {{.title = kApplicationTitle,
                  .icon = MessageIcon::Critical,
                  .text = QStringLiteral("The R-table was not imported.\n\n") + result.Error}}};
    return {RTableImportOutcome::Imported,
            {{.title = kApplicationTitle,
              .icon = MessageIcon::Information,
              .text = QStringLiteral("The R-table of %1 has been %2 %3.")
                          .arg(SurfaceText(number),
                               result.Replaced ? QStringLiteral("replaced in") : QStringLiteral("added to"),
                               kRTableFileName)}}};
}

} // namespace lumivia
