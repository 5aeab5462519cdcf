#pragma once
// Writing a library luminaire out as an ordinary I-table file.
#include "app_state.h"
#include "intensity_table.h"
#include "safe_write.h"

#include <QString>
#include <QStringList>

namespace lumivia {

// The I-table file lines of a table: the header (code, symmetry flag and grid indicator
// right-aligned in 4 columns, 8 blanks, the description padded or cut to 40), then the
// values of gamma rows 1-36 over planes 1-27 or 1-52, 17 to a line in 4-column fields,
// running on across rows.
QStringList LibraryITableLines(const IntensityTable& table);

struct LibraryExtract {
    bool Ok = false;
    QString Error;  // the message to show, naming the file at fault
};

// Writes entry `entryIndex` (1-based) of the library as the I-table file `outPath`,
// replacing an earlier one.
LibraryExtract ExtractLibraryITable(const ShellState& shell, const LibraryState& library, int entryIndex,
                                    const QString& outPath, WriteFault fault = WriteFault::None);

// The file a library luminaire is extracted to: "#" and the code in the application folder.
QString LibraryITableName(int code);
QString LibraryITablePath(const ShellState& shell, int code);

} // namespace lumivia
