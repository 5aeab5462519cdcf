/*
 * Reads whole text files into lines, and writes or appends lines in one encoding per file. Reading
 * is bounded by a size limit, and full writes go through ReplaceFileContents. Appending normally
 * adds to the file in place, and takes the read and rewrite route only when the encoding has to
 * change.
 */
#include "text_file.h"

#include "windows1252.h"

#include <QFile>
#include <QFileInfo>

namespace lumivia {

std::optional<QStringList> ReadTextLines(const QString& path, qint64 maxBytes)
{
    if (!QFileInfo(path).isFile())
        return std::nullopt;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || file.size() > maxBytes)
        return std::nullopt;
    // Read no more than the limit allows, even from a file that grows meanwhile.
    const QByteArray bytes = file.read(maxBytes + 1);
    if (file.error() != QFileDevice::NoError || bytes.size() > maxBytes)
        return std::nullopt;
    // A final line end leaves an empty last piece, which is not a line: "a\r\nb\r\n" gives a and
    // b, and an empty file gives an empty list.
    QStringList lines = DecodeText(bytes).split(u'\n');
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    for (QString& line : lines)
        if (line.endsWith(u'\r'))
            line.chop(1);
    return lines;
}

bool WriteTextLines(const QString& path, const QStringList& lines, WriteFault fault)
{
    return ReplaceFileContents(path, EncodeTextLines(lines), fault);
}

bool AppendTextLines(const QString& path, const QStringList& lines)
{
    QByteArray old;
    QFile existing(path);
    if (existing.exists()) {
        if (!existing.open(QIODevice::ReadOnly))
            return false;
        // Three bytes are enough to recognise the UTF-8 mark and to tell an empty file from one
        // with content.
        old = existing.read(3);
        existing.close();
    }
    const bool fits = FitsWindows1252(lines);
    if (!old.isEmpty() && !StartsWithUtf8Mark(old) && !fits) {
        const std::optional<QStringList> before = ReadTextLines(path);
        return before && WriteTextLines(path, *before + lines);
    }
    QByteArray bytes;
    // The mark belongs at the very start, so it is added only when the file is new or empty.
    if (old.isEmpty() && !fits)
        bytes = QByteArray(kUtf8Mark, 3);
    // A file that already has the mark takes UTF-8 even for lines the code page could hold.
    const bool utf8 = StartsWithUtf8Mark(old) || !fits;
    for (const QString& line : lines)
        bytes += (utf8 ? line.toUtf8() : EncodeWindows1252(line)) + "\r\n";
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append))
        return false;
    // write may only fill the buffer; the flush brings out a refusal by the disk while it can
    // still count in the result.
    const bool written = file.write(bytes) == bytes.size() && file.flush();
    file.close();
    return written && file.error() == QFileDevice::NoError;
}

} // namespace lumivia
