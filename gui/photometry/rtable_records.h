#pragma once
// The R-table record file RTables2005.DAT and the text form of one table. Standard
// library only: the build-time generator uses this without Qt.
//
// The file is a sequence of 54-byte records (27 little-endian 16-bit integers), numbered
// from 1. Record 1 is the index: entry k + 1 holds the first record of table k
// (k = 0-25), 0 when the table is absent. A table takes 40 records, two per beta column:
// tan gamma steps 1-27, then steps 28 and 29.
#include <array>
#include <cstdint>
#include <filesystem>
#include <iosfwd>
#include <string>
#include <vector>

namespace lumivia::rtables {

inline constexpr int kRecordBytes = 54;
inline constexpr int kEntriesPerRecord = 27;
inline constexpr int kTableNumbers = 26;  // 0-25
inline constexpr int kBetaCount = 20;
inline constexpr int kTanGammaCount = 29;
inline constexpr int kRecordsPerTable = 2 * kBetaCount;
inline constexpr int kMaxValue = 32767;
// The engine job block writes each value in 4 columns: a larger value would lose its
// leading digit there.
inline constexpr int kMaxTableValue = 9999;

using Record = std::array<std::int16_t, kEntriesPerRecord>;

// r x 10000, indexed [beta][tan gamma], both 0-based.
using RTableValues = std::array<std::array<std::int16_t, kTanGammaCount>, kBetaCount>;

struct ParsedTable {
    bool Ok = false;
    std::string Error;  // names the line, e.g. "Line 4: 28 values, 29 expected."
    RTableValues Values{};
};

// Reads a table in its text form: 20 rows (one per beta) of 29 whole numbers
// (r x 10000, 0-9999) separated by commas or blanks. Blank lines are skipped; lines
// may end in CR LF or LF.
ParsedTable ParseRTableText(std::istream& in);

// The records of one file, record 1 first. A fresh file holds only an empty index.
struct RecordFile {
    std::vector<Record> Records = std::vector<Record>(1);

    // First record of table `number` (0-25), 0 when absent.
    int FirstRecordOf(int number) const;
    // True when the index names the table and all its 40 records are in the file.
    bool HasTable(int number) const;
    // The table's values; false when it is absent or its records run past the end.
    bool ReadTable(int number, RTableValues& values) const;
    // Stores the table: over its own records when it is present, else appended at the
    // end with the index updated. False when the file would pass record 32767.
    bool PlaceTable(int number, const RTableValues& values);
};

// Whole file to and from bytes. A trailing partial record is ignored on reading.
RecordFile RecordsFromBytes(const std::string& bytes);
std::string RecordsToBytes(const RecordFile& file);

bool LoadRecordFile(const std::filesystem::path& path, RecordFile& file, std::string& error);

}  // namespace lumivia::rtables
