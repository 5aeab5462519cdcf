#include "job_tables.h"

#include "format_right.h"
#include "rtable_block.h"
#include "windows1252.h"

#include <QFile>

namespace lumivia {

namespace {

// The file's lines as they stand (any line end), in its code page.
bool ReadRawLines(const QString& path, QStringList& lines)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    QList<QByteArray> raw = file.readAll().split('\n');
    if (file.error() != QFileDevice::NoError)
        return false;
    if (!raw.isEmpty() && raw.last().isEmpty())
        raw.removeLast();
    for (QByteArray& line : raw) {
        if (line.endsWith('\r'))
            line.chop(1);
        lines << DecodeWindows1252(line);
    }
    return true;
}

} // namespace

JobTablesStatus AppendJobTables(QStringList& job, float rTable, const QString& rTablePath,
                                const QString& iTablePath, int lumNumber)
{
    const std::optional<QStringList> rBlock = RTableBlockLines(rTable, rTablePath);
    if (!rBlock)
        return JobTablesStatus::RTableMissing;
    QStringList intensity;
    if (!ReadRawLines(iTablePath, intensity) || intensity.isEmpty())
        return JobTablesStatus::ITableUnreadable;
    QString& header = intensity.first();
    header = FormatRight(QStringLiteral("###0"), lumNumber) + header.mid(4);
    job << *rBlock << intensity;
    return JobTablesStatus::Written;
}

} // namespace lumivia
