#include "library_store.h"

#include "app_state.h"
#include "format_right.h"

#include <QFile>
#include <QtEndian>

namespace lumivia {

namespace {

void PutRecord(QByteArray& bytes, const std::int16_t* values, int count)
{
    char record[kPhotomRecordBytes] = {};
    for (int i = 0; i < count; ++i)
        qToLittleEndian<std::int16_t>(values[i], record + 2 * i);
    bytes.append(record, kPhotomRecordBytes);
}

} // namespace

int PhotomRecordCount(bool symmetric)
{
    return symmetric ? kGammaCount : 2 * kGammaCount;
}

bool StorePhotometry(const QString& photometryPath, const IntensityTable& table, bool symmetric,
                     int& lastPhotomRecord, WriteFault fault)
{
    if (lastPhotomRecord < 0 || lastPhotomRecord + PhotomRecordCount(symmetric) > kMaxPhotomRecord)
        return false;
    QByteArray bytes;
    for (const auto& row : table.Values) {
        PutRecord(bytes, row.data(), kHalfPlaneCount);
        if (!symmetric)
            PutRecord(bytes, row.data() + kHalfPlaneCount, kFullPlaneCount - kHalfPlaneCount);
    }

    QFile file(photometryPath);
    if (!file.open(QIODevice::ReadWrite))
        return false;
    const qint64 oldSize = file.size();
    const qint64 offset = static_cast<qint64>(lastPhotomRecord) * kPhotomRecordBytes;
    const QByteArray written = fault == WriteFault::None ? bytes : bytes.left(bytes.size() / 2);
    bool ok = file.seek(offset) && file.write(written) == written.size() && file.flush()
              && fault == WriteFault::None;
    if (!ok) {
        // Nothing of the new luminaire stays behind the entries that were there before.
        if (file.size() > oldSize && oldSize <= offset)
            file.resize(oldSize);
        return false;
    }
    lastPhotomRecord += PhotomRecordCount(symmetric);
    return true;
}

LibraryTableRead ReadLibraryTable(const QString& photometryPath, const LibraryEntry& entry)
{
    LibraryTableRead result;
    const bool symmetric = entry.Symmetry == 1;
    const int count = PhotomRecordCount(symmetric);
    QFile file(photometryPath);
    if (!file.open(QIODevice::ReadOnly)) {
        result.Error = QStringLiteral("Cannot find file '") + photometryPath + QLatin1Char('\'');
        return result;
    }
    const qint64 offset = static_cast<qint64>(entry.FirstRecord - 1) * kPhotomRecordBytes;
    const qint64 length = static_cast<qint64>(count) * kPhotomRecordBytes;
    if (entry.FirstRecord < 1 || file.size() < offset + length || !file.seek(offset)) {
        result.Error = QStringLiteral("The luminaire library file '") + photometryPath
                     + QStringLiteral("' ends before the records of luminaire code no.")
                     + SignedText(entry.Code) + QStringLiteral(" (records") + SignedText(entry.FirstRecord)
                     + QStringLiteral(" to") + SignedText(entry.FirstRecord + count - 1)
                     + QStringLiteral("); the file is damaged.");
        return result;
    }
    const QByteArray bytes = file.read(length);
    if (bytes.size() != length) {
        result.Error = QStringLiteral("The luminaire library file '") + photometryPath
                     + QStringLiteral("' cannot be read.");
        return result;
    }
    IntensityTable& table = result.Table;
    table.LumNumber = entry.Code;
    table.SymmetryFlag = symmetric ? 1 : 0;
    table.Description = entry.Description;
    table.PlaneCount = symmetric ? kHalfPlaneCount : kFullPlaneCount;
    const char* data = bytes.constData();
    for (int g = 0; g < kGammaCount; ++g) {
        for (int p = 0; p < kHalfPlaneCount; ++p)
            table.Values[g][p] = qFromLittleEndian<std::int16_t>(data + 2 * p);
        data += kPhotomRecordBytes;
        if (!symmetric) {
            for (int p = kHalfPlaneCount; p < kFullPlaneCount; ++p)
                table.Values[g][p] = qFromLittleEndian<std::int16_t>(data + 2 * (p - kHalfPlaneCount));
            data += kPhotomRecordBytes;
        }
    }
    result.Ok = true;
    return result;
}

} // namespace lumivia
