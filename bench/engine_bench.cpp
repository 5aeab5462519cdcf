// Whole-process time of the engine on a typical job of the desktop program and on the
// largest job the engine's tables allow: travlum is started in a folder holding the job,
// as the desktop program starts it, and waited for.

#include <benchmark/benchmark.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;

std::string Record(int code, std::initializer_list<double> values) {
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%2d", code);
    std::string line = buffer;
    for (double v : values) {
        std::snprintf(buffer, sizeof buffer, "%7.2f", v);
        line += buffer;
    }
    return line + "\n";
}

// The R-table and intensity blocks of the shipped example job (published R3, a real
// luminaire resampled onto the engine's grid): everything after its end record.
std::string ExampleBlocks() {
    std::ifstream in(fs::path(EXAMPLES_DIR) / "two-rows" / "VELDAT");
    std::string line, blocks;
    bool after = false;
    while (std::getline(in, line)) {
        if (after) blocks += line + "\n";
        else after = line == " 0";
    }
    return blocks;
}

// Desktop program's usual job: two opposite rows, one entry of 24 lines across the
// carriageway and one single-line entry, 10 points (spacing 40 m), glare.
std::string TypicalJob() {
    return " 3TYPICAL JOB\n" + Record(1, {3, 4, 3.5, 0, 0}) + Record(2, {12, 40, 1, 13, 0}) +
           Record(3, {1, 5, 6.85, 0.8}) + Record(4, {3.5, 0.25, 0.5, 11.75}) +
           Record(4, {1.75, 1.75, 0, 1.75}) + Record(5, {0, 0.1}) + " 0\n" + ExampleBlocks();
}

// The largest job: four rows (twin staggered on a dual carriageway), five entries of
// 60 lines, 40 points (spacing 200 m), glare.
std::string WorstCaseJob() {
    std::string job = " 3WORST CASE JOB\n" + Record(1, {3, 2, 3.5, 3, 0}) + Record(2, {12, 200, 1, 6, 1}) +
                      Record(3, {1, 5, 6.85, 0.8});
    for (int n = 0; n < 5; ++n) job += Record(4, {1.0 + n, 0.1, 0.1, 6.0});
    return job + Record(5, {0, 0.1}) + " 0\n" + ExampleBlocks();
}

class JobFolder {
public:
    explicit JobFolder(const std::string& job) {
        std::string pattern = (fs::temp_directory_path() / "engine-bench-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) std::abort();
        path_ = pattern;
        std::ofstream(path_ / "VELDAT") << job;
    }
    ~JobFolder() { fs::remove_all(path_); }
    const fs::path& Path() const { return path_; }

private:
    fs::path path_;
};

// Starts `program` in `folder` and waits for it; its exit status, or -1.
int RunProgram(const char* program, const fs::path& folder) {
    const pid_t pid = ::fork();
    if (pid == 0) {
        if (::chdir(folder.c_str()) != 0) ::_exit(126);
        ::execl(program, program, static_cast<char*>(nullptr));
        ::_exit(127);
    }
    int status = 0;
    if (pid < 0 || ::waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return -1;
    return WEXITSTATUS(status);
}

void RunJobBenchmark(benchmark::State& state, const std::string& job) {
    JobFolder folder(job);
    for (auto _ : state) {
        if (RunProgram(TRAVLUM_PATH, folder.Path()) != 0) {
            state.SkipWithError("travlum did not end with status 0");
            break;
        }
    }
}

// What starting any program costs on this machine at the moment: the floor under the
// two engine figures.
void BM_ProcessStartBaseline(benchmark::State& state) {
    JobFolder folder("");
    for (auto _ : state) {
        if (RunProgram("/bin/true", folder.Path()) != 0) {
            state.SkipWithError("/bin/true failed");
            break;
        }
    }
}

void BM_TypicalJob(benchmark::State& state) { RunJobBenchmark(state, TypicalJob()); }
void BM_WorstCaseJob(benchmark::State& state) { RunJobBenchmark(state, WorstCaseJob()); }

BENCHMARK(BM_ProcessStartBaseline)->UseRealTime()->Unit(benchmark::kMillisecond)->Repetitions(15)->ReportAggregatesOnly(true);
BENCHMARK(BM_TypicalJob)->UseRealTime()->Unit(benchmark::kMillisecond)->Repetitions(15)->ReportAggregatesOnly(true);
BENCHMARK(BM_WorstCaseJob)->UseRealTime()->Unit(benchmark::kMillisecond)->Repetitions(15)->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
