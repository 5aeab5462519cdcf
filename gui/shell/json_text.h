#pragma once
// Machine-readable output as JSON text: a string with its escapes, and a table of named
// fields as an array of objects. Enough for the command-line programs' result tables; no
// reading.
#include <QString>
#include <QStringList>

#include <utility>
#include <vector>

namespace lumivia {

// The text as a JSON string: quoted, with the quote, the backslash and every control
// character escaped (non-ASCII characters are written as they are, in UTF-8 output).
QString JsonString(const QString& text);

// One field of a record: its name, its value as text and whether it is a number. An empty
// value is written as null; a number field whose text is not a plain JSON number is written
// as a string, so that the document always parses.
struct JsonField {
    QString name;
    QString value;
    bool number = false;
};
using JsonRecord = std::vector<JsonField>;

// {"<member>": [ {...}, ... ]} with one object a line.
QString JsonTable(const QString& member, const std::vector<JsonRecord>& records);

} // namespace lumivia
