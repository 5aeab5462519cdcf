#pragma once
// Whole-file reads and writes of the program's single-byte text files: Windows-1252, lines
// ending in CR LF on write; LF alone accepted on read. Text the code page cannot hold makes
// the file UTF-8 behind a byte-order mark (see windows1252.h); the readers take both.
#include "safe_write.h"

#include <QString>
#include <QStringList>
#include <optional>

namespace lumivia {

// No text file of the program comes near this; a file beyond it is refused unread.
inline constexpr qint64 kMaxTextFileBytes = 64LL * 1024 * 1024;
// Photometry files (I-tables, IES, EULUMDAT) are far smaller still.
inline constexpr qint64 kMaxPhotometryFileBytes = 8LL * 1024 * 1024;

// The file's lines without their line ends; nullopt when it cannot be read, is not a regular
// file (a device such as /dev/zero never ends) or is larger than maxBytes.
std::optional<QStringList> ReadTextLines(const QString& path, qint64 maxBytes = kMaxTextFileBytes);

// Writes the lines, each ended by CR LF, through a temporary file in the same folder that
// replaces the old file, so that a failure never leaves it half-written. False on failure.
bool WriteTextLines(const QString& path, const QStringList& lines, WriteFault fault = WriteFault::None);

// Appends the lines, each ended by CR LF, keeping the file in one encoding: a file in the
// code page that must take text the code page lacks is first rewritten whole in UTF-8.
// False when the file cannot be read or written completely.
bool AppendTextLines(const QString& path, const QStringList& lines);

} // namespace lumivia
