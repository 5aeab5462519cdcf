#pragma once
// The UWLR cache: one comma-separated record per computed I-table file, upcast angle and
// file time stamp, so that a file run again need not be integrated again.
#include <QString>

#include <optional>

namespace lumivia {

inline constexpr int kUwlrCacheMaxRecords = 100;

struct UwlrCacheRecord {
    QString Name;       // the file's whole path
    float Upcast = 0.0f;
    QString DatePart;
    QString TimePart;
    float Uwlr = 0.0f;
    float Upward = 0.0f;
    float Total = 0.0f;
};

struct FileStamp {
    QString DatePart;
    QString TimePart;
};

// The upper-case file name after the last folder separator ("\" or "/"), else after the
// last ":", else the whole path.
QString UwlrCacheName(const QString& path);

// Splits a time-stamp text at its first blank at or after the third character; without
// one both parts are "Unkown".
FileStamp SplitStamp(const QString& stampText);

// The file's last-modified time as stable text (UTC, to the millisecond), split.
FileStamp FileTimeStamp(const QString& path);

// What the cache knows a file by: its time stamp, with its size and a hash of its content
// after the time ("12:00:00.000 10944 9f86d081884c7d65").
FileStamp FileIdentity(const QString& path);

// One record as a line of the cache file, and back (nullopt when the line is damaged).
QString FormatCacheRecord(const UwlrCacheRecord& record);
std::optional<UwlrCacheRecord> ParseCacheRecord(const QString& line);

// Scans the cache from the start for the first record of this name, stamp and exactly
// this upcast. A line that does not read back as exactly the record it holds, or whose
// figures disagree (UWLR not upward / total), is never trusted: the file is rewritten without
// it. A file of more than 100 records scanned is deleted afterwards (later appends rebuild
// it).
std::optional<UwlrCacheRecord> LookUpUwlrCache(const QString& cachePath, const QString& name,
                                               float upcast, const FileStamp& stamp);

// Appends one record, creating the file when needed. False when it cannot be written.
bool AppendUwlrCache(const QString& cachePath, const UwlrCacheRecord& record);

} // namespace lumivia
