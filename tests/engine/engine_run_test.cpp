// Whole runs: the job file in a folder, the report next to it, the exit status.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine.h"
#include "engine_entry.h"
#include "job_text.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using testing::IntensityBlock;
using testing::Mode3Job;
using testing::Record;
using testing::ReflectionBlock;
using testing::TwoLaneRecords;

class EngineRunTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "engine-run-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        folder = pattern;
    }
    void TearDown() override { fs::remove_all(folder); }

    void WriteFile(const std::string& name, const std::string& text) {
        std::ofstream(folder / name, std::ios::binary) << text;
    }
    std::string ReadFile(const std::string& name) {
        std::ifstream in(folder / name, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }
    std::vector<std::string> ReportLines() {
        std::vector<std::string> lines;
        std::istringstream in(ReadFile("VELOUT"));
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        return lines;
    }
    // Runs the job as the program does, and in memory through the engine's entry: every job
    // of these tests also checks that the two give the same report, byte for byte, and the
    // same status (a run that writes nothing leaves the old report where the program runs).
    int Run(const std::string& job) {
        WriteFile("VELDAT", job);
        const bool hadReport = fs::exists(folder / "VELOUT");
        const std::string before = hadReport ? ReadFile("VELOUT") : std::string();
        diagnostics.str("");
        const int status = EngineMain(folder, diagnostics);
        std::string report;
        std::string inMemoryDiagnostics;
        EXPECT_EQ(RunJobText(job, report, inMemoryDiagnostics), status);
        if (report.empty()) {
            EXPECT_EQ(fs::exists(folder / "VELOUT"), hadReport);
            if (hadReport) {
                EXPECT_EQ(ReadFile("VELOUT"), before);
            }
        } else {
            EXPECT_EQ(ReadFile("VELOUT"), report);
        }
        return status;
    }
    int CountLines(const std::string& text) {
        const auto lines = ReportLines();
        return static_cast<int>(std::count_if(lines.begin(), lines.end(), [&](const std::string& l) {
            return l.find(text) != std::string::npos;
        }));
    }
    std::vector<std::string> ErrorLines() {
        std::vector<std::string> errors;
        for (const auto& line : ReportLines())
            if (line.rfind(" ERROR NO ", 0) == 0) errors.push_back(line);
        return errors;
    }

    fs::path folder;
    std::ostringstream diagnostics;
};

TEST_F(EngineRunTest, UnreadableJobLeavesTheReportUntouched) {
    std::string cutIntensity = Mode3Job(TwoLaneRecords());
    cutIntensity.resize(cutIntensity.size() - 200);
    cutIntensity.resize(cutIntensity.rfind('\n') + 1);
    struct Case {
        const char* name;
        std::string job;
    };
    const Case cases[] = {
        {"empty file", ""},
        {"first line not a number", "XXTITLE\n"},
        {"unknown run mode", " 7TITLE\n"},
        {"letters in a value", Mode3Job({Record(1, {3, 2, 3.5, 0, 0}), " 2  10.00  3O.00"})},
        {"no end record", " 3TITLE\n" + Record(1, {3, 2, 3.5, 0, 0}) + "\n"},
        {"intensity block ends early", cutIntensity},
        {"no intensity block", Mode3Job(TwoLaneRecords()).substr(0, Mode3Job(TwoLaneRecords()).find("   1   1   0"))},
    };
    for (const auto& c : cases) {
        WriteFile("VELOUT", " ERROR - EMPTY FILE\n");
        EXPECT_NE(Run(c.job), 0) << c.name;
        EXPECT_NE(diagnostics.str().find("VELDAT"), std::string::npos) << c.name << ": " << diagnostics.str();
        EXPECT_EQ(ReadFile("VELOUT"), " ERROR - EMPTY FILE\n") << c.name;
    }

    // A missing job file; a missing report is not created by a run that writes nothing.
    fs::remove(folder / "VELDAT");
    fs::remove(folder / "VELOUT");
    diagnostics.str("");
    EXPECT_NE(EngineMain(folder, diagnostics), 0);
    EXPECT_NE(diagnostics.str().find("VELDAT"), std::string::npos);
    EXPECT_FALSE(fs::exists(folder / "VELOUT"));
}

TEST_F(EngineRunTest, ValidJobReplacesTheReport) {
    WriteFile("VELOUT", " ERROR - EMPTY FILE\nA LONGER PLACEHOLDER THAN ANY REPORT LINE\n");
    std::vector<std::string> records = TwoLaneRecords();
    records.push_back(Record(5, {0, 0.1}));
    EXPECT_EQ(Run(Mode3Job(records)), 0) << diagnostics.str();
    EXPECT_EQ(diagnostics.str(), "");
    const auto lines = ReportLines();
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines[0], "1                     TRAV LUM  -  AS 1158.2 (1986)");
    EXPECT_TRUE(ErrorLines().empty());
    EXPECT_EQ(CountLines("ERROR - EMPTY FILE"), 0);
    EXPECT_EQ(CountLines("GLARE CALCULATION"), 1);
    EXPECT_EQ(CountLines("AVERAGE LUMINANCE"), 1);
    EXPECT_EQ(CountLines("LONGITUDINAL UNIFORMITY"), 1);  // two lanes: line 3 passes through R
    EXPECT_EQ(CountLines("REFLECTION PROPERTIES GIVEN BY R-TABLE NO   3.000  UNIFORM"), 1);
    EXPECT_EQ(CountLines("LIGHT DISTRIBUTION NO    1                   FLAT"), 1);
}

TEST_F(EngineRunTest, JobErrorsAreReportedAndTheRunGoesOn) {
    const std::vector<std::string> base = TwoLaneRecords();
    const auto with = [&](std::vector<std::string> extra, std::vector<std::string> records) {
        records.insert(records.end(), extra.begin(), extra.end());
        return records;
    };
    const std::string entry = Record(4, {1.75, 1.75, 0, 1.75});
    struct Case {
        const char* name;
        std::string job;
        std::vector<std::string> errors;
        int observerBlocks;
    };
    const std::vector<Case> cases = {
        {"record code 6", Mode3Job(with({Record(6), entry, Record(5, {0, 0.1})}, base)),
         {" ERROR NO 13", " ERROR NO  8"}, 0},
        // Without code 3 the light distribution number stays 0, so the block's 1 is refused.
        {"code 3 missing", Mode3Job({base[0], base[1]}), {" ERROR NO 12", " ERROR NO  8", " ERROR NO 10"}, 0},
        {"seven observers", Mode3Job(with({entry, entry, entry, entry, entry, entry, entry}, base)),
         {" ERROR NO 11", " ERROR NO 11"}, 5},
        {"61 lines", Mode3Job(with({Record(4, {3, 0.5, 0.1, 6.5}), entry}, base)),
         {" ERROR NO  4", " ERROR NO  8"}, 1},
        {"spacing 201 m", Mode3Job({base[0], Record(2, {10, 201, 1, 0, 0}), base[2]}),
         {" ERROR NO  5", " ERROR NO  8"}, 0},
        // A centimetre between luminaires puts tens of thousands of them in range: refused.
        {"spacing 0.01 m", Mode3Job({base[0], Record(2, {10, 0.01, 1, 0, 0}), base[2]}),
         {" ERROR NO 16", " ERROR NO  8"}, 0},
        // No spacing to repeat a row, or luminaires at or below the road: refused the same
        // way rather than reported as a dark road.
        {"spacing 0", Mode3Job({base[0], Record(2, {10, 0, 1, 0, 0}), base[2]}), {" ERROR NO 16", " ERROR NO  8"}, 0},
        {"spacing -30 m", Mode3Job({base[0], Record(2, {10, -30, 1, 0, 0}), base[2]}),
         {" ERROR NO 16", " ERROR NO  8"}, 0},
        {"mounting height 0", Mode3Job({base[0], Record(2, {0, 30, 1, 0, 0}), base[2]}),
         {" ERROR NO 16", " ERROR NO  8"}, 0},
        {"mounting height -10 m", Mode3Job({base[0], Record(2, {-10, 30, 1, 0, 0}), base[2]}),
         {" ERROR NO 16", " ERROR NO  8"}, 0},
        // A picometre spacing under a still smaller height passes the luminaire count, but
        // no luminaire position along the row can tell it apart from the next.
        {"spacing 1.0E-12 m", Mode3Job({base[0], " 21.0E-141.0E-12   1.00   0.00   0.00", base[2]}),
         {" ERROR NO 16", " ERROR NO  8"}, 0},
        {"R-table number", Mode3Job(base, ReflectionBlock(4.0, "OTHER", 29, [](int, int) { return 100; })),
         {" ERROR NO  9"}, 1},
        {"intensity number", Mode3Job(base, "", IntensityBlock(2, 1, "OTHER", [](int, int) { return 1; })),
         {" ERROR NO 10"}, 1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Run(c.job), 0) << c.name << ": " << diagnostics.str();
        EXPECT_EQ(ErrorLines(), c.errors) << c.name;
        // The blocks after the job description were found in their places.
        EXPECT_EQ(CountLines("TRAV LUM"), 1) << c.name;
        EXPECT_EQ(CountLines(" OBSERVER POSITION"), c.observerBlocks + CountLines("LUMINANCE DISTRIBUTION"))
            << c.name;
    }
}

TEST_F(EngineRunTest, DarkOrDegenerateJobsPrintDefinedNumbers) {
    const std::vector<std::string> base = TwoLaneRecords();
    const std::vector<std::string> glare = {Record(5, {0, 0.1})};
    const auto job = [&](std::string r1, std::string r2, std::string r3) {
        return Mode3Job({r1, r2, r3, glare[0]});
    };
    const std::string cases[] = {
        Mode3Job({base[0], base[1], base[2], glare[0]}, ReflectionBlock(3.0, "DARK", 0, [](int, int) { return 0; })),
        Mode3Job({base[0], base[1], base[2], glare[0]}, "", IntensityBlock(1, 1, "DARK", [](int, int) { return 0; })),
        job(base[0], base[1], Record(3, {1, 0, 0, 0.8})),        // no lamp flux
        job(base[0], base[1], Record(3, {1, 0, 10, 0})),         // maintenance factor 0
        job(Record(1, {3, 0, 3.5, 0, 0}), base[1], base[2]),     // no lanes
        job(Record(1, {3, 2, 0, 0, 0}), base[1], base[2]),       // lanes without width
    };
    for (const auto& text : cases) {
        ASSERT_EQ(Run(text), 0) << text.substr(0, 120) << diagnostics.str();
        // No number field spelled as the C library spells a NaN or an infinity.
        std::istringstream words(ReadFile("VELOUT"));
        for (std::string word; words >> word;) {
            std::transform(word.begin(), word.end(), word.begin(), [](unsigned char c) { return std::tolower(c); });
            EXPECT_TRUE(word != "nan" && word != "-nan" && word != "inf" && word != "-inf" && word != "infinity")
                << word << " in " << text.substr(0, 120);
        }
    }
}

TEST_F(EngineRunTest, DesignTableReadsTheIntensityBlockOnce) {
    // Mode 1, arrangement 1 at 9 m: 6 variants x 5 spacings. The file ends after the one
    // intensity block, so a second read would end the run as unreadable.
    const std::string job = " 1DESIGN TABLE\n   1   6.85   0.10   0.00\n   1   9.00\n" +
                            IntensityBlock(1, 1, "FLAT", [](int, int) { return 200; });
    EXPECT_EQ(Run(job), 0) << diagnostics.str();
    EXPECT_EQ(CountLines("TRAV LUM"), 1);
    int summaryLines = 0;
    for (const auto& line : ReportLines())
        if (line.size() > 10 && line.substr(0, 7) == "       " && std::isdigit(static_cast<unsigned char>(line[9])))
            ++summaryLines;
    EXPECT_EQ(summaryLines, 30);
}

TEST_F(EngineRunTest, ExampleJobThroughTheProgram) {
    fs::copy_file(fs::path(EXAMPLES_DIR) / "two-rows" / "VELDAT", folder / "VELDAT");
    WriteFile("VELOUT", " ERROR - EMPTY FILE\n");
    const std::string command = "cd '" + folder.string() + "' && '" + TRAVLUM_PATH + "' 2>stderr.txt";
    const int status = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << ReadFile("stderr.txt");
    EXPECT_EQ(ReadFile("stderr.txt"), "");
    EXPECT_TRUE(ErrorLines().empty());

    // What the GUI reads: after "GLARE CALCULATION", the number from column 55 of each
    // labelled line.
    const auto lines = ReportLines();
    const auto glare = std::find_if(lines.begin(), lines.end(),
                                    [](const std::string& l) { return l.find("GLARE CALCULATION") != std::string::npos; });
    ASSERT_NE(glare, lines.end());
    int values = 0;
    for (auto it = glare + 1; it != lines.end(); ++it) {
        for (const char* label : {"AVERAGE LUMINANCE", "OVERALL UNIFORMITY", "LONGITUDINAL UNIFORMITY",
                                  "THRESHOLD INCREMENT", "LEFT", "RIGHT"}) {
            if (it->find(label) == std::string::npos) continue;
            ASSERT_GE(it->size(), 60u) << *it;
            const double value = std::stod(it->substr(54));
            EXPECT_GT(value, 0.0) << *it;
            EXPECT_LT(value, 1000.0) << *it;
            ++values;
        }
    }
    // Full-width entry: 5 values (no line through its observer); two lane entries: 1 each.
    EXPECT_EQ(values, 7);
    EXPECT_EQ(CountLines("THE INSTALLATION HAS  2 ROW(S) OF LUMINAIRES"), 1);
}

}  // namespace
}  // namespace engine
