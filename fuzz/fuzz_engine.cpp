// The engine on one job file (VELDAT), run as its main runs it but on in-memory streams:
// every job must end, either with a report or with the unreadable-job diagnostic.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <sstream>
#include <string>

#include "engine.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::istringstream job(std::string(reinterpret_cast<const char*>(data), size));
    std::ostringstream report;
    // The design modes' scratch file, in memory rather than a file per input.
    std::stringstream scratch;
    auto engineData = std::make_unique<engine::EngineData>();
    engineData->JobFile = &job;
    engineData->Report = &report;
    engineData->ScratchFile = &scratch;
    try {
        engine::RunJob(*engineData);
    } catch (const engine::JobReadError&) {
        // An unreadable job: the program ends with status 1 and its diagnostic.
    } catch (const std::exception&) {
        // Any other failure the program reports with status 3.
    }
    return 0;
}
