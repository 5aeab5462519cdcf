#pragma once
// File existence, deletion by name or wildcard, and unique scratch file names.
#include "platform/clock.h"

#include <QDateTime>
#include <QString>

namespace lumivia {

// True when the file can be opened for reading (not for a folder, a missing file or an
// unreadable one). A bare name is resolved against the current directory.
bool FileExists(const QString& path);

// Deletes one file, or every file matching a wildcard pattern (platform/wildcard.h) in the
// last path part.
// Never fails and never reports anything.
void DeleteFileIfExists(const QString& pathOrPattern);

// A bare scratch name "tf-p" + digits + ".tmp" from the seconds-since-midnight clock,
// different from the last one produced (lastTempStamp, updated) and from every file
// already in `folder` (empty: the current directory). Spins on the clock; never sleeps.
QString MakeTempFileName(Clock& clock, QString& lastTempStamp, const QString& folder = QString());

// The first command-line argument (after the program's name) that is not UTF-8, with its
// bytes read as Windows-1252 so that it shows as the user typed it ("lat\u00E91.cie"); empty
// when every one is UTF-8. File names reach the program as UTF-8 only: a name in a single-byte
// code page can neither be opened nor shown under any text, and would be reported missing
// with a replacement character in it.
QString NonUtf8Argument(int argc, const char* const* argv);

// "the argument '<shown>' is not UTF-8 ..." for the argument above.
QString NonUtf8ArgumentText(const QString& shown);

// Removes the scratch files ("tf-p*.tmp") a killed run left in the folder: only those
// untouched for ten minutes, so that a run still at work beside this one keeps its own.
// The number removed.
int RemoveStaleScratchFiles(const QString& folder, const QDateTime& now);

// The clock reading as the scratch name uses it: at most seven significant digits with
// the decimal point removed (7.5 gives "75", 0.5 gives "5").
QString TempStampDigits(double secondsSinceMidnight);

} // namespace lumivia
