#pragma once
// Record files: fixed-size records numbered from 1, each holding one text as a 16-bit
// little-endian length followed by single-byte (Windows-1252) characters; the rest of the
// record is filler. The configuration files use 256-byte records with 128-character texts.
#include "safe_write.h"

#include <QString>
#include <QStringList>

namespace lumivia {

inline constexpr int kConfigRecordSize = 256;
inline constexpr int kConfigTextLength = 128;

// The text of record n (from 1), untrimmed. Empty for a missing or unreadable file, a
// record beyond the end of the file, or a record whose length does not fit it.
QString ReadTextRecord(const QString& path, int n, int recordSize);

// Writes text as record n, creating the file and zero-filling any records before it.
// The whole file is rewritten through a temporary file, so that a failure leaves the old
// file as it was. False when the text does not fit the record or the write fails.
bool WriteTextRecord(const QString& path, int n, int recordSize, const QString& text,
                     WriteFault fault = WriteFault::None);

// Record n of a configuration file with leading and trailing blanks removed; empty text
// on any failure.
QString ReadConfigRecord(const QString& path, int n);

// Writes the text trimmed, padded with blanks and cut to exactly 128 characters as
// record n of a configuration file. False when the file cannot be written.
bool WriteConfigRecord(const QString& path, int n, const QString& text, WriteFault fault = WriteFault::None);

// The trimmed text split at every comma; always one more field than commas. The fields
// are not trimmed. fields[0] is the first field.
QStringList SplitFields(const QString& text);

// Leading and trailing blanks (spaces only) removed, as the record files need.
QString TrimBlanks(const QString& text);

} // namespace lumivia
