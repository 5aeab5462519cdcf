#pragma once
// The I-table display: the current luminaire's table as a text report, either with the
// angles (blocks of 14 planes) or in the file layout.
#include "app_state.h"
#include "intensity_table.h"
#include "platform/messages.h"
#include "platform/report_viewer.h"

#include <QChar>
#include <QStringList>

namespace lumivia {

struct Desktop;

inline constexpr int kITableAnglesReport = 29;  // help context of mode 'Y'
inline constexpr int kITableFileReport = 30;    // help context of mode 'N'

// The report lines between the company heading (and its empty line) and the footer.
// `mode` 'Y' gives the angle table, anything else the file layout. `lum` supplies the
// identification and description lines; its ITableLumNumber heads the file layout.
QStringList ITableReportLines(QChar mode, const IntensityTable& table, const LuminaireState& lum);

// The file that holds the current luminaire's table: CurrentITable itself, or for a
// library luminaire ("#" and its code) the file extracted under that name in AppPath.
// A relative name is taken from the application folder.
QString CurrentITablePath(const ShellState& shell, const LuminaireState& lum);

// View > I-Table with Angles ('Y') and I-Table as in File/Library ('N'): validates the
// current I-table, sets ITableLumNumber from its header, writes the report into
// FileNames(14) and shows it. `picture`, when given, makes the picture the report carries
// (the polar curves) from the table read. Returns what the menu command shows when the
// table is not shown: the layout check's messages and then message 28, or why the check
// or the report could not be made.
Notices ShowITable(const Desktop& desktop, AppState& state, QChar mode,
                   const std::function<ReportPicture(const IntensityTable&)>& picture = {});

} // namespace lumivia
