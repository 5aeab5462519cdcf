#pragma once
// Adding a road surface's R-table to RTables2005.DAT from its text form, for designers
// who hold tables the program does not ship.
#include <QString>

namespace lumivia {

struct RTableImportResult {
    bool Ok = false;
    QString Error;          // why nothing was written; names the line for bad input
    bool Replaced = false;  // the table was in the file before and has been overwritten
};

// Reads the table text (20 rows of 29 values of r x 10000, one row per beta angle) from
// `tablePath` and stores it as table `number` (0-25) of the R-table file: a new table's
// 40 records are appended and the index record updated; a table already present is
// overwritten in place only when `replace` is set. The file is rewritten through a
// temporary file and a rename, so it is never left half-written.
RTableImportResult ImportRTable(const QString& rtablePath, int number, const QString& tablePath,
                                bool replace);

} // namespace lumivia
