/*
 * Turns text into fields and numbers without throwing. ParseQuotedFields and PlainNumber are
 * strict and answer nullopt for input they can't take, so a caller can tell bad input from a real
 * zero. LeadingNumber is lenient: it uses what it can from the front of the text and falls back to
 * 0.
 */
#include "text_fields.h"

#include <cmath>

namespace lumivia {

std::optional<QStringList> ParseQuotedFields(const QString& line)
{
    // Each pass reads one field and stops at its comma or at the end of the line. An empty line
    // therefore gives one empty field, and "a," gives two, "a" and an empty one.
    QStringList fields;
    int i = 0;
    const int n = line.size();
    while (true) {
        while (i < n && line[i] == u' ')
            ++i;
        if (i < n && line[i] == u'"') {
            const int close = line.indexOf(u'"', i + 1);
            if (close < 0)
                return std::nullopt;
            fields << line.mid(i + 1, close - i - 1);
            i = close + 1;
            // Text between a closing quote and the next comma is dropped: "ab"x,c gives ab and c.
            while (i < n && line[i] != u',')
                ++i;
        } else {
            const int comma = line.indexOf(u',', i);
            const int end = comma < 0 ? n : comma;
            fields << line.mid(i, end - i).trimmed();
            i = end;
        }
        if (i >= n)
            break;
        ++i;  // past the comma
    }
    return fields;
}

double LeadingNumber(const QString& text)
{
    // Blanks go first, so digits on both sides of one join up: "1 200 kg" is scanned as "1200kg"
    // and gives 1200.
    QString compact;
    for (const QChar c : text)
        if (c != u' ' && c != u'\t' && c != u'\n' && c != u'\r')
            compact += c;
    int i = 0;
    const int n = compact.size();
    QString number;
    if (i < n && (compact[i] == u'+' || compact[i] == u'-'))
        number += compact[i++];
    bool digits = false;
    while (i < n && compact[i].isDigit()) {
        number += compact[i++];
        digits = true;
    }
    if (i < n && compact[i] == u'.') {
        number += compact[i++];
        while (i < n && compact[i].isDigit()) {
            number += compact[i++];
            digits = true;
        }
    }
    if (!digits)
        return 0.0;
    // An exponent counts only when digits follow it.
    if (i < n && (compact[i] == u'e' || compact[i] == u'E' || compact[i] == u'd' || compact[i] == u'D')) {
        // The exponent is collected separately, so that "5e" or "5e+" still gives 5. The letter d
        // counts as e: "1.5d2" becomes "1.5e2", which is 150.
        int j = i + 1;
        QString exponent = QStringLiteral("e");
        if (j < n && (compact[j] == u'+' || compact[j] == u'-'))
            exponent += compact[j++];
        const int start = j;
        while (j < n && compact[j].isDigit())
            exponent += compact[j++];
        if (j > start)
            number += exponent;
    }
    bool ok = false;
    const double value = number.toDouble(&ok);
    return ok ? value : 0.0;
}

std::optional<double> PlainNumber(const QString& field)
{
    const QString text = field.trimmed();
    if (text.isEmpty())
        return std::nullopt;
    bool ok = false;
    const double value = text.toDouble(&ok);
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

} // namespace lumivia
