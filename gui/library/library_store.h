#pragma once
// The photometry store SLPHOTOM.DAT: 54-byte records numbered from 1, each 27 16-bit
// little-endian integers. A luminaire takes consecutive records, gamma row by gamma row:
// one record per row for a symmetric table (planes 1-27), two for a full table (planes
// 1-27, then planes 28-52 in slots 1-25).
#include "intensity_table.h"
#include "safe_write.h"

#include <QString>

namespace lumivia {

struct LibraryEntry;

inline constexpr int kPhotomRecordBytes = 54;
inline constexpr int kPhotomRecordValues = 27;
// Record numbers live in 16-bit fields of the index.
inline constexpr int kMaxPhotomRecord = 32767;

// Records a table takes: 36 when symmetric, 72 when full.
int PhotomRecordCount(bool symmetric);

// Appends the table's 36 rows after record `lastPhotomRecord`, which advances by one per
// record written. Only records past the old last record are touched; a failure shrinks the
// file back to its old length and leaves `lastPhotomRecord` unchanged. False on failure
// (also when the record numbers would no longer fit the index).
bool StorePhotometry(const QString& photometryPath, const IntensityTable& table, bool symmetric,
                     int& lastPhotomRecord, WriteFault fault = WriteFault::None);

struct LibraryTableRead {
    bool Ok = false;
    QString Error;          // names the file and the luminaire when the records are missing
    IntensityTable Table;   // LumNumber, SymmetryFlag, Description and the values
};

// The table of an index entry, read from its first record on.
LibraryTableRead ReadLibraryTable(const QString& photometryPath, const LibraryEntry& entry);

} // namespace lumivia
