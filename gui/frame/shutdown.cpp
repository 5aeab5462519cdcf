#include "shutdown.h"

#include "config_records.h"
#include "file_helpers.h"
#include "format_right.h"

namespace lumivia {

void CleanUpScratchFiles(const ShellState& shell)
{
    DeleteFileIfExists(shell.FileNames[1]);
    DeleteFileIfExists(shell.FileNames[14]);
    DeleteFileIfExists(shell.AppPath + QStringLiteral("#????."));
    DeleteFileIfExists(shell.AppPath + QStringLiteral("#?."));
    DeleteFileIfExists(shell.AppPath + QStringLiteral("tf*.tmp"));
}

void SaveWindowPosition(const ShellState& shell, int leftTwips, int topTwips)
{
    WriteConfigRecord(shell.FileNames[10], 5,
                      SignedText(leftTwips) + QStringLiteral(",") + SignedText(topTwips));
}

void ShutDown(const ShellState& shell, CloseKind kind, int leftTwips, int topTwips,
              int heightTwips, bool minimised)
{
    CleanUpScratchFiles(shell);
    const bool save = (kind == CloseKind::FileExit && !minimised)
                   || (kind == CloseKind::WindowClosed && heightTwips >= 1000);
    if (save)
        SaveWindowPosition(shell, leftTwips, topTwips);
}

} // namespace lumivia
