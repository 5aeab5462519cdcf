#include "library_index_file.h"

#include "library_index.h"
#include "text_file.h"

#include <QFileInfo>

#include <cmath>

namespace lumivia {

namespace {

// The flashed area in plain decimal form ("0.1").
QString AreaText(float area)
{
    return QString::number(static_cast<double>(area), 'g', 7);
}

} // namespace

QString LibraryIndexLine(const LibraryEntry& e)
{
    // Joined, not formatted: a description may hold "%" characters.
    return QStringList{QString::number(e.Code), QString::number(e.Symmetry), QString::number(e.Grid),
                       u'"' + e.Description + u'"', AreaText(e.FlashedArea), QString::number(e.FirstRecord),
                       QString::number(e.LastRecord)}
        .join(u',');
}

std::optional<QStringList> EditedLibraryIndex(const QString& indexPath, const IndexLineEdit& edit)
{
    const std::optional<QStringList> lines = ReadTextLines(indexPath);
    if (!lines)
        return std::nullopt;
    QStringList kept;
    for (const QString& line : *lines) {
        if (line.trimmed().isEmpty())
            continue;
        const std::optional<LibraryEntry> entry = ParseLibraryIndexLine(line);
        if (!entry) {
            kept << line;  // a damaged line is not ours to drop
            continue;
        }
        if (const std::optional<QString> changed = edit(line, *entry))
            kept << *changed;
    }
    return kept;
}

bool RewriteLibraryIndex(const QString& indexPath, const IndexLineEdit& edit, WriteFault fault)
{
    const std::optional<QStringList> lines = EditedLibraryIndex(indexPath, edit);
    return lines && WriteTextLines(indexPath, *lines, fault);
}

FileSetChange TextFileChange(const QString& path, const QStringList& lines)
{
    return {path, [lines](const QString& scratchPath, WriteFault fault) {
                return WriteTextLines(scratchPath, lines, fault);
            }};
}

bool AppendLibraryIndexLine(const QString& indexPath, const LibraryEntry& entry, WriteFault fault)
{
    std::optional<QStringList> lines = QFileInfo::exists(indexPath) ? ReadTextLines(indexPath) : QStringList();
    if (!lines)
        return false;
    lines->append(LibraryIndexLine(entry));
    return WriteTextLines(indexPath, *lines, fault);
}

IndexLineEdit WithoutCode(int code)
{
    return [code](const QString& line, const LibraryEntry& entry) -> std::optional<QString> {
        if (entry.Code < 0 || entry.Code == code)
            return std::nullopt;
        return line;
    };
}

IndexLineEdit WithCodeChanged(int oldCode, int newCode)
{
    return [oldCode, newCode](const QString& line, const LibraryEntry& entry) -> std::optional<QString> {
        if (entry.Code < 0)
            return std::nullopt;
        if (entry.Code != oldCode)
            return line;
        // Only the code changes; the rest of the line keeps its bytes.
        return QString::number(newCode) + line.mid(line.indexOf(u','));
    };
}

bool DeleteFromLibraryIndex(const QString& indexPath, int code, WriteFault fault)
{
    return RewriteLibraryIndex(indexPath, WithoutCode(code), fault);
}

bool RenumberInLibraryIndex(const QString& indexPath, int oldCode, int newCode, WriteFault fault)
{
    return RewriteLibraryIndex(indexPath, WithCodeChanged(oldCode, newCode), fault);
}

QString IndexNotUpdatedText(const QString& indexPath)
{
    return QStringLiteral("The luminaire library index '") + indexPath
         + QStringLiteral("' could not be updated; it has been left as it was.");
}

QString LibraryNotChangedText(const FileSetResult& result, const QString& indexPath)
{
    if (!result.restored)
        return QStringLiteral("The luminaire library file '") + result.failedPath
             + QStringLiteral("' could not be updated, and some of the library's old files could not be put "
                              "back: their old contents are kept beside them under names ending in \".old\".");
    if (result.failedPath == indexPath)
        return IndexNotUpdatedText(indexPath);
    return QStringLiteral("The luminaire library file '") + result.failedPath
         + QStringLiteral("' could not be updated; the library has been left as it was.");
}

} // namespace lumivia
