// The engine's entry for programs that run it in their own process: the same report as the
// program's, and jobs on many threads at once that do not disturb one another.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "engine_entry.h"
#include "job_text.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

std::string ReadText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The example jobs, whose reports are kept beside them, and jobs of every mode and error.
std::vector<std::string> Jobs() {
    std::vector<std::string> jobs;
    for (const char* example : {"two-rows", "design/table-12m", "design/staggered-case"})
        jobs.push_back(ReadText(fs::path(EXAMPLES_DIR) / example / "VELDAT"));
    using testing::Mode3Job;
    using testing::Record;
    using testing::TwoLaneRecords;
    jobs.push_back(Mode3Job(TwoLaneRecords()));
    std::vector<std::string> staggered = TwoLaneRecords();
    staggered[1] = Record(2, {10, 25, 1, 1, 3});
    jobs.push_back(Mode3Job(staggered));
    std::vector<std::string> tooClose = TwoLaneRecords();
    tooClose[1] = Record(2, {10, 0.001, 1, 0, 0});
    jobs.push_back(Mode3Job(tooClose));
    jobs.push_back(" 3CUT SHORT\n" + TwoLaneRecords().front() + "\n");
    jobs.push_back("");
    jobs.push_back(" XNOT A MODE\n");
    return jobs;
}

TEST(EngineEntry, ExampleReportsAreTheKeptOnes) {
    for (const char* example : {"design/table-12m", "design/staggered-case"}) {
        SCOPED_TRACE(example);
        std::string report;
        std::string diagnostics;
        ASSERT_EQ(RunJobText(ReadText(fs::path(EXAMPLES_DIR) / example / "VELDAT"), report, diagnostics), 0)
            << diagnostics;
        EXPECT_EQ(report, ReadText(fs::path(EXAMPLES_DIR) / example / "VELOUT"));
    }
}

TEST(EngineEntry, EightThreadsGiveEachJobItsOwnReport) {
    const std::vector<std::string> jobs = Jobs();
    struct Outcome {
        int status = -1;
        std::string report;
    };
    std::vector<Outcome> serial(jobs.size());
    for (std::size_t i = 0; i < jobs.size(); ++i) {
        std::string diagnostics;
        serial[i].status = RunJobText(jobs[i], serial[i].report, diagnostics);
    }
    // Every job several times over, interleaved across the threads.
    constexpr int kThreads = 8;
    constexpr std::size_t kRounds = 4;
    std::vector<Outcome> parallel(jobs.size() * kRounds);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&, t] {
            for (std::size_t k = static_cast<std::size_t>(t); k < parallel.size(); k += kThreads) {
                std::string diagnostics;
                parallel[k].status = RunJobText(jobs[k % jobs.size()], parallel[k].report, diagnostics);
            }
        });
    }
    for (std::thread& thread : threads) thread.join();
    for (std::size_t k = 0; k < parallel.size(); ++k) {
        SCOPED_TRACE("job " + std::to_string(k % jobs.size()));
        EXPECT_EQ(parallel[k].status, serial[k % jobs.size()].status);
        EXPECT_EQ(parallel[k].report, serial[k % jobs.size()].report);
    }
    // The jobs cover a clean run, a refused spacing, a job cut short and no job at all.
    EXPECT_EQ(serial[3].status, 0);
    EXPECT_NE(serial[5].report.find(" ERROR NO "), std::string::npos);
    EXPECT_EQ(serial[6].status, 1);
    EXPECT_EQ(serial[7].status, 1);
    EXPECT_TRUE(serial[7].report.empty());
}

}  // namespace
}  // namespace engine
