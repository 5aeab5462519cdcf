#pragma once
// Converting the luminaire description history of older installations
// ("LuminaireDescriptions.dat", 472-byte records) into the current file (512-byte records).
#include <QString>

namespace lumivia {

// Record n of the old file is copied with 20 blanks appended, for n = 1 to the count held
// at the start of record 1. Records beyond the end of the old file are not invented.
// Returns the number of records written; 0 when the old file cannot be read.
int MigrateLuminaireHistory(const QString& oldPath, const QString& newPath);

} // namespace lumivia
