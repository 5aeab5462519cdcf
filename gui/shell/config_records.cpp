#include "config_records.h"

#include "windows1252.h"

#include <QFile>

namespace lumivia {

QString TrimBlanks(const QString& text)
{
    qsizetype start = 0;
    qsizetype end = text.size();
    while (start < end && text[start] == QLatin1Char(' '))
        ++start;
    while (end > start && text[end - 1] == QLatin1Char(' '))
        --end;
    return text.mid(start, end - start);
}

QString ReadTextRecord(const QString& path, int n, int recordSize)
{
    if (n < 1 || recordSize < 2)
        return QString();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    const qint64 offset = static_cast<qint64>(n - 1) * recordSize;
    if (file.size() < offset + 2 || !file.seek(offset))
        return QString();
    const QByteArray header = file.read(2);
    if (header.size() != 2)
        return QString();
    const int length = static_cast<unsigned char>(header[0]) | (static_cast<unsigned char>(header[1]) << 8);
    if (length > recordSize - 2)
        return QString();  // a length that overruns its record is damage, not text
    const QByteArray bytes = file.read(length);
    if (bytes.size() != length)
        return QString();
    return DecodeText(bytes);
}

bool WriteTextRecord(const QString& path, int n, int recordSize, const QString& text, WriteFault fault)
{
    QByteArray bytes = EncodeText(text);
    // A record in UTF-8 takes more bytes than characters: the blanks that pad it to its
    // length are dropped as far as needed (readers trim them anyway), never its text.
    if (bytes.size() > recordSize - 2 && StartsWithUtf8Mark(bytes)) {
        QString shorter = text;
        while (bytes.size() > recordSize - 2 && shorter.endsWith(u' ')) {
            shorter.chop(1);
            bytes = EncodeText(shorter);
        }
    }
    if (n < 1 || bytes.size() > recordSize - 2 || bytes.size() > 0xFFFF)
        return false;

    QByteArray content;
    QFile old(path);
    if (old.exists()) {
        if (!old.open(QIODevice::ReadOnly))
            return false;
        content = old.readAll();
        old.close();
    }
    const qint64 offset = static_cast<qint64>(n - 1) * recordSize;
    if (content.size() < offset + recordSize)
        content.append(QByteArray(offset + recordSize - content.size(), '\0'));

    QByteArray record(recordSize, '\0');
    record[0] = static_cast<char>(bytes.size() & 0xFF);
    record[1] = static_cast<char>((bytes.size() >> 8) & 0xFF);
    record.replace(2, bytes.size(), bytes);
    content.replace(offset, recordSize, record);

    return ReplaceFileContents(path, content, fault);
}

QString ReadConfigRecord(const QString& path, int n)
{
    return TrimBlanks(ReadTextRecord(path, n, kConfigRecordSize));
}

bool WriteConfigRecord(const QString& path, int n, const QString& text, WriteFault fault)
{
    const QString fixed = TrimBlanks(text).leftJustified(kConfigTextLength, QLatin1Char(' '), true);
    return WriteTextRecord(path, n, kConfigRecordSize, fixed, fault);
}

QStringList SplitFields(const QString& text)
{
    return TrimBlanks(text).split(QLatin1Char(','));
}

} // namespace lumivia
