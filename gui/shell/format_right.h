#pragma once
// Fixed-width number texts for the engine job file, reports and fields.
#include <QString>

namespace lumivia {

// Formats value with a numeric pattern ("0" forced digit, "#" optional digit, "." the
// decimal point, anything else copied) and right-aligns the result in exactly the
// pattern's width; a result too wide loses its leftmost characters.
QString FormatRight(const QString& pattern, double value);

// The signed decimal text of an integer: one blank for the sign when zero or positive
// (1234 gives " 1234", -5 gives "-5").
QString SignedText(long long value);
// The plain decimal text: no blank before a positive value (1234 gives "1234").
QString PlainText(long long value);

// A single as the program prints it with its sign place: " 27", " 27.5", " .5", "-3".
QString SignedSingleText(float value);

} // namespace lumivia
