// The small files of the application folder, each read the way start-up or its form
// reads it. The first byte picks the reader (see PickReader), the rest is the file.
#include <QByteArray>
#include <QFile>
#include <QString>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "app_state.h"
#include "config_records.h"
#include "history_migration.h"
#include "library_index.h"
#include "saved_inputs.h"
#include "settings_files.h"
#include "text_fields.h"
#include "text_file.h"
#include "uwlr_cache.h"

#include "fuzz_support.h"

namespace {

using namespace lumivia;

QByteArray FileBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// "Lumivia.cfg" / "Lumivia-user.cfg": the company name (record 1) and the window position
// (record 5) as start-up reads them, then the position saved at exit, which must leave
// every other byte of the file as it was.
void ConfigRecords(const QString& path) {
    SplitFields(ReadConfigRecord(path, 1));
    const QStringList position = SplitFields(ReadConfigRecord(path, 5));
    if (position.size() == 2) {
        LeadingNumber(position[0]);
        LeadingNumber(position[1]);
    }
    const QByteArray before = FileBytes(path);
    if (!WriteConfigRecord(path, 5, QStringLiteral("1234,-567"))) return;
    const QByteArray after = FileBytes(path);
    // Records before the fifth are kept, or made up of zeros where the file was shorter.
    const qsizetype start = 4 * kConfigRecordSize;
    const qsizetype end = start + kConfigRecordSize;
    QByteArray head = before.left(start);
    head.append(QByteArray(start - head.size(), '\0'));
    if (after.left(start) != head || after.mid(end) != before.mid(end) ||
        ReadConfigRecord(path, 5) != QStringLiteral("1234,-567"))
        std::abort();
}

// "Lumivia-LuminairesUsed.dat" made from the older "LuminaireDescriptions.dat".
void HistoryMigration(const QString& oldPath, const QString& newPath) {
    const int written = MigrateLuminaireHistory(oldPath, newPath);
    for (int n = 1; n <= written; ++n) ReadTextRecord(newPath, n, 512);
}

// The UWLR cache: a look-up as a UWLR run makes it, then the append of its result.
void UwlrCache(const QString& path) {
    const FileStamp stamp{QStringLiteral("2011-05-21"), QStringLiteral("12:00:00.000")};
    LookUpUwlrCache(path, QStringLiteral("LUM3.CIE"), 5.0f, stamp);
    AppendUwlrCache(path, {QStringLiteral("LUM3.CIE"), 5.0f, stamp.DatePart, stamp.TimePart, 1.5f, 15.0f, 1000.0f});
    LookUpUwlrCache(path, QStringLiteral("LUM3.CIE"), 5.0f, stamp);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const fuzz::ScratchFolder& scratch = fuzz::Scratch();
    scratch.Clear();
    const auto file = [&](const char* name) { return QString::fromStdString(scratch.Write(name, data + 1, size - 1)); };

    ShellState shell;
    LuminaireState luminaire;
    JobState job;
    LibraryState library;
    switch (fuzz::PickReader(data[0], 8)) {
    case 0:
        ConfigRecords(file("Lumivia.cfg"));
        break;
    case 1:
        ReadOutputSettings(file("Lumivia-Output.cfg"), shell);
        break;
    case 2:
        ReadCountryMode(file("Lumivia-Country.cfg"));
        break;
    case 3:
        ReadSavedInputs(file("Lumivia-Inputs.dat"), luminaire, job);
        break;
    case 4: {
        // Outreach texts and manufacturer names: first lines of a text file.
        ReadOutreachTexts(file("Lumivia-Outreach.dat"), job);
        if (const auto lines = ReadTextLines(file("Lumivia-Manufacturers.cfg")))
            for (int i = 0; i < 8 && i < lines->size(); ++i) shell.ManufacturerNames[i + 1] = lines->at(i).trimmed();
        break;
    }
    case 5:
        LoadLibraryIndex(file("SLINDEX.DAT"), library);
        break;
    case 6:
        HistoryMigration(file("LuminaireDescriptions.dat"),
                         QString::fromStdString(scratch.Path("Lumivia-LuminairesUsed.dat")));
        break;
    case 7:
        UwlrCache(file("Lumivia-Uwlr104.dat"));
        break;
    }
    return 0;
}
