#include "history_migration.h"

#include "text_fields.h"

#include <QFile>

namespace lumivia {

namespace {

constexpr int kOldRecordSize = 472;
constexpr int kNewRecordSize = 512;

// The text of a length-prefixed record; the length is bounded by the record.
QByteArray RecordText(const QByteArray& record)
{
    if (record.size() < 2)
        return {};
    const int length = static_cast<unsigned char>(record[0])
                     | (static_cast<unsigned char>(record[1]) << 8);
    return record.mid(2, std::min(length, static_cast<int>(record.size()) - 2));
}

QByteArray MakeRecord(const QByteArray& text, int recordSize)
{
    const QByteArray body = text.left(recordSize - 2);
    QByteArray record(recordSize, '\0');
    record[0] = static_cast<char>(body.size() & 0xff);
    record[1] = static_cast<char>((body.size() >> 8) & 0xff);
    std::copy(body.begin(), body.end(), record.begin() + 2);
    return record;
}

} // namespace

int MigrateLuminaireHistory(const QString& oldPath, const QString& newPath)
{
    QFile oldFile(oldPath);
    if (!oldFile.open(QIODevice::ReadOnly))
        return 0;
    const QByteArray old = oldFile.readAll();
    const int recordsInFile = static_cast<int>((old.size() + kOldRecordSize - 1) / kOldRecordSize);
    if (recordsInFile == 0)
        return 0;
    const QByteArray first = RecordText(old.left(kOldRecordSize));
    const int count = std::min(static_cast<int>(LeadingNumber(QString::fromLatin1(first))),
                               recordsInFile);
    QFile newFile(newPath);
    if (!newFile.open(QIODevice::ReadWrite))
        return 0;
    const QByteArray blanks(20, ' ');
    int written = 0;
    for (int n = 1; n <= std::max(count, 1); ++n) {
        const QByteArray text = RecordText(old.mid((n - 1) * kOldRecordSize, kOldRecordSize));
        if (!newFile.seek(static_cast<qint64>(n - 1) * kNewRecordSize)
            || newFile.write(MakeRecord(text + blanks, kNewRecordSize)) != kNewRecordSize)
            break;
        ++written;
    }
    return written;
}

} // namespace lumivia
