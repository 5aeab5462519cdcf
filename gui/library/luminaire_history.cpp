/*
 * Stores luminaire descriptions as fixed-column text in numbered records and reads them back by
 * the same columns. ReadHistory loads the whole file and checks it against the count in record 1;
 * the lookup, key list and update all work on that result. A caller must look at `problem` before
 * relying on the records, since a damaged file yields an empty list. UpdateHistory starts with
 * such a read, so a damaged file is refused before anything is written.
 */
#include "luminaire_history.h"

#include "config_records.h"
#include "format_right.h"
#include "shown_numbers.h"
#include "text_fields.h"
#include "windows1252.h"

#include <QFile>

#include <algorithm>
#include <cmath>

namespace lumivia {

namespace {

// The `true` makes leftJustified cut as well as pad. Without it one long text would shift every
// column after it.
QString Fixed(const QString& text, int width)
{
    return text.leftJustified(width, u' ', true);
}

// Anything outside 0 to 9 becomes a blank, because a second character or a minus sign would push
// the following columns along.
QString Digit(int value)
{
    return value >= 0 && value <= 9 ? QString::number(value) : QStringLiteral(" ");
}

QString DamagedText(const QString& path, const QString& why)
{
    return QStringLiteral("The luminaire description history '") + path + QStringLiteral("' is damaged (") + why
         + QStringLiteral("); it has been left as it was.");
}

// Columns 240-256 were blank before the input power was kept: a power not known leaves
// them so, and one that is known takes columns 240-245.
QString PowerColumns(float inputPower)
{
    // Written as a negated comparison so that NaN, too, leaves the columns blank.
    if (!(inputPower > 0.0f))
        return QString(17, u' ');
    return Fixed(ColumnNumber(inputPower, 6), 6) + QString(11, u' ');
}

} // namespace

QString HistoryRecordText(const LuminaireState& lum)
{
    // The widths add up to 256: 128 + 40 + 40 + 10, three numbers of 6, three single digits and 17
    // for the power. The offsets in ApplyHistoryRecord follow from them, so both must change
    // together.
    return Fixed(lum.CurrentITable, kHistoryKeyLength) + Fixed(lum.LumDescription, 40) + Fixed(lum.LampType, 40)
         + Fixed(lum.StoresCode, 10) + Fixed(ColumnNumber(lum.LumFlux, 6), 6)
         + Fixed(ColumnNumber(lum.MaintFactor, 6), 6) + Fixed(ColumnNumber(lum.UpcastAngle, 6), 6)
         + (lum.LightSource < 0 ? QStringLiteral(" ") : Digit(lum.LightSource)) + Digit(lum.LumClassType)
         + Digit(lum.IPRating) + PowerColumns(lum.InputPower);
}

QString HistoryCountText(int lastRecord)
{
    return Fixed(SignedText(lastRecord), 236);
}

HistoryFile ReadHistory(const QString& path)
{
    HistoryFile history;
    QFile file(path);
    // A missing file is no problem: the result stays empty with lastRecord 1, and the first update
    // then creates record 2.
    if (!file.exists())
        return history;
    history.exists = true;
    if (!file.open(QIODevice::ReadOnly)) {
        history.problem = DamagedText(path, QStringLiteral("it cannot be read"));
        return history;
    }
    const QByteArray bytes = file.readAll();
    // Record n starts at byte (n - 1) * 512, so record 3 starts at 1024, with a two-byte length,
    // low byte first. A length above 510 would reach into the next record and is refused. The last
    // record need not be padded to 512 bytes; its text must be complete.
    const auto recordText = [&bytes](int n) -> std::optional<QString> {
        const qint64 offset = static_cast<qint64>(n - 1) * kHistoryRecordSize;
        if (bytes.size() < offset + 2)
            return std::nullopt;
        const int length = static_cast<unsigned char>(bytes[offset]) | (static_cast<unsigned char>(bytes[offset + 1]) << 8);
        if (length > kHistoryRecordSize - 2 || bytes.size() < offset + 2 + length)
            return std::nullopt;
        return DecodeText(bytes.mid(offset + 2, length));
    };
    const std::optional<QString> first = recordText(1);
    const std::optional<double> count = first ? PlainNumber(*first) : std::nullopt;
    // The count must be a whole number from 1 to 1,000,000; 1 means that no description is stored
    // yet. An existing but empty file fails here as well.
    if (!count || *count < 1 || *count != std::floor(*count) || *count > 1e6) {
        history.problem = DamagedText(path, QStringLiteral("its first record holds no record count"));
        return history;
    }
    history.lastRecord = static_cast<int>(*count);
    for (int n = 2; n <= history.lastRecord; ++n) {
        const std::optional<QString> text = recordText(n);
        if (!text) {
            history.problem = DamagedText(path, QStringLiteral("it ends before record") + SignedText(n)
                                                    + QStringLiteral(" of") + SignedText(history.lastRecord));
            // Records read so far are dropped, so no caller works with part of a history.
            history.records.clear();
            return history;
        }
        history.records << *text;
    }
    return history;
}

int FindHistoryRecord(const HistoryFile& history, const QString& key)
{
    const QString wanted = TrimBlanks(key);
    // records[0] is record 2 of the file, hence the + 2; that also leaves 0 free to mean not
    // found.
    for (qsizetype i = 0; i < history.records.size(); ++i)
        if (TrimBlanks(history.records[i].left(kHistoryKeyLength)).compare(wanted, Qt::CaseInsensitive) == 0)
            return static_cast<int>(i) + 2;
    return 0;
}

void ApplyHistoryRecord(const QString& record, LuminaireState& lum)
{
    // Padding keeps r[236] and the slices within range for a record shorter than 256 characters.
    // The key is not copied: CurrentITable stays as the caller set it.
    const QString r = record.leftJustified(256, u' ');
    lum.LumDescription = TrimBlanks(r.mid(128, 40));
    lum.LampType = TrimBlanks(r.mid(168, 40));
    lum.StoresCode = TrimBlanks(r.mid(208, 10));
    lum.LumFlux = static_cast<float>(LeadingNumber(r.mid(218, 6)));
    lum.MaintFactor = static_cast<float>(LeadingNumber(r.mid(224, 6)));
    lum.UpcastAngle = static_cast<float>(LeadingNumber(r.mid(230, 6)));
    const QChar source = r[236];
    // Option 0 is a real choice, so a blank must become -1 and not 0.
    lum.LightSource = source.isDigit() ? static_cast<std::int16_t>(source.digitValue()) : std::int16_t(-1);
    lum.LumClassType = static_cast<std::int16_t>(LeadingNumber(r.mid(237, 1)));
    lum.IPRating = static_cast<std::int16_t>(LeadingNumber(r.mid(238, 1)));
    const std::optional<double> power = PlainNumber(r.mid(239, 6));
    lum.InputPower = power && *power > 0.0 ? static_cast<float>(*power) : 0.0f;
}

QStringList HistoryKeys(const HistoryFile& history)
{
    QStringList keys;
    for (const QString& record : history.records) {
        const QString key = TrimBlanks(record.left(kHistoryKeyLength));
        if (!key.isEmpty())
            keys << key;
    }
    // The plain QString order goes by character code, so capitals sort before small letters:
    // "Z.ies" comes before "a.ies".
    std::sort(keys.begin(), keys.end());
    return keys;
}

bool UpdateHistory(const QString& path, const LuminaireState& lum, QString& problem, WriteFault fault)
{
    const HistoryFile history = ReadHistory(path);
    if (!history.problem.isEmpty()) {
        problem = history.problem;
        return false;
    }
    // A known key keeps its record number and the count is rewritten unchanged. A new key extends
    // the file: with lastRecord 5 it becomes record 6 and the count 6.
    int target = history.exists ? FindHistoryRecord(history, lum.CurrentITable) : 0;
    int last = history.exists ? history.lastRecord : 1;
    if (target == 0)
        target = ++last;
    // The record first: should the count then fail, the new record lies beyond it unread.
    if (!WriteTextRecord(path, target, kHistoryRecordSize, HistoryRecordText(lum), fault)
        || !WriteTextRecord(path, 1, kHistoryRecordSize, HistoryCountText(last), fault)) {
        problem = QStringLiteral("The luminaire description history '") + path
                + QStringLiteral("' could not be written; it has been left as it was.");
        return false;
    }
    return true;
}

} // namespace lumivia
