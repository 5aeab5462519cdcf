#include "rtable_import.h"

#include "rtable_block.h"
#include "rtable_records.h"
#include "safe_write.h"

#include <QFile>
#include <QFileInfo>

#include <sstream>

namespace lumivia {

namespace {

RTableImportResult Failure(const QString& error)
{
    RTableImportResult result;
    result.Error = error;
    return result;
}

} // namespace

RTableImportResult ImportRTable(const QString& rtablePath, int number, const QString& tablePath,
                                bool replace)
{
    if (number < 0 || number >= rtables::kTableNumbers)
        return Failure(QStringLiteral("The table number %1 is out of range (0 to 25).").arg(number));

    QFile source(tablePath);
    if (!source.open(QIODevice::ReadOnly))
        return Failure(QStringLiteral("Cannot open the table file '%1'.").arg(tablePath));
    std::istringstream text(source.readAll().toStdString());
    const rtables::ParsedTable table = rtables::ParseRTableText(text);
    if (!table.Ok)
        return Failure(QStringLiteral("%1: %2").arg(QFileInfo(tablePath).fileName(),
                                                    QString::fromStdString(table.Error)));

    QFile current(rtablePath);
    if (!QFileInfo(rtablePath).isFile() || !current.open(QIODevice::ReadOnly))
        return Failure(QStringLiteral("Cannot find file '%1'").arg(rtablePath));
    rtables::RecordFile records = rtables::RecordsFromBytes(current.readAll().toStdString());
    if (current.error() != QFileDevice::NoError)
        return Failure(QStringLiteral("Cannot read '%1'.").arg(rtablePath));
    current.close();
    if (records.Records.empty())
        records.Records.resize(1);

    RTableImportResult result;
    result.Replaced = records.HasTable(number);
    if (result.Replaced && !replace)
        return Failure(QStringLiteral("Road surface %1 (table %2) is already in '%3'; it was left "
                                      "as it is.")
                           .arg(RoadSurfaceLabel(number))
                           .arg(number)
                           .arg(rtablePath));
    if (!records.PlaceTable(number, table.Values))
        return Failure(QStringLiteral("'%1' is full; no room for another table.").arg(rtablePath));

    const std::string bytes = rtables::RecordsToBytes(records);
    if (!ReplaceFileContents(rtablePath, QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size()))))
        return Failure(QStringLiteral("Cannot write '%1'; it was left as it was.").arg(rtablePath));
    result.Ok = true;
    return result;
}

} // namespace lumivia
