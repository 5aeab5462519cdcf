#include "library_index.h"

#include "text_fields.h"
#include "text_file.h"

#include <algorithm>
#include <cmath>

namespace lumivia {

namespace {

std::optional<std::int16_t> WholeNumber(const QString& field)
{
    const auto value = PlainNumber(field);
    if (!value || *value < -32768.0 || *value > 32767.0)
        return std::nullopt;
    return static_cast<std::int16_t>(std::lround(*value));
}

} // namespace

std::optional<LibraryEntry> ParseLibraryIndexLine(const QString& line)
{
    const auto fields = ParseQuotedFields(line);
    if (!fields || fields->size() < 7)
        return std::nullopt;
    const QStringList& f = *fields;
    const auto code = WholeNumber(f[0]);
    const auto symmetry = WholeNumber(f[1]);
    const auto grid = WholeNumber(f[2]);
    const auto area = PlainNumber(f[4]);
    const auto first = WholeNumber(f[5]);
    const auto last = WholeNumber(f[6]);
    if (!code || !symmetry || !grid || !area || !first || !last)
        return std::nullopt;
    LibraryEntry entry;
    entry.Code = *code;
    entry.Symmetry = *symmetry;
    entry.Grid = *grid;
    entry.Description = f[3].left(40);
    entry.FlashedArea = static_cast<float>(*area);
    entry.FirstRecord = *first;
    entry.LastRecord = *last;
    return entry;
}

QString DamagedLibraryIndexText(const QString& path, int damagedLines)
{
    return QStringLiteral("The luminaire library index '") + path + QStringLiteral("' holds ")
         + QString::number(damagedLines)
         + (damagedLines == 1 ? QStringLiteral(" damaged line, which is") : QStringLiteral(" damaged lines, which are"))
         + QStringLiteral(" left out of the library; the file itself is kept as it is.");
}

LibraryIndexLoad LoadLibraryIndex(const QString& path, LibraryState& library)
{
    LibraryIndexLoad result;
    library = LibraryState{};
    const auto lines = ReadTextLines(path);
    if (!lines)
        return result;
    result.read = true;
    for (const QString& line : *lines) {
        if (line.trimmed().isEmpty())
            continue;
        // A damaged line is left out rather than ending the program or the loading.
        const auto entry = ParseLibraryIndexLine(line);
        if (!entry) {
            ++result.damagedLines;
            continue;
        }
        // Records of lines past the limit are still taken: the next luminaire added must
        // not be written over them.
        library.LastPhotomRecord = std::max<int>(library.LastPhotomRecord, entry->LastRecord);
        if (static_cast<int>(library.LibraryEntries.size()) == kMaxLibraryEntries) {
            result.overflow = true;
            continue;
        }
        library.LibraryEntries.push_back(*entry);
    }
    library.LibraryCount = static_cast<int>(library.LibraryEntries.size());
    return result;
}

} // namespace lumivia
