#include "library_edit.h"

#include "format_right.h"
#include "library_index_file.h"
#include "library_list.h"
#include "text_fields.h"

#include <algorithm>
#include <cmath>

namespace lumivia {

namespace {

// Numbers from the input box shown in a message stay inside the integer range.
int ShownNumber(double value)
{
    return static_cast<int>(std::clamp(value, -2147483647.0, 2147483647.0));
}

bool Listed(const std::vector<int>& listedCodes, double code)
{
    return std::find(listedCodes.begin(), listedCodes.end(), code) != listedCodes.end();
}

NewCodeCheck AskAgain(int message, int number = 0)
{
    NewCodeCheck check;
    check.verdict = NewCodeCheck::Verdict::AskAgain;
    check.message = message;
    check.number = number;
    return check;
}

} // namespace

bool DeleteLibraryLuminaire(const ShellState& shell, LibraryState& library, int code, WriteFault fault)
{
    if (!DeleteFromLibraryIndex(shell.LibraryIndexPath, code, fault))
        return false;
    for (LibraryEntry& entry : library.LibraryEntries)
        if (entry.Code == code)
            entry.Code = static_cast<std::int16_t>(-code);
    return true;
}

bool RenumberLibraryLuminaire(const ShellState& shell, LibraryState& library, int oldCode, int newCode,
                              WriteFault fault)
{
    if (!RenumberInLibraryIndex(shell.LibraryIndexPath, oldCode, newCode, fault))
        return false;
    for (LibraryEntry& entry : library.LibraryEntries)
        if (entry.Code == oldCode)
            entry.Code = static_cast<std::int16_t>(newCode);
    return true;
}

QString ConfirmDeletionText(int code)
{
    return QStringLiteral("Luminaire Code No.") + SignedText(code) + QStringLiteral(" has been selected.")
         + kLineBreak + kLineBreak + QStringLiteral("Are you sure you want to delete it?");
}

QString NewCodePrompt(int code)
{
    return QStringLiteral("Luminare code no.") + SignedText(code) + QStringLiteral(" has been selected.")
         + kLineBreak + kLineBreak + QStringLiteral("Input new code no. for this luminaire?");
}

NewCodeCheck CheckNewCode(const QString& answer, int oldCode, const std::vector<int>& listedCodes)
{
    const double value = LeadingNumber(answer);
    const double whole = std::trunc(value);
    if (Listed(listedCodes, whole))
        return AskAgain(6, ShownNumber(whole));
    if (answer.isEmpty())
        return NewCodeCheck{};
    // The code is judged as it will be stored: rounded first, so that 2999.7 is 3000.
    const int code = ShownNumber(std::round(value));
    if (code < 1001 || code > 9999)
        return AskAgain(11, code);
    if (ManufacturerDigit(code) != ManufacturerDigit(oldCode))
        return AskAgain(7);
    // m000 belongs to no manufacturer's range; the add dialog refuses it with message 40.
    if (code % 1000 == 0)
        return AskAgain(40);
    // A fraction that rounds onto a listed code would make two luminaires one.
    if (Listed(listedCodes, code))
        return AskAgain(6, code);
    NewCodeCheck check;
    check.verdict = NewCodeCheck::Verdict::Change;
    check.newCode = code;
    return check;
}

} // namespace lumivia
