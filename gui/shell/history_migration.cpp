/*
 * Copies the fixed-length records of an old history file one by one into the longer records of the
 * new file.
 */
#include "history_migration.h"

#include "config_records.h"
#include "text_fields.h"

#include <QFileInfo>

#include <algorithm>

namespace lumivia {

namespace {

constexpr int kOldRecordSize = 472;
constexpr int kNewRecordSize = 512;

} // namespace

int MigrateLuminaireHistory(const QString& oldPath, const QString& newPath)
{
    const QFileInfo old(oldPath);
    if (!old.isFile() || old.size() == 0)
        return 0;
    // Rounds up so that a cut-off last record counts: 1000 bytes give 3. A stated count below 1
    // becomes 1.
    const int recordsInFile = static_cast<int>((old.size() + kOldRecordSize - 1) / kOldRecordSize);
    const QString first = ReadTextRecord(oldPath, 1, kOldRecordSize);
    // A count larger than the file would only add empty records.
    const int count = static_cast<int>(std::clamp(LeadingNumber(first), 1.0, double(recordsInFile)));
    const QString blanks(20, u' ');
    int written = 0;
    for (int n = 1; n <= count; ++n) {
        // A failed write ends the copy; the records before it stay and are counted.
        if (!WriteTextRecord(newPath, n, kNewRecordSize, ReadTextRecord(oldPath, n, kOldRecordSize) + blanks))
            break;
        ++written;
    }
    return written;
}

} // namespace lumivia
