/*
 * Deletes the session's scratch files by name and by wildcard; the patterns are joined straight
 * onto AppPath, which must therefore end in a separator.
 */
#include "scratch_cleanup.h"

#include "file_helpers.h"

namespace lumivia {

void CleanUpScratchFiles(const ShellState& shell)
{
    DeleteFileIfExists(shell.FileNames[kWorkFile]);
    DeleteFileIfExists(shell.FileNames[kViewerScratchFile]);
    DeleteFileIfExists(shell.AppPath + QStringLiteral("#????."));
    DeleteFileIfExists(shell.AppPath + QStringLiteral("#?."));
    DeleteFileIfExists(shell.AppPath + QStringLiteral("tf*.tmp"));
}

} // namespace lumivia
