#include "scratch_cleanup.h"

#include "file_helpers.h"

namespace lumivia {

void CleanUpScratchFiles(const ShellState& shell)
{
    DeleteFileIfExists(shell.FileNames[1]);
    DeleteFileIfExists(shell.FileNames[14]);
    DeleteFileIfExists(shell.AppPath + QStringLiteral("#????."));
    DeleteFileIfExists(shell.AppPath + QStringLiteral("#?."));
    DeleteFileIfExists(shell.AppPath + QStringLiteral("tf*.tmp"));
}

} // namespace lumivia
