#pragma once
// Writing the library index SLINDEX.DAT: one comma-separated line per luminaire, text in
// double quotes. Every change replaces the whole file through a temporary file in the
// same folder, so that a failure leaves the old index whole. Lines that cannot be read
// as index lines are carried over unchanged: they are never dropped by a rewrite.
#include "app_state.h"
#include "safe_write.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace lumivia {

// code,symmetry,grid,"description",flashed area,first record,last record
// e.g. 1234,1,0,"ROADSTAR 150         150W HPS",0.1,1,36
QString LibraryIndexLine(const LibraryEntry& entry);

// Appends one line. False when the index cannot be read or written.
bool AppendLibraryIndexLine(const QString& indexPath, const LibraryEntry& entry,
                            WriteFault fault = WriteFault::None);

// What a rewrite does with one readable line: keep it (returned unchanged), change it,
// or drop it (nullopt).
using IndexLineEdit = std::function<std::optional<QString>(const QString& line, const LibraryEntry& entry)>;

// The index's lines after passing every readable line through `edit`; blank lines go.
// nullopt when the index cannot be read.
std::optional<QStringList> EditedLibraryIndex(const QString& indexPath, const IndexLineEdit& edit);

// Rewrites the index, passing every readable line through `edit`; blank lines go. False
// when the index cannot be read or written, and then nothing has changed.
bool RewriteLibraryIndex(const QString& indexPath, const IndexLineEdit& edit,
                         WriteFault fault = WriteFault::None);

// A text file of a set replaced as one step, written as the program writes its text files.
FileSetChange TextFileChange(const QString& path, const QStringList& lines);

// Drops the lines of `code` (and lines of deleted, negative codes).
IndexLineEdit WithoutCode(int code);
// Replaces `oldCode` by `newCode` in the first field of its lines (and drops lines of
// deleted, negative codes).
IndexLineEdit WithCodeChanged(int oldCode, int newCode);

// The index without the lines of `code` (and without lines of deleted, negative codes).
bool DeleteFromLibraryIndex(const QString& indexPath, int code, WriteFault fault = WriteFault::None);

// The index with `oldCode` replaced by `newCode` in the first field of its lines.
bool RenumberInLibraryIndex(const QString& indexPath, int oldCode, int newCode,
                            WriteFault fault = WriteFault::None);

// "The luminaire library index '<path>' could not be updated; it has been left as it was."
QString IndexNotUpdatedText(const QString& indexPath);

// The outcome of a change to the library's files: all of it made, or none of it and the
// message that names the file at fault.
struct LibraryFilesChange {
    bool ok = false;
    QString error;
    explicit operator bool() const { return ok; }
};

// The message for a set of library files that could not be replaced: the index's own text
// for the index, else the file's, and a word on old files that could not be put back.
QString LibraryNotChangedText(const FileSetResult& result, const QString& indexPath);

} // namespace lumivia
