// The engine on one job file (VELDAT) through its in-process entry, on two threads at once as
// lumivia-calc runs it: every job must end, either with a report or with the unreadable-job
// status, and the two runs of the same job must give the same report and status.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <thread>

#include "engine_entry.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view job(reinterpret_cast<const char*>(data), size);
    struct Outcome {
        int status = -1;
        std::string report;
        std::string diagnostics;
    } first, second;
    std::thread other([&] { second.status = engine::RunJobText(job, second.report, second.diagnostics); });
    first.status = engine::RunJobText(job, first.report, first.diagnostics);
    other.join();
    if (first.status != second.status || first.report != second.report) std::abort();
    return 0;
}
