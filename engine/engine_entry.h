#pragma once
// The engine's one entry for programs that run it in their own process: a job's text in,
// its report's text out. All the state of a run lives in the call, so several threads may
// run jobs at once.

#include <string>
#include <string_view>

namespace engine {

// Runs the job `job` (the bytes of a VELDAT) and sets `report` to the bytes the run would
// have written to VELOUT; empty when the run ended before its first report line. Returns
// the status the console engine ends with (0 after a completed run, 1 when the job cannot
// be read, 3 when the run failed otherwise), with its diagnostic in `diagnostics`.
int RunJobText(std::string_view job, std::string& report, std::string& diagnostics);

}  // namespace engine
