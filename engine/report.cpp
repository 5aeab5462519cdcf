// Number fields, report lines and the basic report writers.

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <ostream>
#include <string>

#include "engine.h"

namespace engine {

namespace {

// True when |value| x 10^decimals lies exactly half-way between two integers. The
// value is a binary fraction m x 2^e, so the test is exact integer arithmetic.
bool IsExactHalf(double value, int decimals) {
    int exponent = 0;
    const double fraction = std::frexp(std::fabs(value), &exponent);
    if (fraction == 0.0) return false;
    const auto mantissa = static_cast<std::uint64_t>(std::ldexp(fraction, 53));
    exponent -= 53;
    // value x 10^d = mantissa x 5^d x 2^(exponent + d)
    const int shift = -(exponent + decimals);
    if (shift <= 0) return false;
    unsigned __int128 n = mantissa;
    for (int k = 0; k < decimals; ++k) n *= 5;
    if (shift > 120) return false;  // far too small to reach one half
    const unsigned __int128 one = 1;
    return (n & ((one << shift) - 1)) == (one << (shift - 1));
}

// Adds one unit in the last place to a string of digits with an optional point.
void IncrementDecimal(std::string& digits) {
    for (auto it = digits.rbegin(); it != digits.rend(); ++it) {
        if (*it == '.') continue;
        if (*it == '9') {
            *it = '0';
        } else {
            ++*it;
            return;
        }
    }
    digits.insert(digits.begin(), '1');
}

}  // namespace

std::string FormatI(long long value, int width) {
    std::string text = std::to_string(value);
    if (static_cast<int>(text.size()) > width) return std::string(static_cast<std::size_t>(width), '*');
    return std::string(static_cast<std::size_t>(width) - text.size(), ' ') + text;
}

std::string FormatF(double value, int width, int decimals) {
    const std::string overflow(static_cast<std::size_t>(std::max(width, 0)), '*');
    if (!std::isfinite(value) || decimals < 0 || decimals > 30) return overflow;

    const double magnitude = std::fabs(value);
    // printf rounds the exact binary value correctly, sending exact halves to even;
    // those alone are redone away from zero.
    char buffer[400];
    std::string digits;
    if (IsExactHalf(magnitude, decimals)) {
        std::snprintf(buffer, sizeof buffer, "%.*f", decimals + 1, magnitude);
        digits = buffer;
        digits.pop_back();  // the 5
        if (decimals == 0) digits.pop_back();  // the point
        IncrementDecimal(digits);
        if (decimals == 0) digits += '.';
    } else {
        std::snprintf(buffer, sizeof buffer, "%.*f", decimals, magnitude);
        digits = buffer;
        if (decimals == 0) digits += '.';
    }

    const bool zero = digits.find_first_not_of("0.") == std::string::npos;
    const bool negative = value < 0.0 && !zero;
    std::string text = (negative ? "-" : "") + digits;
    if (static_cast<int>(text.size()) > width && digits.rfind("0.", 0) == 0) {
        // Drop the leading "0" when the field has no room for it.
        text = (negative ? "-" : "") + digits.substr(1);
    }
    if (static_cast<int>(text.size()) > width) return overflow;
    return std::string(static_cast<std::size_t>(width) - text.size(), ' ') + text;
}

ReportLine& ReportLine::Col(int column) {
    pendingColumn_ = column;
    return *this;
}

ReportLine& ReportLine::Text(std::string_view text) {
    if (pendingColumn_ > 0) {
        const auto target = static_cast<std::size_t>(pendingColumn_ - 1);
        if (text_.size() < target) text_.append(target - text_.size(), ' ');
        pendingColumn_ = 0;
    }
    text_.append(text);
    return *this;
}

ReportLine& ReportLine::I(long long value, int width) {
    return Text(FormatI(value, width));
}

ReportLine& ReportLine::F(double value, int width, int decimals) {
    return Text(FormatF(value, width, decimals));
}

void WriteLine(EngineData& data, std::string_view line) {
    if (data.Report == nullptr) return;
    *data.Report << line << '\n';
}

void WriteEmptyLines(EngineData& data, int count) {
    for (int n = 0; n < count; ++n) WriteLine(data, "");
}

void WriteErrorNumber(EngineData& data, int number) {
    WriteLine(data, ReportLine().Text(" ERROR NO ").I(number, 2).Str());
}

}  // namespace engine
