#include "uwlr_cache.h"

#include "text_fields.h"
#include "text_file.h"
#include "windows1252.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>

#include <charconv>
#include <cmath>

namespace lumivia {

namespace {

const QString kUnknownStamp = QStringLiteral("Unkown");

// Shortest text that reads back as exactly the same single: the cache compares upcast
// angles exactly.
QString NumberText(float value)
{
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
    return QString::fromLatin1(buffer, static_cast<int>(result.ptr - buffer));
}

std::optional<float> ParseNumber(const QString& text)
{
    const QByteArray bytes = text.trimmed().toLatin1();
    float value = 0.0f;
    const char* end = bytes.constData() + bytes.size();
    const auto result = std::from_chars(bytes.constData(), end, value);
    if (bytes.isEmpty() || result.ec != std::errc() || result.ptr != end || !std::isfinite(value))
        return std::nullopt;
    return value;
}

// A record's UWLR is its upward flux over its total: a line whose figures disagree has been
// damaged in a way the reader cannot see in the digits alone.
bool FiguresAgree(const UwlrCacheRecord& r)
{
    if (!(r.Total > 0.0f) || r.Upward < 0.0f || r.Upward > r.Total)
        return false;
    const double percent = double(r.Upward) / double(r.Total) * 100.0;
    return std::fabs(percent - double(r.Uwlr)) <= 1e-4 * std::max(1.0, percent);
}

QString Quoted(const QString& text)
{
    return u'"' + text + u'"';
}

} // namespace

QString UwlrCacheName(const QString& path)
{
    int cut = std::max(path.lastIndexOf(u'\\'), path.lastIndexOf(u'/'));
    if (cut < 0)
        cut = path.lastIndexOf(u':');
    return path.mid(cut + 1).toUpper();
}

FileStamp SplitStamp(const QString& stampText)
{
    const int blank = stampText.indexOf(u' ', 2);
    if (blank < 0)
        return {kUnknownStamp, kUnknownStamp};
    return {stampText.left(blank).toUpper(), stampText.mid(blank + 1).toUpper()};
}

FileStamp FileTimeStamp(const QString& path)
{
    const QDateTime modified = QFileInfo(path).lastModified();
    if (!modified.isValid())
        return SplitStamp(QString());
    return SplitStamp(modified.toUTC().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz")));
}

FileStamp FileIdentity(const QString& path)
{
    FileStamp stamp = FileTimeStamp(path);
    QFile file(path);
    QCryptographicHash hash(QCryptographicHash::Sha256);
    // Only a regular file of a photometry file's size is hashed: a device never ends.
    if (QFileInfo(path).isFile() && QFileInfo(path).size() <= kMaxPhotometryFileBytes && file.open(QIODevice::ReadOnly) &&
        hash.addData(&file))
        stamp.TimePart += QStringLiteral(" %1 ").arg(file.size()) + QString::fromLatin1(hash.result().toHex().left(16)).toUpper();
    return stamp;
}

QString FormatCacheRecord(const UwlrCacheRecord& r)
{
    return QStringList{Quoted(r.Name), NumberText(r.Upcast), Quoted(r.DatePart), Quoted(r.TimePart),
                       NumberText(r.Uwlr), NumberText(r.Upward), NumberText(r.Total)}
        .join(u',');
}

std::optional<UwlrCacheRecord> ParseCacheRecord(const QString& line)
{
    const std::optional<QStringList> fields = ParseQuotedFields(line);
    if (!fields || fields->size() != 7)
        return std::nullopt;
    const std::optional<float> upcast = ParseNumber(fields->at(1));
    const std::optional<float> uwlr = ParseNumber(fields->at(4));
    const std::optional<float> upward = ParseNumber(fields->at(5));
    const std::optional<float> total = ParseNumber(fields->at(6));
    if (!upcast || !uwlr || !upward || !total)
        return std::nullopt;
    return UwlrCacheRecord{fields->at(0), *upcast, fields->at(2), fields->at(3), *uwlr, *upward, *total};
}

std::optional<UwlrCacheRecord> LookUpUwlrCache(const QString& cachePath, const QString& name,
                                               float upcast, const FileStamp& stamp)
{
    const std::optional<QStringList> lines = ReadTextLines(cachePath);
    if (!lines) {
        QFile::remove(cachePath);
        return std::nullopt;
    }
    std::optional<UwlrCacheRecord> found;
    QStringList clean;
    int recordsRead = 0;
    bool damaged = false;
    for (const QString& line : *lines) {
        if (line.trimmed().isEmpty())
            continue;
        const std::optional<UwlrCacheRecord> record = ParseCacheRecord(line);
        if (!record || FormatCacheRecord(*record) != line || !FiguresAgree(*record)) {
            damaged = true;
            continue;
        }
        clean << line;
        if (found)
            continue;  // the rest is read only to see whether it is clean
        ++recordsRead;
        if (record->Name == name && record->TimePart == stamp.TimePart &&
            record->DatePart == stamp.DatePart && record->Upcast == upcast)
            found = record;
    }
    // The cache is bounded: past its limit it starts afresh.
    if (recordsRead > kUwlrCacheMaxRecords || clean.size() > kUwlrCacheMaxRecords)
        QFile::remove(cachePath);
    else if (damaged && !WriteTextLines(cachePath, clean))
        QFile::remove(cachePath);
    return found;
}

bool AppendUwlrCache(const QString& cachePath, const UwlrCacheRecord& record)
{
    return AppendTextLines(cachePath, {FormatCacheRecord(record)});
}

} // namespace lumivia
