#pragma once
// The files of one engine run (the marker report, the job, the engine's input and the kept
// copies of its report) are scratch, written hundreds of times in a run: plain writes,
// without the flush to disk that the program's lasting files get. An old file is removed
// rather than cut short: the file system writes out a file that is truncated and written
// again as soon as it is closed, which for these files is wasted work.
#include <QByteArray>
#include <QString>
#include <QStringList>

namespace lumivia {

// Lines in the program's code page, each ended by CR LF. The engine reads its job in byte
// columns, so a letter the code page lacks goes in as its base letter (the program's own
// reports keep it). False when it cannot be written.
// Each of these, on failure, sets `problem` (when given) to which file could not be read or
// written and the system's reason: "the file '<path>' could not be written (<reason>)".
bool WriteScratchLines(const QString& path, const QStringList& lines, QString* problem = nullptr);
// The bytes WriteScratchLines writes.
QByteArray ScratchLineBytes(const QStringList& lines);

// Replaces the file with these bytes. False when it cannot be written.
bool WriteScratchBytes(const QString& path, const QByteArray& bytes, QString* problem = nullptr);

// Replaces `to` with a copy of `from`. False when either cannot be opened.
bool CopyScratchFile(const QString& from, const QString& to, QString* problem = nullptr);

} // namespace lumivia
