#pragma once
// The history of luminaire descriptions, "Lumivia-LuminairesUsed.dat": 512-byte records,
// each one length-prefixed text. Record 1 holds the number of the last record in use;
// records 2 onward hold one I-table file's description in 256 characters, keyed by the
// path in columns 1-128; columns 240-245 hold the input power in watts when it is known
// (blank otherwise, as in records written before the power was kept).
#include "app_state.h"
#include "safe_write.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace lumivia {

inline constexpr int kHistoryRecordSize = 512;
inline constexpr int kHistoryKeyLength = 128;

// The 256-character record of the current luminaire. A number that needs all six columns
// of its field gives up its sign blank rather than a digit.
QString HistoryRecordText(const LuminaireState& lum);
// Record 1: the last record number with its sign blank, padded to 236.
QString HistoryCountText(int lastRecord);

struct HistoryFile {
    bool exists = false;
    QString problem;            // why the file cannot be used; empty when it can
    int lastRecord = 1;         // record 1's number
    QStringList records;        // texts of records 2 .. lastRecord
};

// Reads the whole history. A file that is shorter than its record 1 claims, or whose
// record 1 holds no record number, is reported in `problem` (naming the file).
HistoryFile ReadHistory(const QString& path);

// The record number (2 on) of the first record whose key equals `key`, letter case and
// surrounding blanks ignored; 0 when there is none.
int FindHistoryRecord(const HistoryFile& history, const QString& key);

// The description a record holds, put into the luminaire's texts and numbers.
void ApplyHistoryRecord(const QString& record, LuminaireState& lum);

// The trimmed keys, sorted alphabetically: the I-table selection's drop-down list.
QStringList HistoryKeys(const HistoryFile& history);

// Writes the current luminaire's record over the record of its key, or as a new last
// record. False (with `problem` set) when the file is damaged or cannot be written;
// the file is then left as it was.
bool UpdateHistory(const QString& path, const LuminaireState& lum, QString& problem,
                   WriteFault fault = WriteFault::None);

} // namespace lumivia
