/*
 * Builds JSON text by joining strings. JsonTable writes the frame and the separators, JsonValue
 * picks null, number or string for each field, and JsonString does the quoting for names and
 * values alike.
 */
#include "json_text.h"

#include <QRegularExpression>

namespace lumivia {

QString JsonString(const QString& text)
{
    QString out = QStringLiteral("\"");
    for (const QChar c : text) {
        switch (c.unicode()) {
        case u'"': out += QStringLiteral("\\\""); break;
        case u'\\': out += QStringLiteral("\\\\"); break;
        case u'\b': out += QStringLiteral("\\b"); break;
        case u'\f': out += QStringLiteral("\\f"); break;
        case u'\n': out += QStringLiteral("\\n"); break;
        case u'\r': out += QStringLiteral("\\r"); break;
        case u'\t': out += QStringLiteral("\\t"); break;
        default:
            // The other control characters, and the line separators that some readers of
            // JavaScript take for line ends.
            if (c.unicode() < 0x20 || c.unicode() == 0x2028 || c.unicode() == 0x2029)
                out += QStringLiteral("\\u%1").arg(static_cast<uint>(c.unicode()), 4, 16, QLatin1Char('0'));
            else
                out += c;
        }
    }
    return out + u'"';
}

namespace {

// Accepts only what JSON itself allows: "-0.50" and "1e3" pass, while "007", "+5" and ".5" do not
// and end up quoted.
bool IsJsonNumber(const QString& text)
{
    static const QRegularExpression number(QStringLiteral("^-?(0|[1-9][0-9]*)(\\.[0-9]+)?([eE][+-]?[0-9]+)?$"));
    return number.match(text).hasMatch();
}

QString JsonValue(const JsonField& field)
{
    // Emptiness is tested first, so an empty number field also becomes null.
    if (field.value.isEmpty())
        return QStringLiteral("null");
    if (field.number && IsJsonNumber(field.value))
        return field.value;
    return JsonString(field.value);
}

} // namespace

QString JsonTable(const QString& member, const std::vector<JsonRecord>& records)
{
    QString out = u'{' + JsonString(member) + QStringLiteral(": [");
    for (std::size_t i = 0; i < records.size(); ++i) {
        QStringList members;
        for (const JsonField& field : records[i])
            members << JsonString(field.name) + QStringLiteral(": ") + JsonValue(field);
        // The comma goes before each record except the first, so none trails after the last.
        out += (i == 0 ? QStringLiteral("\n  {") : QStringLiteral(",\n  {")) + members.join(QStringLiteral(", ")) + u'}';
    }
    // Without records the brackets close on the same line, as in {"x": []}.
    out += records.empty() ? QStringLiteral("]}") : QStringLiteral("\n]}");
    return out;
}

} // namespace lumivia
