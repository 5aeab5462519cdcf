#include "library_edit.h"

#include "format_right.h"
#include "library_list.h"
#include "library_lock.h"
#include "luminaire_description.h"
#include "message_catalogue.h"
#include "text_fields.h"

#include <QFile>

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

LibraryFilesChange Failed(const QString& error)
{
    return {false, error};
}

LibraryFilesChange Replace(const std::vector<FileSetChange>& changes, const QString& indexPath, FileSetFault fault)
{
    const FileSetResult result = ReplaceFileSet(changes, fault);
    return result.ok ? LibraryFilesChange{true, {}} : Failed(LibraryNotChangedText(result, indexPath));
}

} // namespace

LibraryFilesChange DeleteLibraryLuminaire(const ShellState& shell, LibraryState& library, int code,
                                          FileSetFault fault)
{
    // The index is read and replaced under the library's lock: another program's change
    // in between would otherwise be lost.
    const LibraryLock lock(shell);
    if (!lock.Locked())
        return Failed(lock.FailureText());
    const QString& indexPath = shell.LibraryIndexPath;
    const std::optional<QStringList> lines = EditedLibraryIndex(indexPath, WithoutCode(code));
    if (!lines)
        return Failed(IndexNotUpdatedText(indexPath));
    // The extra data would otherwise pass to a luminaire added later under the same code.
    const LibraryFilesChange change =
        Replace({TextFileChange(indexPath, *lines), FileSetRemoval(ExtraDataPath(shell, code))}, indexPath, fault);
    if (!change)
        return change;
    for (LibraryEntry& entry : library.LibraryEntries)
        if (entry.Code == code)
            entry.Code = static_cast<std::int16_t>(-code);
    return change;
}

LibraryFilesChange RenumberLibraryLuminaire(const ShellState& shell, LibraryState& library, int oldCode,
                                            int newCode, FileSetFault fault)
{
    // The index is read and replaced under the library's lock: another program's change
    // in between would otherwise be lost.
    const LibraryLock lock(shell);
    if (!lock.Locked())
        return Failed(lock.FailureText());
    const QString& indexPath = shell.LibraryIndexPath;
    const std::optional<QStringList> lines = EditedLibraryIndex(indexPath, WithCodeChanged(oldCode, newCode));
    if (!lines)
        return Failed(IndexNotUpdatedText(indexPath));
    std::vector<FileSetChange> changes{TextFileChange(indexPath, *lines)};
    const QString oldExtra = ExtraDataPath(shell, oldCode);
    const QString newExtra = ExtraDataPath(shell, newCode);
    if (newExtra != oldExtra) {
        // The extra data goes with the luminaire; a file left under the new code by a
        // luminaire deleted long ago is not its own.
        if (QFile::exists(oldExtra)) {
            QFile file(oldExtra);
            const QByteArray bytes = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
            if (!file.isOpen() || file.error() != QFileDevice::NoError)
                return Failed(QStringLiteral("The luminaire library file '") + oldExtra
                              + QStringLiteral("' cannot be read; the library has been left as it was."));
            changes.push_back(FileSetBytes(newExtra, bytes));
        } else {
            changes.push_back(FileSetRemoval(newExtra));
        }
        changes.push_back(FileSetRemoval(oldExtra));
    }
    const LibraryFilesChange change = Replace(changes, indexPath, fault);
    if (!change)
        return change;
    for (LibraryEntry& entry : library.LibraryEntries)
        if (entry.Code == oldCode)
            entry.Code = static_cast<std::int16_t>(newCode);
    return change;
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
        return AskAgain(kMsgCodeInUseChooseAnother, ShownNumber(whole));
    if (answer.isEmpty())
        return NewCodeCheck{};
    // The code is judged as it will be stored: rounded first, so that 2999.7 is 3000.
    const int code = ShownNumber(std::round(value));
    if (code < 1001 || code > 9999)
        return AskAgain(kMsgLuminaireCodeInvalid, code);
    if (ManufacturerDigit(code) != ManufacturerDigit(oldCode))
        return AskAgain(kMsgManufacturerChangeNotAllowed);
    // m000 belongs to no manufacturer's range; the add dialog refuses it with message 40.
    if (code % 1000 == 0)
        return AskAgain(kMsgCodeOutsideManufacturerRange);
    // A fraction that rounds onto a listed code would make two luminaires one.
    if (Listed(listedCodes, code))
        return AskAgain(kMsgCodeInUseChooseAnother, code);
    NewCodeCheck check;
    check.verdict = NewCodeCheck::Verdict::Change;
    check.newCode = code;
    return check;
}

} // namespace lumivia
