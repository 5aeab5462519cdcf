#pragma once
// An I-table file in the CIE/TRAVLUM layout: the header line, then the values of gamma
// rows 1-36, C-planes 1-27 or 1-52, four columns each, 17 to a line.
#include "intensity_table.h"

#include <QString>
#include <QStringList>

namespace lumivia {

// Header: number, symmetry flag and grid indicator 0 in four columns each, eight blanks,
// the description (at most 40 characters, without TABs or commas).
QStringList ITableFileLines(const IntensityTable& table);

// The value lines alone: gamma rows 1-36 of the first `planes` C-planes, four columns
// each, 17 to a line, the last line shorter.
QStringList ITableValueLines(const IntensityTable& table, int planes);

// The description as the header can carry it: TABs, control characters and commas
// become blanks, runs of blanks one; a longer text is cut to 40 characters, at the end of
// a word when one ends in the second half.
QString ITableDescription(const QString& text);

// Writes the lines with CR LF through a temporary file that replaces the old one.
bool WriteITableFile(const QString& path, const IntensityTable& table);

} // namespace lumivia
