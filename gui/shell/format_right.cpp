#include "format_right.h"

#include <cmath>
#include <cstdio>
#include <string>

namespace lumivia {

namespace {

// Magnitude of value as integer and fraction digit strings, rounded half away from zero
// to `decimals` places. Works on the 15-significant-digit decimal form of the value so
// that 2.675 rounds like the decimal number the user typed, not its binary neighbour.
void DecimalDigits(double magnitude, int decimals, std::string& integer, std::string& fraction)
{
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.14e", magnitude);
    const std::string text(buffer);
    const std::size_t ePos = text.find('e');
    std::string digits = text.substr(0, 1) + text.substr(2, ePos - 2);
    int pointPos = std::stoi(text.substr(ePos + 1)) + 1;
    if (pointPos <= 0) {
        digits.insert(0, static_cast<std::size_t>(-pointPos), '0');
        pointPos = 0;
    }
    if (pointPos > static_cast<int>(digits.size()))
        digits.append(static_cast<std::size_t>(pointPos) - digits.size(), '0');
    if (static_cast<int>(digits.size()) < pointPos + decimals + 1)
        digits.append(static_cast<std::size_t>(pointPos + decimals + 1) - digits.size(), '0');

    const bool roundUp = digits[static_cast<std::size_t>(pointPos + decimals)] >= '5';
    digits.resize(static_cast<std::size_t>(pointPos + decimals));
    if (roundUp) {
        int i = static_cast<int>(digits.size()) - 1;
        while (i >= 0 && digits[static_cast<std::size_t>(i)] == '9')
            digits[static_cast<std::size_t>(i--)] = '0';
        if (i >= 0) {
            ++digits[static_cast<std::size_t>(i)];
        } else {
            digits.insert(0, 1, '1');
            ++pointPos;
        }
    }
    integer = digits.substr(0, static_cast<std::size_t>(pointPos));
    fraction = digits.substr(static_cast<std::size_t>(pointPos));
    const std::size_t firstSignificant = integer.find_first_not_of('0');
    integer = firstSignificant == std::string::npos ? std::string() : integer.substr(firstSignificant);
}

bool IsPlaceholder(QChar c)
{
    return c == QLatin1Char('0') || c == QLatin1Char('#');
}

// Lays the integer digits into the integer part of the pattern, right to left.
// Forced digits run from the first "0" placeholder to the end of the part.
QString LayOutInteger(const QString& part, std::string digits, bool negative)
{
    int placeholders = 0;
    int forced = 0;
    bool seenZero = false;
    for (QChar c : part) {
        if (!IsPlaceholder(c))
            continue;
        ++placeholders;
        seenZero = seenZero || c == QLatin1Char('0');
        if (seenZero)
            ++forced;
    }
    if (static_cast<int>(digits.size()) < forced)
        digits.insert(0, static_cast<std::size_t>(forced) - digits.size(), '0');

    QString out;
    int next = static_cast<int>(digits.size()) - 1;  // next digit to place, from the right
    int placeholdersLeft = placeholders;
    for (qsizetype i = part.size() - 1; i >= 0; --i) {
        const QChar c = part[i];
        if (!IsPlaceholder(c)) {
            out.prepend(c);
            continue;
        }
        --placeholdersLeft;
        if (placeholdersLeft == 0) {
            // The leftmost placeholder takes every digit still left over, and the sign.
            QString rest = QString::fromStdString(digits.substr(0, static_cast<std::size_t>(next + 1)));
            if (negative)
                rest.prepend(QLatin1Char('-'));
            out.prepend(rest);
            next = -1;
        } else if (next >= 0) {
            out.prepend(QLatin1Char(digits[static_cast<std::size_t>(next--)]));
        }
    }
    if (placeholders == 0) {
        QString rest = QString::fromStdString(digits);
        if (negative)
            rest.prepend(QLatin1Char('-'));
        out.append(rest);
    }
    return out;
}

} // namespace

QString FormatRight(const QString& pattern, double value)
{
    if (!std::isfinite(value))
        value = 0.0;
    const qsizetype point = pattern.indexOf(QLatin1Char('.'));
    const QString integerPart = point < 0 ? pattern : pattern.left(point);
    const QString fractionPart = point < 0 ? QString() : pattern.mid(point + 1);
    int decimals = 0;
    for (QChar c : fractionPart)
        if (IsPlaceholder(c))
            ++decimals;

    std::string integerDigits;
    std::string fractionDigits;
    DecimalDigits(std::fabs(value), decimals, integerDigits, fractionDigits);
    const bool negative = value < 0 && (integerDigits.size() > 0 ||
                                        fractionDigits.find_first_not_of('0') != std::string::npos);

    QString result = LayOutInteger(integerPart, integerDigits, negative);
    if (point >= 0) {
        result += QLatin1Char('.');
        std::size_t next = 0;
        for (QChar c : fractionPart)
            result += IsPlaceholder(c) ? QLatin1Char(fractionDigits[next++]) : c;
    }

    if (result.trimmed().isEmpty())
        result = QStringLiteral("0");

    if (point >= 0) {
        const qsizetype wanted = pattern.size() - point - 1;
        const qsizetype resultPoint = result.indexOf(QLatin1Char('.'));
        if (resultPoint < 0) {
            result += QLatin1Char('.');
            result += QString(qMin<qsizetype>(wanted, 11), QLatin1Char('0'));
        } else {
            const qsizetype have = result.size() - resultPoint - 1;
            if (have < wanted)
                result += QString(qMin<qsizetype>(wanted - have, 11), QLatin1Char('0'));
        }
    }

    result.prepend(QString(20, QLatin1Char(' ')));
    return result.right(pattern.size());
}

QString SignedText(long long value)
{
    return value < 0 ? QString::number(value) : QLatin1Char(' ') + QString::number(value);
}

QString PlainText(long long value)
{
    return QString::number(value);
}

QString SignedSingleText(float value)
{
    QString text = QString::number(static_cast<double>(value), 'g', 7);
    if (text.startsWith(QStringLiteral("0.")))
        text.remove(0, 1);
    else if (text.startsWith(QStringLiteral("-0.")))
        text.remove(1, 1);
    return value < 0 ? text : QStringLiteral(" ") + text;
}

} // namespace lumivia
