// Whole-process time of a full mode-1 design table: the example luminaire, all design
// arrangements at 12 m (180 cases). The engine runs as its own process in a temporary
// folder, as the GUI runs it.

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

#include <benchmark/benchmark.h>

namespace {

namespace fs = std::filesystem;

fs::path EngineProgram() {
    if (const char* path = std::getenv("LUMIVIA_TRAVLUM")) {
        return path;
    }
#ifdef TRAVLUM_PATH
    return TRAVLUM_PATH;
#else
    throw std::runtime_error("set LUMIVIA_TRAVLUM to the engine program");
#endif
}

// The shipped example design table: all arrangements at 12 m.
fs::path DesignTableJob() {
#ifdef EXAMPLES_DIR
    const fs::path examples = EXAMPLES_DIR;
#else
    const fs::path examples = fs::path(__FILE__).parent_path().parent_path() / "examples";
#endif
    return examples / "design" / "table-12m" / "VELDAT";
}

// Runs the engine in `folder` and waits for it; returns its exit status, -1 when it did
// not end normally.
int RunEngine(const fs::path& program, const fs::path& folder) {
    const pid_t child = ::fork();
    if (child == 0) {
        if (::chdir(folder.c_str()) != 0) {
            ::_exit(126);
        }
        ::execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    int status = 0;
    if (child < 0 || ::waitpid(child, &status, 0) != child || !WIFEXITED(status)) {
        return -1;
    }
    return WEXITSTATUS(status);
}

void BM_DesignTableAllArrangements12m(benchmark::State& state) {
    const fs::path program = EngineProgram();
    const fs::path folder =
        fs::temp_directory_path() / ("lumivia-design-bench-" + std::to_string(::getpid()));
    fs::create_directories(folder);
    fs::copy_file(DesignTableJob(), folder / "VELDAT", fs::copy_options::overwrite_existing);

    for (auto _ : state) {
        if (RunEngine(program, folder) != 0) {
            state.SkipWithError("the engine did not complete the design table");
            break;
        }
    }
    std::ifstream report(folder / "VELOUT");
    int summaryLines = 0;
    for (std::string line; std::getline(report, line);) {
        // Summary lines: seven blanks, then the case number in columns 8-10.
        if (line.size() == 66 && line.compare(0, 7, "       ") == 0 && line[9] != ' ' &&
            line[9] != 'I') {
            ++summaryLines;
        }
    }
    state.counters["cases"] = summaryLines;
    fs::remove_all(folder);
}

BENCHMARK(BM_DesignTableAllArrangements12m)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3)
    ->Repetitions(11)
    ->ReportAggregatesOnly(true);

}  // namespace
