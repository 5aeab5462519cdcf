#pragma once
// The library list: one line per luminaire as the list dialog shows it and the listing
// prints it, the manufacturers offered, and the printed or filed listing.
#include "app_state.h"
#include "platform/desktop.h"

#include <QStringList>

#include <array>
#include <optional>
#include <vector>

namespace lumivia {

using ManufacturerNameTable = std::array<QString, 11>;

// The thousands digit of a code names its manufacturer (1-9); 0 below 1000.
int ManufacturerDigit(int code);

// Code (4 columns), 2 blanks, manufacturer name padded or cut to 15, 2 blanks, the first 20
// characters of the description, a blank, the rest of the description.
// The column headings over the list's lines, each over its own column: code, manufacturer,
// description and lamp.
QString LibraryListHeading();

QString LibraryListLine(const LibraryEntry& entry, const ManufacturerNameTable& names);

// The line that replaces a renumbered luminaire's until the list is read again: the code,
// 2 blanks, the name padded or cut to 15, 2 blanks, the description padded or cut to 40.
QString RenumberedListLine(int code, const QString& description, const ManufacturerNameTable& names);

// The readable lines of the index with a code above 0; nullopt when it cannot be read.
std::optional<std::vector<LibraryEntry>> ReadListedEntries(const QString& indexPath);

// The manufacturer box: the names of digits 1-9 that own a listed luminaire, in digit
// order, then the combined list (name 10).
QStringList ManufacturersOffered(const std::vector<LibraryEntry>& entries, const ManufacturerNameTable& names);

// The first of names 1-9 equal to the text, else 0 (the combined list).
int ChosenManufacturer(const QString& text, const ManufacturerNameTable& names);

// The sorted list lines of one manufacturer (0: all).
QStringList LibraryListLines(const std::vector<LibraryEntry>& entries, int manufacturer,
                             const ManufacturerNameTable& names);

// The listing as it is appended to a file for one copy: page heading, report header, the
// list between its rules, the report footer and a form feed.
QStringList LibraryListingFileLines(const ShellState& shell, const QStringList& listLines, Clock& clock);

// The listing on the printer, in the report font, portrait.
bool PrintLibraryListing(PrinterDocument& printer, const ShellState& shell, const QStringList& listLines,
                         Clock& clock);

enum class ListingResult { Printed, Filed, Cancelled, Failed };

// The Print button: print dialog (one copy); print to file asks for the file and appends
// one listing per copy; otherwise one listing goes to the printer. A file that cannot be
// written comes with the message that says so.
Reported<ListingResult> PrintLibraryList(const Desktop& desktop, const ShellState& shell,
                                         const QStringList& listLines);

} // namespace lumivia
