#pragma once
// Numbers as the description and calculator fields show them and as the history keeps
// them: rounded to the room they have, never cut by it.
#include <QString>

namespace lumivia {

// Characters a number of the luminaire description may take, its sign blank not counted.
inline constexpr int kNumberWidth = 6;

// The single in at most `width` characters: its seven significant digits, rounded half
// away from zero to as many decimals as fit; without the zero before the point unless
// `leadingZero` ("13.575", ".65", "9.156"). A whole part wider than `width` is not cut.
QString NumberInWidth(float value, int width, bool leadingZero = false);

// A field's text: the sign blank and the number in kNumberWidth characters (" 13.575");
// a negative number in place of the blank.
QString ShownNumber(float value);

// A number in a history column of `width`: after a sign blank when there is room for it,
// otherwise filling the column (" 9.5", "13.575").
QString ColumnNumber(float value, int width);

} // namespace lumivia
