// The job file reader: header, job description records, R-table block and intensity
// block, all in fixed columns.

#include <algorithm>
#include <charconv>
#include <cctype>
#include <cfloat>
#include <climits>
#include <cmath>
#include <istream>
#include <string>

#include "engine.h"

namespace engine {

namespace {

constexpr int kValuesPerRecord = 17;

// The text of a field with its blanks removed; columns beyond the line are blank.
std::string FieldDigits(std::string_view line, int first, int width) {
    std::string text;
    for (int c = first; c < first + width; ++c) {
        const auto at = static_cast<std::size_t>(c - 1);
        if (at >= line.size()) break;
        if (line[at] != ' ') text += line[at];
    }
    return text;
}

[[noreturn]] void NotANumber(std::string_view line, int first, int width) {
    const auto from = std::min(line.size(), static_cast<std::size_t>(first - 1));
    throw JobReadError("columns " + std::to_string(first) + "-" + std::to_string(first + width - 1) +
                       " hold \"" + std::string(line.substr(from, static_cast<std::size_t>(width))) +
                       "\", which is not a number");
}

template <std::size_t N>
void ReadTextField(std::array<char, N>& field, std::string_view line, int first) {
    const auto from = std::min(line.size(), static_cast<std::size_t>(first - 1));
    SetFixedText(field, line.substr(from, N));
}

// Reads one record of `in`; `what` names it for the diagnostic at an early end.
std::string ReadRecord(std::istream* in, const char* what) {
    std::string line;
    if (in == nullptr || !std::getline(*in, line))
        throw JobReadError(std::string("the file ends before ") + what);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    return line;
}

// Field readers that name the record in their diagnostic.
int IntOf(std::string_view line, int first, int width, const char* record) {
    try {
        return ReadIntField(line, first, width);
    } catch (const JobReadError& e) {
        throw JobReadError(std::string(record) + ": " + e.what());
    }
}

float RealOf(std::string_view line, int first, int width, int decimals, const char* record) {
    try {
        return ReadRealField(line, first, width, decimals);
    } catch (const JobReadError& e) {
        throw JobReadError(std::string(record) + ": " + e.what());
    }
}

// Truncates towards zero into an int; values far beyond any count stay far beyond it.
int Truncate(float value) {
    const float limit = 1.0e9f;
    return static_cast<int>(std::clamp(value, -limit, limit));
}

void SetUpcast(EngineData& data, float degrees) {
    data.LuminaireUpcast = degrees;
    const float radians = degrees * kDegToRad;
    data.SinUpcast = std::sin(radians);
    data.CosUpcast = std::cos(radians);
}

// Reads the value records of `count` values at 17 to a record; `store` gets each value's
// 0-based position. At least one record is always taken.
template <typename Store>
void ReadValueRecords(std::istream* in, int count, bool parse, const char* what, Store store) {
    const int records = std::max(1, (count + kValuesPerRecord - 1) / kValuesPerRecord);
    for (int r = 0; r < records; ++r) {
        const std::string line = ReadRecord(in, what);
        if (!parse) continue;
        for (int v = 0; v < kValuesPerRecord; ++v) {
            const int position = r * kValuesPerRecord + v;
            if (position >= count) break;
            store(position, IntOf(line, 1 + 4 * v, 4, what));
        }
    }
}

}  // namespace

int ReadIntField(std::string_view line, int first, int width) {
    const std::string text = FieldDigits(line, first, width);
    if (text.empty()) return 0;
    std::size_t p = 0;
    const bool negative = text[0] == '-';
    if (text[0] == '+' || text[0] == '-') ++p;
    if (p == text.size()) NotANumber(line, first, width);
    unsigned long long magnitude = 0;
    const auto [ptr, ec] = std::from_chars(text.data() + p, text.data() + text.size(), magnitude);
    if (ec != std::errc() || ptr != text.data() + text.size() || magnitude > INT_MAX)
        NotANumber(line, first, width);
    const int value = static_cast<int>(magnitude);
    return negative ? -value : value;
}

float ReadRealField(std::string_view line, int first, int width, int decimals) {
    const std::string text = FieldDigits(line, first, width);
    if (text.empty()) return 0.0f;

    std::size_t p = 0;
    bool negative = false;
    if (text[p] == '+' || text[p] == '-') negative = text[p++] == '-';
    std::string digits;
    int fractionDigits = 0;
    bool point = false;
    for (; p < text.size(); ++p) {
        const char c = text[p];
        if (std::isdigit(static_cast<unsigned char>(c))) {
            digits += c;
            if (point) ++fractionDigits;
        } else if (c == '.' && !point) {
            point = true;
        } else {
            break;
        }
    }
    if (digits.empty()) NotANumber(line, first, width);
    long exponent = 0;
    if (p < text.size()) {
        const char e = text[p];
        if (e != 'E' && e != 'e' && e != 'D' && e != 'd') NotANumber(line, first, width);
        ++p;
        const char* begin = text.data() + p;
        const char* end = text.data() + text.size();
        if (begin != end && *begin == '+') ++begin;
        if (begin == end) NotANumber(line, first, width);
        const auto [ptr, ec] = std::from_chars(begin, end, exponent);
        if (ec != std::errc() || ptr != end || std::labs(exponent) > 1000)
            NotANumber(line, first, width);
    }
    // Without a point the digits carry `decimals` implied decimals.
    exponent -= point ? fractionDigits : decimals;
    const std::string scientific = digits + "e" + std::to_string(exponent);
    double value = 0.0;
    const auto [ptr, ec] = std::from_chars(scientific.data(), scientific.data() + scientific.size(), value);
    if (ec != std::errc() || !std::isfinite(value) || std::fabs(value) > FLT_MAX)
        throw JobReadError("columns " + std::to_string(first) + "-" + std::to_string(first + width - 1) +
                           " hold a number out of range");
    return static_cast<float>(negative ? -value : value);
}

void ReadJobHeader(EngineData& data) {
    data.MedianWidth = 0.0f;
    data.PassCountI = data.PassCountJ = data.PassCountK = 1;
    data.AllArrangements = 0;

    const char* header = "the header record";
    const std::string line = ReadRecord(data.JobFile, header);
    data.RunMode = IntOf(line, 1, 2, header);
    ReadTextField(data.JobTitle, line, 3);
    if (data.RunMode < 1 || data.RunMode > 3)
        throw JobReadError("the header record: run mode " + std::to_string(data.RunMode) +
                           " in columns 1-2 is not 1, 2 or 3");
    if (data.RunMode == 3) return;

    const char* recordA = "design record A";
    const std::string a = ReadRecord(data.JobFile, recordA);
    data.LightDistributionNumber = IntOf(a, 1, 4, recordA);
    data.LampFlux = RealOf(a, 5, 7, 2, recordA);
    data.FlashedArea = RealOf(a, 12, 7, 2, recordA);
    SetUpcast(data, RealOf(a, 19, 7, 2, recordA));

    const char* recordB = "design record B";
    const std::string b = ReadRecord(data.JobFile, recordB);
    data.ArrangementNumber = RealOf(b, 1, 4, 0, recordB);
    data.MountingHeight = RealOf(b, 5, 7, 2, recordB);
    if (data.RunMode == 2) {
        data.DesignSpacing = RealOf(b, 12, 7, 2, recordB);
        data.CarriagewayWidth = RealOf(b, 19, 7, 2, recordB);
        data.MedianWidth = RealOf(b, 26, 7, 2, recordB);
        data.Overhang1 = RealOf(b, 33, 7, 2, recordB);
        data.Overhang2 = RealOf(b, 40, 7, 2, recordB);
    }
    DeriveDesignPasses(data);
}

void ReadJobDescription(EngineData& data) {
    std::istream* in = data.InputUnit != nullptr ? data.InputUnit : data.JobFile;
    const char* record = "a job description record";
    data.ObserverCount = 0;
    data.GlareRequested = 0;
    bool seen[4] = {false, false, false, false};

    for (;;) {
        const std::string line = ReadRecord(in, record);
        const int code = IntOf(line, 1, 2, record);
        if (code < 0 || code > 5) {
            WriteErrorNumber(data, kErrorRecordCode);
            WriteErrorNumber(data, kErrorJobDescription);
            // The rest of the job description is not taken; its end record is passed so
            // that the blocks after it are read in their places.
            while (IntOf(ReadRecord(in, "the end record of the job description"), 1, 2, record) != 0) {
            }
            return;
        }
        if (code == 0) break;
        const auto value = [&](int n) { return RealOf(line, 3 + 7 * (n - 1), 7, 0, record); };
        switch (code) {
        case 1:
            data.ReflectionTableNumber = value(1);
            data.LaneCount = value(2);
            data.LaneWidth = value(3);
            data.MedianWidth = value(4);
            data.LinesPerLane = value(5) == 0.0f ? 5 : 3;
            break;
        case 2:
            data.MountingHeight = value(1);
            data.Spacing = value(2);
            data.Row1Offset = value(3);
            data.Row2Offset = value(4);
            data.StaggerFlag = value(5);
            break;
        case 3:
            data.LightDistributionNumber = Truncate(value(1));
            SetUpcast(data, value(2));
            data.LampFlux = value(3);
            data.MaintenanceFactor = value(4);
            break;
        case 4: {
            if (data.ObserverCount == kMaxObservers) {
                WriteErrorNumber(data, kErrorTooManyObservers);
                break;
            }
            ObserverEntry& entry = data.Observers[static_cast<std::size_t>(data.ObserverCount++)];
            entry.ObserverOffset = value(1);
            entry.FirstLine = value(2);
            entry.LineStep = value(3);
            entry.LineCount = entry.LineStep > 0.0f
                                  ? Truncate((value(4) - entry.FirstLine) / entry.LineStep + 1.001f)
                                  : 1;
            break;
        }
        case 5:
            data.GlareRequested = 1;
            data.ColourFactor = value(1);
            data.FlashedArea = value(2);
            break;
        }
        if (code <= 3) seen[code] = true;
    }

    if (!seen[1] || !seen[2] || !seen[3]) {
        WriteErrorNumber(data, kErrorMissingRecord);
        WriteErrorNumber(data, kErrorJobDescription);
        return;
    }
    DeriveInstallation(data);
}

void ReadReflectionTable(EngineData& data) {
    for (auto& row : data.ReflectionGrid) row.fill(0);

    const char* header = "the R-table header";
    const std::string line = ReadRecord(data.JobFile, header);
    const float number = RealOf(line, 1, 7, 3, header);
    ReadTextField(data.ReflectionTableName, line, 21);
    const bool accepted = number == data.ReflectionTableNumber;
    if (!accepted) WriteErrorNumber(data, kErrorReflectionTable);

    // A table that is not the job's is passed over group by group, so that the intensity
    // block after it is still found.
    const char* group = "an R-table group";
    for (int beta = 0; beta < kBetaCount; ++beta) {
        const int count = std::max(0, IntOf(ReadRecord(data.JobFile, group), 1, 2, group));
        ReadValueRecords(data.JobFile, count, accepted, group, [&](int step, int value) {
            // Steps past the last tan gamma step have no place in the table.
            if (step < kTanGammaCount) data.ReflectionGrid[static_cast<std::size_t>(step)][beta] = value;
        });
    }
}

void ReadIntensityBlock(EngineData& data) {
    const char* header = "the intensity block header";
    const std::string line = ReadRecord(data.JobFile, header);
    const int number = IntOf(line, 1, 4, header);
    const int symmetry = IntOf(line, 5, 4, header);
    const int third = IntOf(line, 9, 4, header);
    ReadTextField(data.IntensityName, line, 21);
    if (number != data.LightDistributionNumber || third != 0 || (symmetry != 0 && symmetry != 1)) {
        WriteErrorNumber(data, kErrorIntensityBlock);
        return;
    }
    data.IntensitySymmetry = symmetry;

    const int planes = symmetry == 0 ? kPlaneCount : 27;
    ReadValueRecords(data.JobFile, kGammaCount * planes, true, "the intensity values",
                     [&](int position, int value) {
                         data.IntensityGrid[static_cast<std::size_t>(position / planes)]
                                           [static_cast<std::size_t>(position % planes)] = value;
                     });
    if (symmetry == 1) {
        // Planes 2-26 mirrored about the 0-180 degree plane onto planes 52-28.
        for (auto& row : data.IntensityGrid)
            for (int k = 2; k <= 26; ++k) row[static_cast<std::size_t>(54 - k - 1)] = row[static_cast<std::size_t>(k - 1)];
    }
    CalcSpecificLuminaireIndex(data);
}

}  // namespace engine
