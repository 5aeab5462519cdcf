#pragma once
// The orderly end of the program: scratch files removed, window position remembered.
#include "app_state.h"
#include "scratch_cleanup.h"

namespace lumivia {

// Record 5 of the user record file: left and top in twips as signed decimal text.
void SaveWindowPosition(const ShellState& shell, int leftTwips, int topTwips);

// How the main window is being closed.
enum class CloseKind { FileExit, WindowClosed, Other };

// Shutdown: the clean-up, then the position when the way of closing allows it (File >
// Exit unless minimised; closing the window when it is at least 1000 twips high).
void ShutDown(const ShellState& shell, CloseKind kind, int leftTwips, int topTwips,
              int heightTwips, bool minimised);

} // namespace lumivia
