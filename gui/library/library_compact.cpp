#include "library_compact.h"

#include "library_index.h"
#include "library_store.h"
#include "text_file.h"

#include <QFile>

#include <map>
#include <utility>
#include <vector>

namespace lumivia {

namespace {

// Where each field of an index line begins and ends, split as the index reader splits it:
// a quoted field runs to its closing quote, whatever commas it holds.
std::vector<std::pair<qsizetype, qsizetype>> FieldSpans(const QString& line)
{
    std::vector<std::pair<qsizetype, qsizetype>> spans;
    const qsizetype n = line.size();
    qsizetype i = 0;
    while (true) {
        qsizetype j = i;
        while (j < n && line[j] == u' ')
            ++j;
        if (j < n && line[j] == u'"') {
            const qsizetype close = line.indexOf(u'"', j + 1);
            if (close < 0)
                return {};
            j = close + 1;
            while (j < n && line[j] != u',')
                ++j;
        } else {
            const qsizetype comma = line.indexOf(u',', j);
            j = comma < 0 ? n : comma;
        }
        spans.emplace_back(i, j);
        if (j >= n)
            return spans;
        i = j + 1;
    }
}

// The line with new first and last records (fields 6 and 7); the rest keeps its bytes.
QString WithRecords(const QString& line, int first, int last)
{
    const auto spans = FieldSpans(line);
    if (spans.size() < 7)
        return line;
    return line.left(spans[5].first) + QString::number(first) + u',' + QString::number(last)
         + line.mid(spans[6].second);
}

LibraryFilesChange Failed(const QString& error)
{
    return {false, error};
}

} // namespace

QString LibraryStoreFullText(const QString& photometryPath)
{
    return QStringLiteral("The luminaire library file '") + photometryPath
         + QStringLiteral("' is full: the luminaires in the library take up all of its ")
         + QString::number(kMaxPhotomRecord) + QStringLiteral(" records, so no more can be added.");
}

LibraryFilesChange CompactLibraryStore(const ShellState& shell, LibraryState& library, int roomFor,
                                       FileSetFault fault)
{
    const QString& indexPath = shell.LibraryIndexPath;
    const QString& storePath = shell.LibraryPhotometryPath;
    const std::optional<QStringList> lines = ReadTextLines(indexPath);
    if (!lines)
        return Failed(QStringLiteral("The luminaire library index '") + indexPath
                      + QStringLiteral("' cannot be read; the library has been left as it was."));
    QFile file(storePath);
    const QByteArray store = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    if (!file.isOpen() || file.error() != QFileDevice::NoError)
        return Failed(QStringLiteral("The luminaire library file '") + storePath
                      + QStringLiteral("' cannot be read; the library has been left as it was."));

    QStringList newLines;
    QByteArray newStore;
    std::map<int, std::pair<int, int>> moved;  // code: new first and last record
    int last = 0;
    for (const QString& line : *lines) {
        if (line.trimmed().isEmpty())
            continue;
        const std::optional<LibraryEntry> entry = ParseLibraryIndexLine(line);
        if (!entry) {
            newLines << line;  // kept as every rewrite keeps it
            continue;
        }
        if (entry->Code < 0)
            continue;
        const int count = PhotomRecordCount(entry->Symmetry == 1);
        const qint64 offset = (static_cast<qint64>(entry->FirstRecord) - 1) * kPhotomRecordBytes;
        const qint64 length = static_cast<qint64>(count) * kPhotomRecordBytes;
        if (entry->FirstRecord < 1 || offset + length > store.size())
            return Failed(ReadLibraryTable(storePath, *entry).Error);
        newStore.append(store.mid(offset, length));
        const int first = last + 1;
        last += count;
        newLines << WithRecords(line, first, last);
        moved.emplace(entry->Code, std::pair{first, last});
    }
    if (last + roomFor > kMaxPhotomRecord)
        return Failed(LibraryStoreFullText(storePath));

    const FileSetResult replaced =
        ReplaceFileSet({TextFileChange(indexPath, newLines), FileSetBytes(storePath, newStore)}, fault);
    if (!replaced.ok)
        return Failed(LibraryNotChangedText(replaced, indexPath));
    for (LibraryEntry& entry : library.LibraryEntries) {
        if (entry.Code < 0) {
            // A deleted luminaire's records are gone with the rest of the dead ones.
            entry.FirstRecord = 0;
            entry.LastRecord = 0;
        } else if (const auto found = moved.find(entry.Code); found != moved.end()) {
            entry.FirstRecord = static_cast<std::int16_t>(found->second.first);
            entry.LastRecord = static_cast<std::int16_t>(found->second.second);
        }
    }
    library.LastPhotomRecord = last;
    return {true, {}};
}

} // namespace lumivia
