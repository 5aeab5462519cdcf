/*
 * Fits a float into a limited number of characters by rounding its decimal digits as text.
 * NumberInWidth does the work; the other two functions add the sign blank for a field or a history
 * column.
 */
#include "shown_numbers.h"

namespace lumivia {

namespace {

// The decimal digits `integer` + `fraction` rounded half away from zero to `decimals`.
QString RoundedDigits(const QString& integer, const QString& fraction, int decimals)
{
    QString digits = integer + fraction.left(decimals);
    // The carry runs left through the nines. For 99.96 at one decimal, "999" turns into "1000",
    // one digit longer.
    if (decimals < fraction.size() && fraction[decimals] >= u'5') {
        int i = digits.size() - 1;
        for (; i >= 0 && digits[i] == u'9'; --i)
            digits[i] = u'0';
        if (i < 0)
            digits.prepend(u'1');
        else
            digits[i] = QChar(digits[i].unicode() + 1);
    }
    return digits;
}

} // namespace

QString NumberInWidth(float value, int width, bool leadingZero)
{
    QString text = QString::number(static_cast<double>(value), 'g', 7);
    // Very small or large values come out with an exponent, which could not be split at the point;
    // 0.00001 is therefore redone as "0.0000100".
    if (text.contains(u'e'))
        text = QString::number(static_cast<double>(value), 'f', 7);
    const bool negative = text.startsWith(u'-');
    if (negative)
        text.remove(0, 1);
    const qsizetype point = text.indexOf(u'.');
    const QString integer = point < 0 ? text : text.left(point);
    const QString fraction = point < 0 ? QString() : text.mid(point + 1);
    QString candidate;
    // Decimals are given up one at a time until the text fits. At width 6, 13.57468 is tried as
    // "13.57468" and "13.5747" before "13.575" fits. Each try rounds the original digits afresh,
    // so rounding errors do not add up.
    for (int decimals = static_cast<int>(fraction.size()); decimals >= 0; --decimals) {
        const QString digits = RoundedDigits(integer, fraction, decimals);
        // Splitting from the right puts a digit gained by the carry into the whole part.
        QString whole = digits.left(digits.size() - decimals);
        QString part = digits.right(decimals);
        while (part.endsWith(u'0'))
            part.chop(1);
        while (whole.size() > 1 && whole.startsWith(u'0'))
            whole.remove(0, 1);
        if (!leadingZero && whole == u"0" && !part.isEmpty())
            whole.clear();
        candidate = part.isEmpty() ? whole : whole + u'.' + part;
        if (candidate.isEmpty())
            candidate = QStringLiteral("0");
        // A negative value rounded to zero loses its sign, so "-0" is never shown.
        if (negative && candidate != u"0")
            candidate.prepend(u'-');
        if (candidate.size() <= width)
            break;
    }
    return candidate;
}

QString ShownNumber(float value)
{
    const QString number = NumberInWidth(value, kNumberWidth);
    // The extra character is for the minus sign, so a negative number keeps as much room for
    // digits as a positive one.
    return number.startsWith(u'-') ? NumberInWidth(value, kNumberWidth + 1) : QStringLiteral(" ") + number;
}

QString ColumnNumber(float value, int width)
{
    const QString number = NumberInWidth(value, width);
    return number.size() < width && !number.startsWith(u'-') ? QStringLiteral(" ") + number : number;
}

} // namespace lumivia
