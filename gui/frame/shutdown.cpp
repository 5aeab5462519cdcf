/*
 * Cleans up scratch files on every close, but records the window position only for some ways of
 * closing.
 */
#include "shutdown.h"

#include "config_records.h"
#include "format_right.h"

namespace lumivia {

void SaveWindowPosition(const ShellState& shell, int leftTwips, int topTwips)
{
    // StartUp::PlaceWindow splits this record at the comma and ignores it unless it finds exactly
    // two fields.
    WriteConfigRecord(shell.FileNames[kUserFile], 5,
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
