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
    NewCodeCheck check;
    const double value = LeadingNumber(answer);
    const double whole = std::trunc(value);
    if (std::find(listedCodes.begin(), listedCodes.end(), whole) != listedCodes.end()) {
        check.verdict = NewCodeCheck::Verdict::AskAgain;
        check.message = 6;
        check.number = ShownNumber(whole);
        return check;
    }
    if (answer.isEmpty()) {
        check.verdict = NewCodeCheck::Verdict::End;
        return check;
    }
    const int rounded = ShownNumber(std::round(value));
    if (value >= 1001 && value <= 9999) {
        if (static_cast<int>(value / 1000) == ManufacturerDigit(oldCode)) {
            // A fraction that rounds onto a listed code would make two luminaires one.
            if (std::find(listedCodes.begin(), listedCodes.end(), rounded) != listedCodes.end()) {
                check.verdict = NewCodeCheck::Verdict::AskAgain;
                check.message = 6;
                check.number = rounded;
                return check;
            }
            check.verdict = NewCodeCheck::Verdict::Change;
            check.newCode = rounded;
            return check;
        }
        check.verdict = NewCodeCheck::Verdict::AskAgain;
        check.message = 7;
        return check;
    }
    check.verdict = NewCodeCheck::Verdict::AskAgain;
    check.message = 11;
    check.number = rounded;
    return check;
}

} // namespace lumivia
