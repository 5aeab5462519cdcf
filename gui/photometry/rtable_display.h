#pragma once
// What View > R-Table does apart from its window: showing a road surface's R-table as a
// report, and importing a table for a surface the program does not ship.
#include "app_state.h"

#include <QString>

namespace lumivia {

struct Desktop;

inline constexpr int kRTableReportContext = 9999;
inline const QString kRTableDisplayFileName = QStringLiteral("Rtable_Display.tmp");

// The table number of a road-surface list text: the first list position whose text
// equals it, letter case ignored; -1 when the text is empty or not in the list.
int RoadSurfaceNumber(const QString& listText);

enum class RTableDisplayResult {
    Shown,
    InvalidSelection,  // message 16 shown; the list should get the focus
    TableAbsent,       // the surface's table is not in the file; said so, nothing shown
    FileMissing,       // message 1 shown; the program cannot go on
};

// "&Display": the report "Rtable_Display.tmp" with the heading, "R-Table Number: " and
// the list text in capitals, and the table's block; shown with report code 9999 and then
// deleted.
RTableDisplayResult DisplayRTable(const Desktop& desktop, AppState& state, const QString& listText);

enum class RTableImportOutcome { Imported, Cancelled, Failed };

// "Import...": asks for the table text file, asks before replacing a table present, adds
// it as table `number` of the R-table file and says how it went.
RTableImportOutcome ImportRTableFromUser(const Desktop& desktop, const ShellState& shell, int number);

} // namespace lumivia
