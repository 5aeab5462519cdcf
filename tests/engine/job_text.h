#pragma once
// Builders for job file text in the engine's fixed columns, for tests.

#include <cstdio>
#include <functional>
#include <initializer_list>
#include <sstream>
#include <string>
#include <vector>

namespace engine::testing {

// The lines of a report text.
inline std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// A job description record: code in columns 1-2, values in fields of 7 with two decimals.
inline std::string Record(int code, std::initializer_list<double> values = {}) {
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%2d", code);
    std::string line = buffer;
    for (double v : values) {
        std::snprintf(buffer, sizeof buffer, "%7.2f", v);
        line += buffer;
    }
    return line;
}

// Values at 17 to a record in fields of 4; at least one record.
inline std::string ValueRecords(const std::vector<int>& values) {
    std::string text;
    std::size_t k = 0;
    do {
        char buffer[8];
        for (int n = 0; n < 17 && k < values.size(); ++n, ++k) {
            std::snprintf(buffer, sizeof buffer, "%4d", values[k]);
            text += buffer;
        }
        text += '\n';
    } while (k < values.size());
    return text;
}

// R-table block: `number` F7.3, the name in columns 21-40, then 20 groups whose values
// come from `value(betaIndex, tanIndex)` (0-based), `count` values to a group.
inline std::string ReflectionBlock(double number, const std::string& name, int count,
                                   const std::function<int(int, int)>& value) {
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%7.3f", number);
    std::string text = std::string(buffer) + std::string(13, ' ') + name + "\n";
    for (int b = 0; b < 20; ++b) {
        std::snprintf(buffer, sizeof buffer, "%2d", count);
        text += std::string(buffer) + "\n";
        std::vector<int> values;
        for (int t = 0; t < count; ++t) values.push_back(value(b, t));
        text += ValueRecords(values);
    }
    return text;
}

// Intensity block: header, then 36 x planes values from `value(gammaIndex, planeIndex)`.
inline std::string IntensityBlock(int number, int symmetry, const std::string& name,
                                  const std::function<int(int, int)>& value, int third = 0) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%4d%4d%4d", number, symmetry, third);
    std::string text = std::string(buffer) + std::string(8, ' ') + name + "\n";
    const int planes = symmetry == 0 ? 52 : 27;
    std::vector<int> values;
    for (int g = 0; g < 36; ++g)
        for (int p = 0; p < planes; ++p) values.push_back(value(g, p));
    return text + ValueRecords(values);
}

// A complete mode-3 job: header, the given description records (each one line), a code 0
// record, an R-table block numbered 3 with every cell 100 (or the given block), and a
// symmetric intensity block numbered 1 with every value 200.
inline std::string Mode3Job(const std::vector<std::string>& records,
                            const std::string& reflection = "",
                            const std::string& intensity = "") {
    std::string text = " 3TEST JOB\n";
    for (const auto& r : records) text += r + "\n";
    text += " 0\n";
    text += reflection.empty() ? ReflectionBlock(3.0, "UNIFORM", 29, [](int, int) { return 100; })
                               : reflection;
    text += intensity.empty() ? IntensityBlock(1, 1, "FLAT", [](int, int) { return 200; })
                              : intensity;
    return text;
}

// Job description of a plain two-lane road: 2 lanes of 3.5 m, H 10 m, spacing 30 m,
// one row at 1 m, luminaire 1 with 10 klm and maintenance factor 0.8.
inline std::vector<std::string> TwoLaneRecords() {
    return {Record(1, {3, 2, 3.5, 0, 0}), Record(2, {10, 30, 1, 0, 0}), Record(3, {1, 0, 10, 0.8})};
}

}  // namespace engine::testing
