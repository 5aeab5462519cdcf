#pragma once
// Validation of an I-table file in the CIE/TRAVLUM layout and the separated working copy
// that the program's own readers read.
#include "platform/messages.h"

#include <QString>

namespace lumivia {

// Result codes of ConvertITable.
enum ITableCheck : int {
    kITableValid = 0,
    kITableBadLayout = 1,   // header check failed, short value line, negative value, I/O error
    kITableIesna = 2,       // a line holds "TILT=": an IESNA LM-63 file
    kITableTab = 3,         // a line holds a TAB character
};

// What ConvertITable found.
struct ITableConversion {
    int code = kITableValid;  // an ITableCheck
    QString problem;          // a copy that could not be made: which file and why; else empty
    Notices notices;          // the TAB and negative-value messages, in the order found
};

// Validates `sourcePath` and writes the separated working copy to `copyPath`, created
// anew (whatever was at the name is removed first, never written through). A source that
// cannot be opened gives code 1 without a message; the callers report code 1. A copy that
// cannot be created or written also gives code 1, and `problem` then says which file and
// why, so that a full disk is not taken for a bad table.
ITableConversion ConvertITable(const QString& sourcePath, const QString& copyPath);

// The message for a check that could not be made (a problem of ConvertITable, or no
// scratch folder): "The I-table file '<source>' could not be checked: <problem>."
QString ITableNotCheckedText(const QString& sourcePath, const QString& problem);

// Adds the TAB message for every TAB in `line` to `notices` and sets `code` to 3 when
// there is one.
void CheckForTabs(const QString& line, int& code, Notices& notices);

// The luminaire description dialog's report of a failed check (code above 0): a beep and
// one critical box titled "Input File Validation" that names the IESNA format for code 2.
QString ITableFailureText(int code);
Notice ITableFailureNotice(int code);

// The separated form of one value line: 17 four-column fields, each preceded by one
// blank when it does not begin with one. `negativeFields` counts the fields whose leading
// number is negative.
QString SeparateValueLine(const QString& line, int& negativeFields);

} // namespace lumivia
