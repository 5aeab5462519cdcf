#pragma once
// Loading the luminaire library index at start-up.
#include "app_state.h"

#include <optional>

namespace lumivia {

struct LibraryIndexLoad {
    bool read = false;       // the file could be opened
    bool overflow = false;   // a 301st entry was found and left out
    int damagedLines = 0;    // lines that are not an index line, left out
};

// Reads the index lines into library.LibraryEntries (at most 300), cutting descriptions
// to 40 characters, and sets LibraryCount and LastPhotomRecord. Blank lines are skipped.
LibraryIndexLoad LoadLibraryIndex(const QString& path, LibraryState& library);

// The warning for index lines that could not be read and are left out.
QString DamagedLibraryIndexText(const QString& path, int damagedLines);

// One index line: code, symmetry, grid, "description", flashed area, first, last record.
std::optional<LibraryEntry> ParseLibraryIndexLine(const QString& line);

} // namespace lumivia
