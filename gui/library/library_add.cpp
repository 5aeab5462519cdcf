#include "library_add.h"

#include "common_helpers.h"
#include "file_helpers.h"
#include "format_right.h"
#include "intensity_table.h"
#include "itable_check.h"
#include "library_compact.h"
#include "library_index.h"
#include "library_index_file.h"
#include "library_lock.h"
#include "library_store.h"
#include "luminaire_description.h"
#include "message_catalogue.h"
#include "text_fields.h"
#include "text_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <algorithm>
#include <array>
#include <utility>

#include <cmath>

namespace lumivia {

namespace {

InsertLumResult Fail(InsertLumField field, Notices notices)
{
    InsertLumResult result;
    result.field = field;
    result.notices = std::move(notices);
    return result;
}

InsertLumResult Fail(InsertLumField field, const Notice& notice)
{
    return Fail(field, Notices{notice});
}

InsertLumResult Critical(InsertLumField field, const QString& text)
{
    return Fail(field, {.title = kApplicationTitle, .icon = MessageIcon::Critical, .text = text});
}

InsertLumResult Error(int code, InsertLumField field, int number = 0, const QString& text = {})
{
    return Fail(field, ErrorNotice(code, number, text));
}

// A double quote would end the description's quoted field early and make the index line
// unreadable, losing the luminaire at the next start.
bool HasQuote(const QString& text)
{
    return text.contains(u'"');
}

const QString kQuoteMessage = QStringLiteral("A double quote ('\"') is not allowed in the luminaire description or "
                                             "lamp type.  Please remove it and continue with the program.");

} // namespace

QString InAppFolder(const ShellState& shell, const QString& path)
{
    if (path.isEmpty() || QDir::isAbsolutePath(path))
        return path;
    return shell.AppPath + path;
}

QString HeaderForLibrary(const QString& header)
{
    constexpr int kMost = 40;
    if (header.size() <= kMost)
        return header;
    // The last blank at or before the 41st character ends the last whole word that fits.
    const int blank = header.lastIndexOf(u' ', kMost);
    QString cut = blank > 0 ? header.left(blank) : header.left(kMost);
    while (cut.endsWith(u' '))
        cut.chop(1);
    return cut.isEmpty() ? header.left(kMost) : cut;
}

QString LibraryDescription(const QString& description, const QString& lampType)
{
    return description.leftJustified(20, u' ', true) + lampType.left(20);
}

LibraryEntry NewLibraryEntry(int code, bool symmetric, const QString& description, int firstRecord,
                             int lastRecord)
{
    LibraryEntry entry;
    entry.Code = static_cast<std::int16_t>(code);
    entry.Symmetry = symmetric ? 1 : 0;
    entry.Grid = 0;
    entry.Description = description.left(40);
    entry.FlashedArea = 0.1f;
    entry.FirstRecord = static_cast<std::int16_t>(firstRecord);
    entry.LastRecord = static_cast<std::int16_t>(lastRecord);
    return entry;
}

QString AllowableRangeText(int manufacturer)
{
    return QStringLiteral("(Allowable range") + SignedText(manufacturer * 1000 + 1) + QStringLiteral(" to ")
         + SignedText(manufacturer * 1000 + 999) + u')';
}

ITableHeaderLook LookAtITable(const QString& path)
{
    ITableHeaderLook look;
    const std::optional<QStringList> lines = ReadTextLines(path);
    if (!lines)
        return look;
    look.readable = true;
    if (!lines->isEmpty())
        look.header = lines->first().mid(15).trimmed();
    for (qsizetype i = 1; i < lines->size(); ++i)
        if (lines->at(i).contains(QLatin1String("TILT="), Qt::CaseInsensitive)) {
            look.tilt = true;
            break;
        }
    return look;
}

namespace {

// The luminaires in use, as (code, first record, last record).
std::vector<std::array<int, 3>> LiveEntries(const LibraryState& library)
{
    std::vector<std::array<int, 3>> live;
    for (const LibraryEntry& entry : library.LibraryEntries)
        if (entry.Code > 0)
            live.push_back({entry.Code, entry.FirstRecord, entry.LastRecord});
    std::sort(live.begin(), live.end());
    return live;
}

} // namespace

void CatchUpWithLibraryOnDisk(const ShellState& shell, LibraryState& library)
{
    LibraryState onDisk;
    if (!LoadLibraryIndex(shell.LibraryIndexPath, onDisk).read || LiveEntries(onDisk) == LiveEntries(library))
        return;
    // Another program changed the library: its index is the truth, and no record that any
    // program may have used is numbered again.
    const QFileInfo store(shell.LibraryPhotometryPath);
    const int stored = store.exists() ? static_cast<int>(std::min<qint64>(store.size() / kPhotomRecordBytes, kMaxPhotomRecord)) : 0;
    onDisk.LastPhotomRecord = std::max({onDisk.LastPhotomRecord, library.LastPhotomRecord, stored});
    library = std::move(onDisk);
}

InsertLumResult AddLuminaire(ShellState& shell, LibraryState& library, const InsertLumInput& input,
                             WriteFault fault)
{
    const QString fileName = input.fileName.trimmed();
    const QString manufacturerText = input.manufacturer.trimmed();
    const QString codeText = input.code.trimmed();
    // 1. The three fields that must be filled first.
    if (fileName.isEmpty())
        return Error(kMsgFieldEmpty, InsertLumField::FileName);
    if (manufacturerText.isEmpty())
        return Error(kMsgFieldEmpty, InsertLumField::Manufacturer);
    if (codeText.isEmpty())
        return Error(kMsgFieldEmpty, InsertLumField::Code);
    // 2. A manufacturer of the list.
    int manufacturer = 0;
    for (int m = 1; m <= 9 && manufacturer == 0; ++m)
        if (shell.ManufacturerNames[m].trimmed() == manufacturerText)
            manufacturer = m;
    if (manufacturer == 0)
        return Error(kMsgInvalidManufacturer, InsertLumField::Manufacturer);
    // 3. A code of that manufacturer's range.
    const double value = LeadingNumber(codeText);
    if (value < manufacturer * 1000 + 1 || value > manufacturer * 1000 + 999)
        return Error(kMsgCodeOutsideManufacturerRange, InsertLumField::Code);
    // 4. The two texts.
    const QString description = input.description.trimmed();
    const QString lampType = input.lampType.trimmed();
    if (description.isEmpty())
        return Error(kMsgFieldEmpty, InsertLumField::Description);
    if (lampType.isEmpty())
        return Error(kMsgFieldEmpty, InsertLumField::LampType);
    // The description dialog refuses commas in these texts, and for a library luminaire it
    // cannot let the user take them out again.
    for (const auto& [text, field] :
         {std::pair{description, InsertLumField::Description}, std::pair{lampType, InsertLumField::LampType}}) {
        if (HasComma(text))
            return Fail(field, CommaNotice());
        if (HasQuote(text))
            return Critical(field, kQuoteMessage);
    }
    // From here on the library is read and written under its lock, as it stands on disk:
    // another program may have added or removed luminaires since this one read it, and
    // their photometry records must not be numbered twice.
    const LibraryLock lock(shell);
    if (!lock.Locked())
        return Critical(InsertLumField::Code, lock.FailureText());
    CatchUpWithLibraryOnDisk(shell, library);
    // 5. A code not in use (deleted codes may be used again).
    const int code = static_cast<int>(std::lround(value));
    for (const LibraryEntry& entry : library.LibraryEntries)
        if (entry.Code == code)
            return Error(kMsgLuminaireCodeInUse, InsertLumField::Code, code);
    // 6. The index description: 20 characters of description, then the lamp type.
    const QString indexDescription = LibraryDescription(description, lampType);
    // 7. The file must pass the layout check.
    const QString source = InAppFolder(shell, fileName);
    if (!FileExists(source))
        return Error(kMsgFileNotFound, InsertLumField::FileName, 0, source);
    // The working copy goes to the system's temporary folder, as the other checks' copies
    // do: a full or read-only application folder must not pass for a bad table.
    const QTemporaryDir scratch;
    if (!scratch.isValid())
        return Critical(InsertLumField::FileName,
                        ITableNotCheckedText(source, QStringLiteral("no working copy can be made in the temporary "
                                                                    "folder ") +
                                                         QDir::tempPath() + QStringLiteral(" (") +
                                                         scratch.errorString() + u')'));
    const QString copy = scratch.filePath(QStringLiteral("itable.tmp"));
    ITableConversion conversion = ConvertITable(source, copy);
    Notices notices = std::move(conversion.notices);
    if (conversion.code >= 1) {
        notices.push_back(conversion.problem.isEmpty()
                              ? ErrorNotice(kMsgNotCieFormat)
                              : Notice{.title = kApplicationTitle,
                                       .icon = MessageIcon::Critical,
                                       .text = ITableNotCheckedText(source, conversion.problem)});
        return Fail(InsertLumField::FileName, std::move(notices));
    }
    // 8. Its values into the store.
    const IntensityTableRead read = ReadIntensityTable(copy, false);
    if (!read.Ok)
        return Error(kMsgNotCieFormat, InsertLumField::FileName);
    const bool symmetric = read.Table.SymmetryFlag == 1;
    // Extra data an older version left under a freed code is not the new luminaire's.
    const QString extraPath = ExtraDataPath(shell, code);
    if (QFile::exists(extraPath) && !QFile::remove(extraPath))
        return Critical(InsertLumField::Code, QStringLiteral("The luminaire library file '") + extraPath +
                                                  QStringLiteral("' could not be removed; the library has been "
                                                                 "left as it was."));
    // Deleted and replaced luminaires leave their records behind: when the record numbers
    // run out, those are taken back before the library is called full.
    if (library.LastPhotomRecord + PhotomRecordCount(symmetric) > kMaxPhotomRecord) {
        const LibraryFilesChange compacted =
            CompactLibraryStore(shell, library, PhotomRecordCount(symmetric));
        if (!compacted)
            return Critical(InsertLumField::FileName, compacted.error);
    }
    const int firstRecord = library.LastPhotomRecord + 1;
    if (!StorePhotometry(shell.LibraryPhotometryPath, read.Table, symmetric, library.LastPhotomRecord, fault))
        return Critical(InsertLumField::FileName,
                        QStringLiteral("The luminaire library file '") + shell.LibraryPhotometryPath +
                            QStringLiteral("' could not be written; the library has been left as it was."));
    // 9. Room in the index.
    if (library.LibraryCount + 1 > kMaxLibraryEntries) {
        InsertLumResult full = Error(kMsgLibraryFull, InsertLumField::Code, code);
        full.noRoom = true;
        full.code = code;
        return full;
    }
    // 10. The entry, in memory and in the index.
    const LibraryEntry entry = NewLibraryEntry(code, symmetric, indexDescription, firstRecord, library.LastPhotomRecord);
    if (!AppendLibraryIndexLine(shell.LibraryIndexPath, entry, fault))
        return Critical(InsertLumField::FileName, IndexNotUpdatedText(shell.LibraryIndexPath));
    library.LibraryEntries.push_back(entry);
    library.LibraryCount = static_cast<int>(library.LibraryEntries.size());
    InsertLumResult result;
    result.added = true;
    result.code = code;
    result.notices.push_back({.title = kApplicationTitle,
                              .icon = MessageIcon::Information,
                              .text = QStringLiteral("Luminaire code no.") + SignedText(code) +
                                      QStringLiteral(" added to Library."),
                              .beep = true});
    return result;
}

} // namespace lumivia
