#pragma once
// Deleting a luminaire from the library and changing its code number: the index file, the
// luminaire's extra-data file and the entries in memory change together or not at all.
#include "app_state.h"
#include "library_index_file.h"
#include "platform/messages.h"
#include "safe_write.h"

#include <QString>

#include <optional>
#include <vector>

namespace lumivia {

// Rewrites the index without the luminaire, removes its extra-data file and negates its
// entries in memory, so that it can no longer be chosen. Its photometry records stay.
// On failure nothing has changed and the result names the file at fault.
LibraryFilesChange DeleteLibraryLuminaire(const ShellState& shell, LibraryState& library, int code,
                                          FileSetFault fault = {});

// Rewrites the index with the new code, moves the extra-data file to the new code (or
// removes one an older version left there) and changes the entries in memory. The
// photometry keeps its place.
LibraryFilesChange RenumberLibraryLuminaire(const ShellState& shell, LibraryState& library, int oldCode,
                                            int newCode, FileSetFault fault = {});

// The question of the delete mode.
QString ConfirmDeletionText(int code);
// The input box prompt of the change-code mode.
QString NewCodePrompt(int code);

// One answer of the change-code input box, judged in order: a code in the list (message
// 6, ask again), an empty answer (end); then the answer rounded to a whole code: a code
// outside 1001-9999 (message 11), one of another manufacturer (message 7), one the add
// dialog would not take for this manufacturer, m000 (message 40), all asking again; any
// other is the new code.
struct NewCodeCheck {
    enum class Verdict { AskAgain, End, Change } verdict = Verdict::End;
    int message = 0;   // 6, 7, 11 or 40 for AskAgain
    int number = 0;    // the number the message shows
    int newCode = 0;   // for Change
};
NewCodeCheck CheckNewCode(const QString& answer, int oldCode, const std::vector<int>& listedCodes);

} // namespace lumivia
