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

RTableDisplayResult DisplayRTable(const Desktop& desktop, AppState& state, const QString& listText)
{
    ShellState& shell = state.Shell;
    const int number = RoadSurfaceNumber(listText);
    if (number < 0) {
        ShowError(*desktop.messages, kMsgInvalidFieldData);
        return RTableDisplayResult::InvalidSelection;
    }
    switch (RequireRTable(*desktop.messages, shell.RTablePath, number)) {
    case RTablePresence::Present:
        break;
    case RTablePresence::Absent:
        return RTableDisplayResult::TableAbsent;
    case RTablePresence::FileMissing:
    case RTablePresence::NumberOutOfRange:
        ShowError(*desktop.messages, kMsgFileNotFound, 0, shell.RTablePath);
        return RTableDisplayResult::FileMissing;
    }
    const std::optional<QStringList> block = RTableBlockLines(static_cast<float>(number), shell.RTablePath);
    if (!block) {
        ShowError(*desktop.messages, kMsgFileNotFound, 0, shell.RTablePath);
        return RTableDisplayResult::FileMissing;
    }

    const QString reportPath = shell.AppPath + kRTableDisplayFileName;
    QFile report(reportPath);
    if (!report.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        desktop.messages->Inform(kApplicationTitle, MessageIcon::Critical,
                                 QStringLiteral("Cannot write the report file '%1'.").arg(reportPath));
        return RTableDisplayResult::InvalidSelection;
    }
    WriteReportHeader(report, shell);
    QStringList lines{QStringLiteral(" "), QStringLiteral("R-Table Number: ") + listText.toUpper(),
                      QStringLiteral(" ")};
    lines << *block;
    WriteReportLines(report, lines);
    WriteReportFooter(report, shell, *desktop.clock);
    report.close();
    ShowReport(desktop, state.MultiFile, kRTableReportContext, reportPath);
    DeleteFileIfExists(reportPath);
    return RTableDisplayResult::Shown;
}

RTableImportOutcome ImportRTableFromUser(const Desktop& desktop, const ShellState& shell, int number)
{
    const QString surface = QStringLiteral("road surface %1 (table %2)").arg(RoadSurfaceLabel(number)).arg(number);
    FileDialogRequest request;
    request.title = QStringLiteral("Import R-Table for %1").arg(RoadSurfaceLabel(number));
    request.filter = QStringLiteral("R-Table text files (*.csv;*.txt)|*.csv;*.txt|All files (*.*)|*.*");
    request.fileMustExist = true;
    request.hideReadOnly = true;
    const std::optional<QString> chosen = desktop.files->OpenFile(request);
    if (!chosen)
        return RTableImportOutcome::Cancelled;

    const bool present = CheckRTablePresent(shell.RTablePath, number) == RTablePresence::Present;
    if (present &&
        desktop.messages->ShowMessage(kApplicationTitle, MessageIcon::Question, MessageButtons::YesNo,
                                      QStringLiteral("The R-table of %1 is already in %2.\n\n"
                                                     "Replace it with the table in '%3'?")
                                          .arg(surface, kRTableFileName, QDir::toNativeSeparators(*chosen))) !=
            MessageAnswer::Yes)
        return RTableImportOutcome::Cancelled;

    const RTableImportResult result = ImportRTable(shell.RTablePath, number, *chosen, present);
    if (!result.Ok) {
        desktop.messages->Inform(kApplicationTitle, MessageIcon::Critical,
                                 QStringLiteral("The R-table was not imported.\n\n") + result.Error);
        return RTableImportOutcome::Failed;
    }
    desktop.messages->Inform(kApplicationTitle, MessageIcon::Information,
                             QStringLiteral("The R-table of %1 has been %2 %3.")
                                 .arg(surface, result.Replaced ? QStringLiteral("replaced in")
                                                               : QStringLiteral("added to"),
                                      kRTableFileName));
    return RTableImportOutcome::Imported;
}

} // namespace lumivia
