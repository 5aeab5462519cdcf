#pragma once
// Export and import of the library through a folder, and the manufacturer names file.
#include "app_state.h"
#include "platform/desktop.h"
#include "run_progress.h"
#include "safe_write.h"

#include <QString>
#include <QStringList>

#include <functional>

namespace lumivia {

// 1-based position of the last occurrence of part in text; 0 when none or either is empty.
int FindLast(const QString& text, const QString& part);
// The part after the last folder separator (the whole path when there is none).
QString FileNamePart(const QString& path);

// AppPath + "Lumivia-Export_Library" and the separator.
QString ExportFolder(const ShellState& shell);
// The import path field's first text: the export folder's SLINDEX.DAT.
QString DefaultImportPath(const ShellState& shell);

// A transfer's progress: steps 1-4 as its value, then hidden (SetVisible(false)) when it ends.
using TransferProgress = RunProgress*;

// Copies the index, the photometry, the manufacturer names and the extra-data files of the
// luminaires in the index into the export folder (made when missing), replacing an earlier
// export as one step (its extra-data files of other luminaires go), with the two-second
// pauses between. True on success; the message says "Library files exported to
// folder:-" or what failed.
Reported<bool> ExportLibrary(const Desktop& desktop, const ShellState& shell, TransferProgress progress = nullptr,
                             FileSetFault fault = {});
// The same into a folder of the user's choice (ending in a separator; a relative one is taken
// from the application folder).
Reported<bool> ExportLibraryTo(const Desktop& desktop, const ShellState& shell, const QString& folder,
                               TransferProgress progress = nullptr, FileSetFault fault = {});

enum class ImportResult { Imported, Refused, Failed };

// Checks the path (message 44 unless it ends in SLINDEX.DAT; message 1 when it or one of
// the other two files of its folder is missing), then replaces the library with the
// folder's files as one step: the index, the photometry, the manufacturer names and the
// extra-data files of the imported luminaires, while the library's other extra-data files
// go. A failure at any step leaves the old library whole. On success the message is the
// restart message; the caller shows it and ends the program. A relative path is taken
// from the application folder.
Reported<ImportResult> ImportLibrary(const Desktop& desktop, const ShellState& shell, const QString& pathField,
                                     TransferProgress progress = nullptr, FileSetFault fault = {});

// The manufacturer names dialog's OK: message 39 for the first blank field (its index
// 0-7 in `blankField`); otherwise writes the eight trimmed names and "Miscellaneous" and
// puts them into ManufacturerNames 1-9. False when a field is blank or the file cannot
// be written, with the message that says so.
Reported<bool> SaveManufacturerNames(ShellState& shell, const QStringList& fields, int& blankField,
                                     WriteFault fault = WriteFault::None);

} // namespace lumivia
