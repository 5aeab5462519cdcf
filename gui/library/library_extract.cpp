#include "library_extract.h"

#include "itable_writer.h"
#include "library_store.h"
#include "text_file.h"

namespace lumivia {

namespace {

QString Field4(int value)
{
    return QStringLiteral("%1").arg(value, 4);
}

} // namespace

QStringList LibraryITableLines(const IntensityTable& table)
{
    const int planes = table.SymmetryFlag == 1 ? kHalfPlaneCount : kFullPlaneCount;
    QStringList lines;
    lines << Field4(table.LumNumber) + Field4(table.SymmetryFlag) + Field4(0) + QString(8, u' ')
                 + table.Description.leftJustified(40, u' ', true);
    lines << ITableValueLines(table, planes);
    return lines;
}

QString LibraryITableName(int code)
{
    return QStringLiteral("#") + QString::number(code);
}

QString LibraryITablePath(const ShellState& shell, int code)
{
    return shell.AppPath + LibraryITableName(code);
}

LibraryExtract ExtractLibraryITable(const ShellState& shell, const LibraryState& library, int entryIndex,
                                    const QString& outPath, WriteFault fault)
{
    LibraryExtract result;
    if (entryIndex < 1 || entryIndex > static_cast<int>(library.LibraryEntries.size())) {
        result.Error = QStringLiteral("The luminaire is no longer in the library index '")
                     + shell.LibraryIndexPath + QStringLiteral("'.");
        return result;
    }
    const LibraryEntry& entry = library.LibraryEntries[entryIndex - 1];
    const LibraryTableRead read = ReadLibraryTable(shell.LibraryPhotometryPath, entry);
    if (!read.Ok) {
        result.Error = read.Error;
        return result;
    }
    if (!WriteTextLines(outPath, LibraryITableLines(read.Table), fault)) {
        result.Error = QStringLiteral("The I-table file '") + outPath + QStringLiteral("' could not be written.");
        return result;
    }
    result.Ok = true;
    return result;
}

} // namespace lumivia
