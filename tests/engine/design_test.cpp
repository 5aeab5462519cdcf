// Design-table modes: passes, design cases, the scratch job and whole runs of modes 1 and 2.

#include <cmath>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <unistd.h>

#include "engine.h"
#include "job_text.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

using testing::Lines;

class DesignTest : public ::testing::Test {
protected:
    void SetUp() override {
        InitEngineConstants(data);
        LoadBuiltInTables(data);
        data.Report = &report;
        data.ScratchFile = &scratch;
    }

    EngineData data;
    std::ostringstream report;
    std::stringstream scratch;
};

// ---- Passes of a design table -----------------------------------------------------------

struct PassCase {
    const char* name;
    int mode;
    float arrangement;
    float height;
    int error;  // 0: none
    int heightClass;
    int passesI;
    int passesK;
};

class DesignPassTest : public DesignTest, public ::testing::WithParamInterface<PassCase> {};

TEST_P(DesignPassTest, HeightClassAndPassCounts) {
    const PassCase& c = GetParam();
    data.RunMode = c.mode;
    data.ArrangementNumber = c.arrangement;
    data.MountingHeight = c.height;
    data.PassCountI = data.PassCountJ = data.PassCountK = 1;
    DeriveDesignPasses(data);

    if (c.error != 0) {
        EXPECT_EQ(report.str(), " ERROR NO " + std::to_string(c.error) + "\n");
        EXPECT_EQ(data.PassCountI * data.PassCountJ * data.PassCountK, 0);
        return;
    }
    EXPECT_EQ(report.str(), "");
    if (c.mode == 2) {
        EXPECT_EQ(data.PassCountI * data.PassCountJ * data.PassCountK, 1);
        return;
    }
    EXPECT_EQ(data.HeightClass, c.heightClass);
    EXPECT_EQ(data.PassCountI, c.passesI);
    EXPECT_EQ(data.PassCountJ, 6);
    EXPECT_EQ(data.PassCountK, c.passesK);
    EXPECT_EQ(data.AllArrangements, c.arrangement == 0.0f ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(
    Design, DesignPassTest,
    ::testing::Values(PassCase{"class_1_at_9_m", 1, 0, 9.0f, 0, 1, 5, 5},
                      PassCase{"class_2_at_10_5_m", 1, 0, 10.5f, 0, 2, 5, 5},
                      PassCase{"class_3_at_12_m", 1, 0, 12.0f, 0, 3, 5, 6},
                      PassCase{"class_4_at_13_5_m", 1, 0, 13.5f, 0, 4, 5, 6},
                      PassCase{"class_5_at_15_m", 1, 0, 15.0f, 0, 5, 5, 7},
                      PassCase{"class_5_up_to_16_4_m", 1, 0, 16.4f, 0, 5, 5, 7},
                      PassCase{"one_arrangement", 1, 7, 12.0f, 0, 3, 1, 6},
                      // Outside the design tables: an error line and no pass.
                      PassCase{"height_below_9_m", 1, 0, 8.9f, 14, 0, 0, 0},
                      PassCase{"height_from_16_5_m", 1, 0, 16.5f, 14, 0, 0, 0},
                      PassCase{"negative_height", 1, 0, -12.0f, 14, 0, 0, 0},
                      PassCase{"arrangement_9", 1, 9, 12.0f, 15, 0, 0, 0},
                      PassCase{"arrangement_negative", 1, -1, 12.0f, 15, 0, 0, 0},
                      PassCase{"arrangement_fraction_below_1", 1, 0.5f, 12.0f, 15, 0, 0, 0},
                      PassCase{"mode_2_arrangement_8", 2, 8, 25.0f, 0, 0, 1, 1},
                      PassCase{"mode_2_arrangement_0", 2, 0, 12.0f, 15, 0, 0, 0},
                      PassCase{"mode_2_arrangement_9", 2, 9, 12.0f, 15, 0, 0, 0}),
    [](const ::testing::TestParamInfo<PassCase>& info) { return info.param.name; });

// ---- Design cases ---------------------------------------------------------------------------

TEST_F(DesignTest, AllArrangementsAt12MetresMake180Cases) {
    data.RunMode = 1;
    data.ArrangementNumber = 0.0f;
    data.MountingHeight = 12.0f;
    DeriveDesignPasses(data);

    // Per arrangement block: number, median, base width of its class at height class 3.
    const float arrangements[] = {1, 3, 4, 5, 6};
    const float medians[] = {0, 0, 0, 3, 3};
    const float baseWidths[] = {10, 12, 14, 10, 10};
    const float widening[] = {0, 2, 4, 2, 4, 6};
    const float overhangs[] = {0, 0, 0, 3, 3, 3};

    int cases = 0;
    for (int i = 1; i <= data.PassCountI; ++i) {
        for (int j = 1; j <= data.PassCountJ; ++j) {
            for (int k = 1; k <= data.PassCountK; ++k) {
                MakeDesignCase(data, data.HeightClass, i, j, k, data.AllArrangements);
                ++cases;
                SCOPED_TRACE(::testing::Message() << i << "/" << j << "/" << k);
                EXPECT_EQ(data.ArrangementNumber, arrangements[i - 1]);
                EXPECT_EQ(data.MedianWidth, medians[i - 1]);
                EXPECT_EQ(data.CarriagewayWidth, baseWidths[i - 1] + widening[j - 1]);
                EXPECT_EQ(data.Overhang1, overhangs[j - 1]);
                EXPECT_EQ(data.Overhang2, overhangs[j - 1]);
                EXPECT_EQ(data.DesignSpacing, 50.0f + 5.0f * static_cast<float>(k - 1));
            }
        }
    }
    EXPECT_EQ(cases, 180);
}

TEST_F(DesignTest, OneArrangementKeepsItsNumberAndClass) {
    // Arrangement 7 (twin staggered, dual): class 3 with the 3 m median.
    data.ArrangementNumber = 7.0f;
    data.MountingHeight = 9.0f;
    MakeDesignCase(data, 1, 1, 6, 5, 0);
    EXPECT_EQ(data.ArrangementNumber, 7.0f);
    EXPECT_EQ(data.MedianWidth, 3.0f);
    EXPECT_EQ(data.CarriagewayWidth, 8.0f + 6.0f);
    EXPECT_EQ(data.Overhang1, 2.25f);
    EXPECT_EQ(data.DesignSpacing, 35.0f + 20.0f);
}

// ---- The scratch job ----------------------------------------------------------------------

struct JobCase {
    const char* name;
    float arrangement;
    float width;
    float median;
    const char* road;          // the code 1 record
    const char* installation;  // the code 2 record
    const char* observers;     // the code 4 record(s)
};

class DesignJobTest : public DesignTest, public ::testing::WithParamInterface<JobCase> {};

TEST_P(DesignJobTest, RecordsInTheJobDescriptionLayout) {
    const JobCase& c = GetParam();
    data.ArrangementNumber = c.arrangement;
    data.CarriagewayWidth = c.width;
    data.MedianWidth = c.median;
    data.MountingHeight = 10.5f;
    data.Overhang1 = data.Overhang2 = 0.25f * 10.5f;  // 2.625, written 2.63
    data.DesignSpacing = 40.0f;
    data.LightDistributionNumber = 12;
    data.LuminaireUpcast = 5.0f;
    data.LampFlux = 20.0f;
    data.FlashedArea = 0.1f;
    scratch << std::string(400, 'x');  // an earlier, longer case: rewritten from the start
    WriteDesignJob(data);

    EXPECT_EQ(data.InputUnit, &scratch);
    EXPECT_EQ(data.ReflectionTableNumber, 3.0f);
    const std::string expected = std::string(c.road) + "\n" + c.installation + "\n" +
                                 " 3  12.00   5.00  20.00   1.00\n" + c.observers +
                                 " 5   0.00   0.10\n"
                                 " 0\n";
    std::string written;
    for (std::string line; std::getline(scratch, line) && written.size() < expected.size();) {
        written += line + "\n";
    }
    EXPECT_EQ(written, expected);
}

INSTANTIATE_TEST_SUITE_P(
    Design, DesignJobTest,
    ::testing::Values(
        // 7 lines 0.5 ... 6.5 m, the fourth through the observer at 3.5 m.
        JobCase{"single_side_left_7_m", 1, 7.0f, 0.0f, " 1   3.00   1.00   7.00   0.00   0.00",
                " 2  10.50  40.00   2.63   0.00   0.00", " 4   3.50   0.50   1.00   6.50\n"},
        // 8 lines 0.5 ... 7.5 m miss the observer at 4 m: a single line through it follows.
        JobCase{"single_side_left_8_m", 1, 8.0f, 0.0f, " 1   3.00   1.00   8.00   0.00   0.00",
                " 2  10.50  40.00   2.63   0.00   0.00",
                " 4   4.00   0.50   1.00   7.50\n"
                " 4   4.00   4.00   0.00   4.00\n"},
        JobCase{"single_side_right", 2, 7.0f, 0.0f, " 1   3.00   1.00   7.00   0.00   0.00",
                " 2  10.50  40.00   4.38   0.00   0.00", " 4   3.50   0.50   1.00   6.50\n"},
        // Twice the spacing in each row, row 1 staggered by half of it.
        JobCase{"staggered", 3, 7.0f, 0.0f, " 1   3.00   1.00   7.00   0.00   0.00",
                " 2  10.50  80.00   2.63   4.38   1.00", " 4   3.50   0.50   1.00   6.50\n"},
        JobCase{"opposite", 4, 7.0f, 0.0f, " 1   3.00   1.00   7.00   0.00   0.00",
                " 2  10.50  40.00   2.63   4.38   0.00", " 4   3.50   0.50   1.00   6.50\n"},
        JobCase{"central_dual", 6, 7.0f, 3.0f, " 1   3.00   1.00   7.00   3.00   0.00",
                " 2  10.50  40.00   4.38   0.00   0.00", " 4   3.50   0.50   1.00   6.50\n"},
        JobCase{"twin_staggered_dual", 7, 7.0f, 3.0f, " 1   3.00   1.00   7.00   3.00   0.00",
                " 2  10.50  80.00   2.63   4.38   1.00", " 4   3.50   0.50   1.00   6.50\n"},
        // 7.25 m: 7 lines from 0.625 (written 0.63), observer 3.625 (3.63) on the fourth.
        JobCase{"width_with_half_cents", 1, 7.25f, 0.0f, " 1   3.00   1.00   7.25   0.00   0.00",
                " 2  10.50  40.00   2.63   0.00   0.00", " 4   3.63   0.63   1.00   6.63\n"}),
    [](const ::testing::TestParamInfo<JobCase>& info) { return info.param.name; });

TEST_F(DesignTest, ValueTooWideForTheJobDescriptionEndsTheRun) {
    data.ArrangementNumber = 1.0f;
    data.CarriagewayWidth = 7.0f;
    data.MountingHeight = 10.0f;
    data.DesignSpacing = 40.0f;
    data.LampFlux = 12000.0f;  // 12000.00 needs 8 columns
    EXPECT_THROW(WriteDesignJob(data), JobReadError);

    // A width the job field holds (7 columns: 1.0E+38) but no line count can: refused
    // before the observer lines are counted from it.
    data.LampFlux = 10.0f;
    for (float width : {1.0e38f, -1.0e38f}) {
        data.CarriagewayWidth = width;
        EXPECT_THROW(WriteDesignJob(data), JobReadError) << width;
    }
}

// The scratch job is read back by the ordinary reader, case after case.
TEST_F(DesignTest, ReaderTakesBackEachCase) {
    data.RunMode = 1;
    data.MountingHeight = 10.0f;
    data.LightDistributionNumber = 1;
    data.LampFlux = 10.0f;
    data.FlashedArea = 0.1f;

    // Arrangement 3 at 30 m: rows 60 m apart, row 1 starting half of that later.
    data.ArrangementNumber = 3.0f;
    data.CarriagewayWidth = 8.0f;
    data.Overhang1 = data.Overhang2 = 0.0f;
    data.DesignSpacing = 30.0f;
    WriteDesignJob(data);
    ReadJobDescription(data);
    EXPECT_EQ(report.str(), "");
    EXPECT_EQ(data.Spacing, 60.0f);
    EXPECT_EQ(data.StaggerFlag, 1.0f);
    ASSERT_EQ(data.RowCount, 2);
    EXPECT_EQ(data.Rows[0].RowOffset, 0.0f);
    EXPECT_EQ(data.Rows[0].RowStart, 90.0f);
    EXPECT_EQ(data.Rows[1].RowOffset, 8.0f);
    EXPECT_EQ(data.Rows[1].RowStart, 60.0f);
    EXPECT_EQ(data.MaintenanceFactor, 1.0f);
    EXPECT_EQ(data.GlareRequested, 1);
    ASSERT_EQ(data.ObserverCount, 2);
    EXPECT_EQ(data.Observers[0].LineCount, 8);
    EXPECT_EQ(data.Observers[1].LineCount, 1);
    EXPECT_EQ(data.Observers[1].ObserverOffset, 4.0f);

    // The next, shorter case replaces it.
    data.ArrangementNumber = 6.0f;
    data.MedianWidth = 3.0f;
    data.CarriagewayWidth = 7.0f;
    data.Overhang1 = data.Overhang2 = 2.5f;
    data.DesignSpacing = 35.0f;
    WriteDesignJob(data);
    ReadJobDescription(data);
    EXPECT_EQ(data.Spacing, 35.0f);
    ASSERT_EQ(data.ObserverCount, 1);
    EXPECT_EQ(data.Observers[0].LineCount, 7);
    EXPECT_EQ(data.Observers[0].FirstLine, 0.5f);
    // One row at the median edge, mirrored onto the second carriageway.
    ASSERT_EQ(data.RowCount, 2);
    EXPECT_EQ(data.Rows[0].RowOffset, 4.5f);
    EXPECT_EQ(data.Rows[1].RowOffset, 2.0f * (1.5f + 7.0f) - 4.5f);
}

// ---- Whole runs -------------------------------------------------------------------------------

// A realistic symmetric road lighting distribution, 27 planes, in the job file's layout.
std::string IntensityBlock(int number) {
    EngineData grid;
    InitEngineConstants(grid);
    std::ostringstream block;
    block << FormatI(number, 4) << FormatI(1, 4) << FormatI(0, 4) << "        "
          << "TEST CUT-OFF 150W   \n";
    int written = 0;
    for (int g = 0; g < kGammaCount; ++g) {
        const double gamma = grid.GammaAngles[g];
        for (int p = 0; p < 27; ++p) {
            // Brighter towards the road side (plane 180 deg), peak intensity near 65 deg.
            const double roadSide = 0.6 + 0.4 * std::sin(grid.PlaneAngles[p] / 2.0);
            const double peak = 320.0 * std::exp(-std::pow((gamma / kDegToRad - 65.0) / 18.0, 2.0));
            const bool upward = gamma / kDegToRad > 89.9;
            const double value = upward ? 0.0 : (180.0 * std::cos(gamma) + peak) * roadSide;
            block << FormatI(std::lround(value), 4);
            if (++written % 17 == 0) {
                block << '\n';
            }
        }
    }
    block << '\n';
    return block.str();
}

struct EngineRun {
    int status = 0;
    std::string report;
    std::string diagnostics;
};

class DesignRunTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder = fs::temp_directory_path() /
                 ("design_run_" + std::to_string(::getpid()) + "_" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(folder);
        fs::create_directories(folder);
    }
    void TearDown() override { fs::remove_all(folder); }

    EngineRun RunEngine(const std::string& job) {
        std::ofstream(folder / "VELDAT") << job;
        std::ofstream(folder / "VELOUT") << " ERROR - EMPTY FILE\n";
        EngineRun run;
        std::ostringstream diagnostics;
        run.status = EngineMain(folder, diagnostics);
        run.diagnostics = diagnostics.str();
        std::ifstream in(folder / "VELOUT");
        run.report.assign(std::istreambuf_iterator<char>(in), {});
        return run;
    }

    fs::path folder;
};

const std::string kRecordA = "   1  20.00   0.10   5.00\n";

TEST_F(DesignRunTest, TableOfAllArrangementsAt12Metres) {
    const EngineRun run =
        RunEngine(" 1DESIGN TABLE 12 M\n" + kRecordA + "   0  12.00\n" + IntensityBlock(1));
    ASSERT_EQ(run.status, 0) << run.diagnostics;

    const std::regex summary(R"( {7}[ \d]{2}\d[ \d]{3}\d [ \d]\d\.\d[ \d]{3}\d[ \d]{2}\d\.\d\d.*)");
    int headers = 0;
    int lines = 0;
    int expectedCase = 1;
    for (const std::string& line : Lines(run.report)) {
        if (line.rfind("1", 0) == 0) {
            ++headers;
            expectedCase = 1;
        }
        if (std::regex_match(line, summary)) {
            ++lines;
            EXPECT_EQ(std::stoi(line.substr(7, 3)), expectedCase++) << line;
            EXPECT_EQ(line.size(), 66u) << line;
        }
        EXPECT_EQ(line.find("ERROR"), std::string::npos) << line;
        EXPECT_EQ(line.find("nan"), std::string::npos) << line;
    }
    EXPECT_EQ(headers, 5);
    EXPECT_EQ(lines, 180);
    // Each arrangement block ends with its 36th case, the widest road at the longest spacing.
    EXPECT_NE(run.report.find("        36   6 12.0  16  3.00  75"), std::string::npos);
    EXPECT_NE(run.report.find("ARRANGEMENT  NO    3   STAGGERED;SING C/WAY"), std::string::npos);
}

TEST_F(DesignRunTest, OneDesignCaseGivesTheFullReportWithTheArrangementNamed) {
    // Arrangement 3, 10.5 m, spacing 30 m, 8 m carriageway, overhangs 2.625 m.
    const EngineRun run =
        RunEngine(" 2DESIGN CASE\n" + kRecordA +
                  "   3  10.50  30.00   8.00   0.00   2.63   2.63\n" + IntensityBlock(1));
    ASSERT_EQ(run.status, 0) << run.diagnostics;
    const std::string& r = run.report;
    const std::vector<std::string> lines = Lines(r);
    const auto lineStarting = [&lines](const std::string& start) {
        for (const std::string& line : lines) {
            if (line.rfind(start, 0) == 0) {
                return line;
            }
        }
        return std::string("(no line ") + start + ")";
    };
    const std::string arrangement = lineStarting(" DESIGNATED ARRANGEMENT NO");
    EXPECT_EQ(arrangement.substr(26), "      3                   STAGGERED;SING C/WAY");
    EXPECT_EQ(lineStarting(" CARRIAGEWAY WIDTH  (WK)").substr(24),
              std::string(9, ' ') + " 8.00  M");
    EXPECT_EQ(lineStarting(" REFLECTION PROPERTIES").substr(42), "   3.000  CIE STANDARD R3     ");
    // The distribution comes before the figures computed from it, the surround ratios
    // after them, the glare figures last; the observer's own line gives the longitudinal
    // uniformity of the second, single-line entry.
    const auto at = [&r](const char* text) { return r.find(text); };
    ASSERT_NE(at(" LUMINANCE DISTRIBUTION"), std::string::npos);
    EXPECT_LT(at(" LUMINANCE DISTRIBUTION"), at("AVERAGE LUMINANCE"));
    EXPECT_LT(at("AVERAGE LUMINANCE"), at("SURROUND ILLUMINANCE"));
    EXPECT_LT(at("SURROUND ILLUMINANCE"), at("VEILING LUMINANCE"));
    EXPECT_LT(at("VEILING LUMINANCE"), at("DISCOMFORT GLARE CONTROL MARK"));
    EXPECT_NE(at("LONGITUDINAL UNIFORMITY"), std::string::npos);
    EXPECT_EQ(at(" THE ARRANGEMENT IS STAGGERED"), std::string::npos) << "a line of mode 3 only";
}

TEST_F(DesignRunTest, OutOfRangeDesignEndsWithAnErrorLine) {
    const struct {
        const char* recordB;
        const char* mode;
        const char* error;
    } cases[] = {
        {"   0   8.00\n", " 1", " ERROR NO 14\n"},
        {"   0  16.50\n", " 1", " ERROR NO 14\n"},
        {"   9  12.00\n", " 1", " ERROR NO 15\n"},
        {"   9  12.00  30.00   8.00   0.00   0.00   0.00\n", " 2", " ERROR NO 15\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.recordB);
        const EngineRun run = RunEngine(std::string(c.mode) + "OUT OF RANGE\n" + kRecordA +
                                        c.recordB + IntensityBlock(1));
        EXPECT_EQ(run.status, 0) << run.diagnostics;
        EXPECT_EQ(run.report, c.error);
    }
}

}  // namespace
}  // namespace engine
