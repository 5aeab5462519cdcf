#include "rtable_records.h"

#include <charconv>
#include <fstream>
#include <istream>
#include <iterator>
#include <sstream>

namespace lumivia::rtables {

namespace {

std::string LineError(int lineNumber, const std::string& text)
{
    return "Line " + std::to_string(lineNumber) + ": " + text;
}

bool IsSeparator(char c)
{
    return c == ',' || c == ' ' || c == '\t' || c == ';';
}

// Splits a row into its value texts; an empty text between two commas is kept so that
// it is reported instead of silently closing the gap.
std::vector<std::string> SplitRow(const std::string& line)
{
    std::vector<std::string> items;
    std::string current;
    bool pendingComma = false;
    for (char c : line) {
        if (IsSeparator(c)) {
            if (!current.empty()) {
                items.push_back(current);
                current.clear();
                pendingComma = false;
            }
            if (c == ',' || c == ';') {
                if (pendingComma)
                    items.emplace_back();
                pendingComma = true;
            }
        } else {
            current += c;
        }
    }
    if (!current.empty())
        items.push_back(current);
    else if (pendingComma)
        items.emplace_back();
    return items;
}

}  // namespace

ParsedTable ParseRTableText(std::istream& in)
{
    ParsedTable result;
    std::string line;
    int lineNumber = 0;
    int rows = 0;
    while (std::getline(in, line)) {
        ++lineNumber;
        if (lineNumber == 1 && line.rfind("\xEF\xBB\xBF", 0) == 0)
            line.erase(0, 3);
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (line.find_first_not_of(" \t") == std::string::npos)
            continue;
        if (rows == kBetaCount) {
            result.Error = LineError(lineNumber, "more than " + std::to_string(kBetaCount) +
                                                     " rows; a table has one row per beta angle.");
            return result;
        }
        const std::vector<std::string> items = SplitRow(line);
        if (static_cast<int>(items.size()) != kTanGammaCount) {
            result.Error = LineError(lineNumber, std::to_string(items.size()) + " values, " +
                                                     std::to_string(kTanGammaCount) + " expected.");
            return result;
        }
        for (int i = 0; i < kTanGammaCount; ++i) {
            const std::string& item = items[i];
            const std::string where = "value " + std::to_string(i + 1);
            long long value = 0;
            const char* end = item.data() + item.size();
            const auto [ptr, ec] = std::from_chars(item.data(), end, value);
            if (item.empty() || ptr != end || ec == std::errc::invalid_argument) {
                result.Error = LineError(lineNumber, where + " '" + item + "' is not a whole number.");
                return result;
            }
            if (ec == std::errc::result_out_of_range || value > kMaxTableValue) {
                result.Error = LineError(lineNumber, where + " " + item + " is out of range (0 to " +
                                                         std::to_string(kMaxTableValue) + ").");
                return result;
            }
            if (value < 0) {
                result.Error = LineError(lineNumber, where + " " + item + " is negative.");
                return result;
            }
            result.Values[rows][i] = static_cast<std::int16_t>(value);
        }
        ++rows;
    }
    if (in.bad()) {
        result.Error = "The table text cannot be read.";
        return result;
    }
    if (rows < kBetaCount) {
        result.Error = LineError(lineNumber + 1, "the table ends after " + std::to_string(rows) +
                                                     " rows, " + std::to_string(kBetaCount) +
                                                     " expected.");
        return result;
    }
    result.Ok = true;
    return result;
}

int RecordFile::FirstRecordOf(int number) const
{
    if (number < 0 || number >= kTableNumbers || Records.empty())
        return 0;
    return Records[0][number];
}

bool RecordFile::HasTable(int number) const
{
    const int first = FirstRecordOf(number);
    return first >= 2 && first + kRecordsPerTable - 1 <= static_cast<int>(Records.size());
}

bool RecordFile::ReadTable(int number, RTableValues& values) const
{
    if (!HasTable(number))
        return false;
    int s = FirstRecordOf(number);
    for (int beta = 0; beta < kBetaCount; ++beta, s += 2) {
        const Record& low = Records[s - 1];
        const Record& high = Records[s];
        for (int t = 0; t < kEntriesPerRecord; ++t)
            values[beta][t] = low[t];
        values[beta][27] = high[0];
        values[beta][28] = high[1];
    }
    return true;
}

bool RecordFile::PlaceTable(int number, const RTableValues& values)
{
    if (number < 0 || number >= kTableNumbers)
        return false;
    if (Records.empty())
        Records.resize(1);
    int s = FirstRecordOf(number);
    if (!HasTable(number)) {
        s = static_cast<int>(Records.size()) + 1;
        if (s + kRecordsPerTable - 1 > kMaxValue)
            return false;
        Records.resize(Records.size() + kRecordsPerTable);
        Records[0][number] = static_cast<std::int16_t>(s);
    }
    for (int beta = 0; beta < kBetaCount; ++beta, s += 2) {
        Record& low = Records[s - 1];
        Record& high = Records[s];
        low.fill(0);
        high.fill(0);
        for (int t = 0; t < kEntriesPerRecord; ++t)
            low[t] = values[beta][t];
        high[0] = values[beta][27];
        high[1] = values[beta][28];
    }
    return true;
}

RecordFile RecordsFromBytes(const std::string& bytes)
{
    RecordFile file;
    file.Records.clear();
    const std::size_t count = bytes.size() / kRecordBytes;
    file.Records.resize(count);
    for (std::size_t r = 0; r < count; ++r) {
        for (int e = 0; e < kEntriesPerRecord; ++e) {
            const auto lo = static_cast<unsigned char>(bytes[r * kRecordBytes + 2 * e]);
            const auto hi = static_cast<unsigned char>(bytes[r * kRecordBytes + 2 * e + 1]);
            file.Records[r][e] = static_cast<std::int16_t>(static_cast<std::uint16_t>(lo | (hi << 8)));
        }
    }
    return file;
}

std::string RecordsToBytes(const RecordFile& file)
{
    std::string bytes;
    bytes.reserve(file.Records.size() * kRecordBytes);
    for (const Record& record : file.Records) {
        for (std::int16_t value : record) {
            const auto u = static_cast<std::uint16_t>(value);
            bytes += static_cast<char>(u & 0xFF);
            bytes += static_cast<char>(u >> 8);
        }
    }
    return bytes;
}

bool LoadRecordFile(const std::filesystem::path& path, RecordFile& file, std::string& error)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "Cannot open '" + path.string() + "'.";
        return false;
    }
    const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (in.bad()) {
        error = "Cannot read '" + path.string() + "'.";
        return false;
    }
    file = RecordsFromBytes(bytes);
    if (file.Records.empty())
        file.Records.resize(1);
    return true;
}

}  // namespace lumivia::rtables
