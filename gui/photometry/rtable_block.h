#pragma once
// Road-surface R-tables as the program uses them: table names and the offered list, the
// R-table block of an engine job, and the check that a surface's table is in the file.
#include "platform/messages.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>

class QTextStream;

namespace lumivia {

inline const QString kRTableFileName = QStringLiteral("RTables2005.DAT");

// The name written into the block header for table `number` (0-25).
QString RTableName(int number);

// The 15 road surfaces offered to the user; an item's position is its table number.
const QStringList& RoadSurfaceList();

// The label of a table number for messages: the offered item (" CIE N1" trimmed) or,
// for numbers not offered, "table <number>".
QString RoadSurfaceLabel(int number);

// The block's lines (header, then per beta column "29" and two value lines); an empty
// list when the table's index entry is 0. nullopt (error flag 1) when the number is
// outside 0-25 or the file does not exist.
std::optional<QStringList> RTableBlockLines(float number, const QString& rtablePath);

// Writes the block to `out` (lines ended by CR LF) and sets `errorFlag` to 0, or to 1
// writing nothing when the number is outside 0-25 or the file does not exist.
void WriteRTableBlock(QTextStream& out, float number, const QString& rtablePath,
                      std::int16_t& errorFlag);

enum class RTablePresence { Present, Absent, FileMissing, NumberOutOfRange };

// Whether table `number` is in the file with all its records.
RTablePresence CheckRTablePresent(const QString& rtablePath, int number);

// The message for a surface whose table is not in the file, with how to add it, and the
// box it is shown in.
QString MissingRTableMessage(int number);
Notice MissingRTableNotice(int number);

// For the design calculation before any engine run: checks the file and, when the table
// is absent, shows MissingRTableNotice. A missing file or a number out of range is left
// to the caller, which shows message 1 and ends the program.
RTablePresence RequireRTable(MessageService& messages, const QString& rtablePath, int number);

} // namespace lumivia
