#pragma once
// What View > R-Table does apart from its window: showing a road surface's R-table as a
// report, and importing a table for a surface the program does not ship.
#include "app_state.h"
#include "platform/file_dialogs.h"
#include "platform/messages.h"

#include <QString>
#include <QStringList>

namespace lumivia {

struct Desktop;

inline constexpr int kRTableReportContext = 9999;
inline const QString kRTableDisplayFileName = QStringLiteral("Rtable_Display.tmp");

// The table number of a road-surface list text: the first list position whose text
// equals it, letter case ignored; -1 when the text is empty or not in the list.
int RoadSurfaceNumber(const QString& listText);

enum class RTableDisplayResult {
    Shown,
    InvalidSelection,  // message 16; the list should get the focus
    TableAbsent,       // the surface's table is not in the file: said how to add it
    FileMissing,       // message 1; the program cannot go on
};

// The R-table block (as an engine job carries it) once more as a table with its headings:
// beta in degrees down the side, tan gamma across, ten columns to a panel. Empty when the
// block is not the 20 rows of 29 values it should be.
QStringList RTableHeadedLines(const QStringList& block);

// "&Display": the report "Rtable_Display.tmp" with the heading, "R-Table Number: " and
// the list text in capitals, and the table's block, then the same table with its headings
// (RTableHeadedLines); shown with report code 9999 and then deleted. A refusal comes with
// the message the dialog shows.
Reported<RTableDisplayResult> DisplayRTable(const Desktop& desktop, AppState& state, const QString& listText);

enum class RTableImportOutcome { Imported, Cancelled, Failed };

// "Import...": the dialog that asks for the table text file of surface `number`, the
// question before a table present in the file is replaced by the one in `chosen`, and the
// import itself: the table in `chosen` added as table `number` of the R-table file
// (`present`: over the one there), with the message that says how it went.
FileDialogRequest RTableImportRequest(int number);
QString ReplaceRTableQuestion(int number, const QString& chosen);
Reported<RTableImportOutcome> ImportRTableFile(const ShellState& shell, int number, const QString& chosen,
                                               bool present);

} // namespace lumivia
