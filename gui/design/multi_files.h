#pragma once
// Multi-file mode: the choice of I-table files, the luminaire description that goes with
// them, and the condensed table of a one-spacing run over many files.
#include "app_state.h"

#include <QString>
#include <QStringList>

namespace lumivia {

inline constexpr int kMaxMultiFiles = 200;

// The chooser's Next: stores the selected names (in list order) and the folder (ending in
// a separator). Returns 0 when accepted, 56 for more than 200 files, 55 for fewer than 2;
// the count is kept as scanned either way.
int AcceptMultiFileSelection(MultiFileState& multi, const QStringList& selectedNames,
                             const QString& folder);

// The folder of the previous selection: line 1 of the multi-file settings file. A file that
// cannot be read is deleted and gives an empty folder.
QString ReadMultiFileFolder(const QString& settingsPath);

// Writes the multi-file settings file: the folder, "0, MaintFactor, UpcastAngle" as list
// items, the three description texts, LightSource and LumClassType, IPRating. The set keeps
// no flux or power: each file brings its own to the run.
bool WriteMultiFileDescription(const QString& settingsPath, const MultiFileState& multi,
                               const LuminaireState& luminaire);

// The per-file reports of a one-spacing run turned into one table: the first report's
// heading with the folder of the I-tables in place of its I-table line (and without its
// line of the file's flux and power), per file a "Luminaire I-table:" line naming the file,
// its own flux and power when its report gives them, its folder when that is another one,
// and its rows, then the first report's closing rule, notes and closing lines.
QStringList CondenseMultiResults(const QStringList& lines);

// Rewrites the results file condensed (through a temporary file). False when it cannot be
// read or written; the file is then left as it was.
bool CondenseMultiResultsFile(const QString& path);

} // namespace lumivia
