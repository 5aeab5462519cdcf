#pragma once
// Adding a luminaire to the library from an I-table file: the checks of the add dialog in
// their order, then the photometry appended to the store and the line to the index.
#include "app_state.h"
#include "platform/desktop.h"
#include "safe_write.h"

#include <QString>

namespace lumivia {

struct InsertLumInput {
    QString fileName;       // I-table file (relative names: the application folder)
    QString manufacturer;   // one of names 1-9
    QString code;
    QString description;    // at most 20 characters are kept
    QString lampType;       // at most 20 characters are kept
};

enum class InsertLumField { None, FileName, Manufacturer, Code, Description, LampType };

struct InsertLumResult {
    bool added = false;
    bool noRoom = false;    // refused with message 14: the library holds 300 luminaires
    InsertLumField field = InsertLumField::None;  // where the focus goes after a failure
    int code = 0;
    Notices notices;        // what the dialog shows, in order
};

// The index description: the luminaire description padded or cut to 20 characters, then
// at most 20 characters of lamp wattage and type.
// An I-table header as the library keeps it: whole up to its 40 characters, a longer one cut
// at the end of its last whole word that fits (within a word longer than 40, at 40).
QString HeaderForLibrary(const QString& header);

QString LibraryDescription(const QString& description, const QString& lampType);

// The index entry of a luminaire whose table was just stored in records `firstRecord` to
// `lastRecord` (grid indicator 0, flashed area 0.1, description cut to 40).
LibraryEntry NewLibraryEntry(int code, bool symmetric, const QString& description, int firstRecord,
                             int lastRecord);

// Brings the library in memory up to the index on disk when another program has changed
// it since (the luminaires in use differ); records beyond the last one any of them knew of
// are never numbered again. Called under the library's lock.
void CatchUpWithLibraryOnDisk(const ShellState& shell, LibraryState& library);

// The OK button: each failure comes with its message (8, 45, 40, the comma guard, 12, 28,
// 14) and names the field; success appends the photometry and the index line and says so
// after a beep. A store whose record numbers have run out is compacted first
// (library_compact.h).
InsertLumResult AddLuminaire(ShellState& shell, LibraryState& library, const InsertLumInput& input,
                             WriteFault fault = WriteFault::None);

// What the dialog shows of a chosen file: its first line from column 16, trimmed, and
// whether a later line holds "TILT=" (an IESNA file).
struct ITableHeaderLook {
    bool readable = false;
    QString header;
    bool tilt = false;
};
ITableHeaderLook LookAtITable(const QString& path);

// "(Allowable range 1001 to  1999)" for manufacturer 1.
QString AllowableRangeText(int manufacturer);

// A relative name is taken from the application folder.
QString InAppFolder(const ShellState& shell, const QString& path);

} // namespace lumivia
