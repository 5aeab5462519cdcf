#pragma once
// The files a session leaves behind for itself: removed when the program ends, whichever
// way it ends.
#include "app_state.h"

namespace lumivia {

// Deletes the two scratch files of the run, the I-table files extracted from the library
// ("#????." and "#?.") and every temporary file ("tf*.tmp") in the application folder.
void CleanUpScratchFiles(const ShellState& shell);

} // namespace lumivia
