#pragma once
// Reading the program's field-wise text lines: comma-separated fields, text in double
// quotes, numbers in plain decimal form; and the leading-number rule of the input boxes.
#include <QString>
#include <QStringList>
#include <optional>

namespace lumivia {

// Splits one line into its fields. A quoted field runs to its closing quote (commas inside
// belong to it) and loses the quotes; an unquoted field is trimmed. nullopt when a quote
// is never closed.
std::optional<QStringList> ParseQuotedFields(const QString& line);

// The number at the start of a text, blanks ignored anywhere in it; 0 when there is none
// ("12abc" gives 12, " 7.5 m" gives 7.5, "abc" gives 0).
double LeadingNumber(const QString& text);

// A plain decimal number filling the whole (trimmed) field, ".7" included; nullopt when
// the field is anything else.
std::optional<double> PlainNumber(const QString& field);

} // namespace lumivia
