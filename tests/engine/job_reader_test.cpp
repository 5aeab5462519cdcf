// The job file reader: fixed columns, implied decimals, record codes and their errors,
// the R-table and intensity blocks.

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>

#include "engine.h"
#include "job_text.h"

namespace engine {
namespace {

using testing::IntensityBlock;
using testing::Record;
using testing::ReflectionBlock;

// Columns count from 1, so first 3 and width 7 skip the two columns of a record code. The decimals
// argument matters only where the field has no point: 350 with d = 2 is 3.5, while 3.5 with d = 2
// stays 3.5. For 12E1 with d = 2 the steps are 12, 0.12, 1.2.
TEST(FieldReaderTest, RealFieldsWithAndWithoutPoint) {
    struct Case {
        const char* line;
        int first, width, decimals;
        float value;
    };
    const Case cases[] = {
        {" 1   3.00", 3, 7, 0, 3.0f},      // a point: taken as written
        {" 1    300", 3, 7, 0, 300.0f},    // no point, d = 0
        {"   350", 1, 6, 2, 3.5f},         // no point, d = 2 (design records)
        {"  3.5", 1, 5, 2, 3.5f},
        {" 1 -12.5", 3, 7, 0, -12.5f},
        {" 1 +1.25", 3, 7, 0, 1.25f},
        {" 1  1 2 5", 3, 7, 0, 125.0f},   // blanks inside are ignored
        {" 1  .75", 3, 7, 0, 0.75f},
        {" 1  2.5E1", 3, 7, 0, 25.0f},
        {" 1  25E-1", 3, 7, 0, 2.5f},
        {"  12E1", 1, 6, 2, 1.2f},         // implied decimals, then the exponent
        {" 1      ", 3, 7, 0, 0.0f},       // blank
        {" 1", 3, 7, 0, 0.0f},             // beyond the end of a short line
        {" 1   1.5", 10, 7, 0, 0.0f},
        {"  3.000", 1, 7, 3, 3.0f},
        {"   3000", 1, 7, 3, 3.0f},
        {"1234567890", 3, 3, 0, 345.0f},   // only the field's own columns
    };
    for (const auto& c : cases)
        EXPECT_FLOAT_EQ(ReadRealField(c.line, c.first, c.width, c.decimals), c.value)
            << '"' << c.line << "\" from " << c.first;
}

// Blanks are dropped, not read as zeros: the four columns of " 2 2" give 22. A blank field and an
// empty line both give 0, so a caller cannot tell a missing integer from a zero.
TEST(FieldReaderTest, IntegerFields) {
    EXPECT_EQ(ReadIntField(" 3TITLE", 1, 2), 3);
    EXPECT_EQ(ReadIntField("-1", 1, 2), -1);
    EXPECT_EQ(ReadIntField("  ", 1, 2), 0);
    EXPECT_EQ(ReadIntField("", 1, 2), 0);
    EXPECT_EQ(ReadIntField("   1   1   0", 5, 4), 1);
    EXPECT_EQ(ReadIntField(" 2 2", 1, 4), 22);
}

// Malformed text throws instead of yielding the digits read so far. 1E39 has a valid form but lies
// above the float range of about 3.4E38. The integer reader also refuses 3. and 1E2, forms that
// the real reader takes.
TEST(FieldReaderTest, TextThatIsNotANumberIsUnreadable) {
    const char* reals[] = {" 1  abc", " 1  1.2.3", " 1  -", " 1  .", " 1  1E", " 1  1E+", " 1  1,5",
                           " 1  1e999", " 1 1E39", " 1  5-"};
    for (const char* line : reals) EXPECT_THROW(ReadRealField(line, 3, 7, 0), JobReadError) << line;
    const char* ints[] = {"X3", "3.", "+-", "--1", "1-", " +", "1E2"};
    for (const char* line : ints) EXPECT_THROW(ReadIntField(line, 1, 3), JobReadError) << line;
}

class ReaderTest : public ::testing::Test {
protected:
    void SetUp() override {
        InitEngineConstants(data);
        LoadBuiltInTables(data);
        data.Report = &report;
    }
    // str() replaces the text but leaves the state flags alone, so without clear() an end-of-file
    // flag from an earlier read would make the next read fail at once. Both pointers name the same
    // stream, so a read through either one moves the other.
    void Attach(const std::string& text) {
        job.str(text);
        job.clear();
        data.JobFile = &job;
        data.InputUnit = &job;
    }
    // Returns only the error lines of this call, because the report is emptied before the read.
    // The data is not reset here, so tests can see whether old values survive a new description.
    std::string ReadDescription(const std::string& records) {
        Attach(records);
        report.str("");
        ReadJobDescription(data);
        return report.str();
    }
    EngineData data;
    std::istringstream job;
    std::ostringstream report;
};

TEST_F(ReaderTest, HeaderTitleIsPaddedAndModeChecked) {
    Attach(" 3SHORT TITLE\n");
    ReadJobHeader(data);
    EXPECT_EQ(data.RunMode, 3);
    EXPECT_EQ(std::string(data.JobTitle.data(), 72), "SHORT TITLE" + std::string(61, ' '));

    // No line at all, a mode that is not a number, and the modes 4 and 0, which read as integers
    // but are not accepted.
    const char* unreadable[] = {"", "XX TITLE\n", " 4TITLE\n", " 0\n"};
    for (const char* text : unreadable) {
        Attach(text);
        EXPECT_THROW(ReadJobHeader(data), JobReadError) << text;
    }
}

TEST_F(ReaderTest, RecordsInAnyOrderReadAlike) {
    const std::string r1 = Record(1, {3, 2, 3.5, 0, 0});
    const std::string r2 = Record(2, {10, 30, 1, 0, 0});
    const std::string r3 = Record(3, {7.9, 5, 10, 0.8});
    const std::string r4 = Record(4, {1.75, 0.35, 0.7, 6.65});
    const std::string r5 = Record(5, {0.5, 0.1});
    EXPECT_EQ(ReadDescription(r2 + "\n" + r3 + "\n" + r1 + "\n" + r5 + "\n" + r4 + "\n 0\n"), "");
    // The copy must be taken before the second read, which overwrites data.
    const EngineData shuffled = data;
    EXPECT_EQ(ReadDescription(r1 + "\n" + r2 + "\n" + r3 + "\n" + r4 + "\n" + r5 + "\n 0\n"), "");

    for (const EngineData* d : {&shuffled, static_cast<const EngineData*>(&data)}) {
        EXPECT_EQ(d->LightDistributionNumber, 7);  // integer part of 7.9
        EXPECT_FLOAT_EQ(d->LaneWidth, 3.5f);
        EXPECT_FLOAT_EQ(d->Spacing, 30.0f);
        EXPECT_NEAR(d->SinUpcast, std::sin(5 * 3.141593 / 180), 1e-7);
        EXPECT_EQ(d->GlareRequested, 1);
        EXPECT_FLOAT_EQ(d->FlashedArea, 0.1f);
        EXPECT_EQ(d->ObserverCount, 1);
        EXPECT_EQ(d->Observers[0].LineCount, 10);
        EXPECT_EQ(d->RowCount, 1);
    }
    // A later record of the same code overwrites the earlier values.
    ReadDescription(r1 + "\n" + r2 + "\n" + r3 + "\n" + Record(2, {12, 40, 1, 0, 0}) + "\n 0\n");
    EXPECT_FLOAT_EQ(data.MountingHeight, 12.0f);
    EXPECT_FLOAT_EQ(data.Spacing, 40.0f);
    // The last description has no code 5 record, so the request set by the read before it must
    // have been reset.
    EXPECT_EQ(data.GlareRequested, 0);
}

TEST_F(ReaderTest, ObserverRecordLineCounts) {
    struct Case {
        double offset, first, step, last;
        int lines;
    };
    // The count is the number of whole steps from first to last, plus one: (6.5 - 0.5) / 1.0 + 1 =
    // 7. A step of zero or less gives a single line. With step 0.1 the count is 60 + 1 = 61, which
    // is stored as it is even though it is reported.
    const Case cases[] = {
        {3.5, 0.5, 1.0, 6.5, 7},
        {3.5, 0.5, 1.0, 6.49, 6},  // the 0.001 margin absorbs only rounding
        {3.5, 0.5, 0.0, 99.0, 1},  // no step: one line, whatever the last position
        {3.5, 3.5, -1.0, 0.0, 1},
        {3.5, 0.35, 0.7, 6.65, 10},
        {3.5, 0.5, 0.1, 6.5, 61},  // more than 60: error 4
    };
    const std::string base = Record(1, {3, 2, 3.5, 0, 0}) + "\n" + Record(2, {10, 30, 1, 0, 0}) + "\n" +
                             Record(3, {1, 0, 10, 0.8}) + "\n";
    for (const auto& c : cases) {
        const std::string errors = ReadDescription(base + Record(4, {c.offset, c.first, c.step, c.last}) + "\n 0\n");
        EXPECT_EQ(data.Observers[0].LineCount, c.lines) << c.last;
        EXPECT_EQ(errors, c.lines > 60 ? " ERROR NO  4\n ERROR NO  8\n" : "") << c.last;
    }
}

TEST_F(ReaderTest, DescriptionErrors) {
    const std::string r1 = Record(1, {3, 2, 3.5, 0, 0}) + "\n";
    const std::string r2 = Record(2, {10, 30, 1, 0, 0}) + "\n";
    const std::string r3 = Record(3, {1, 0, 10, 0.8}) + "\n";
    const std::string r4 = Record(4, {1.75, 1.75, 0, 1.75}) + "\n";
    struct Case {
        const char* name;
        std::string records;
        const char* errors;
    };
    // Errors 5, 12 and 13 are followed by a closing error 8, while surplus observers bring error
    // 11 without it. Five entries fit, so of seven records the sixth and the seventh each report
    // one.
    const Case cases[] = {
        {"code 3 missing", r1 + r2 + " 0\n", " ERROR NO 12\n ERROR NO  8\n"},
        {"code 1 missing", r2 + r3 + " 0\n", " ERROR NO 12\n ERROR NO  8\n"},
        {"seven observers", r1 + r2 + r3 + r4 + r4 + r4 + r4 + r4 + r4 + r4 + " 0\n",
         " ERROR NO 11\n ERROR NO 11\n"},
        {"spacing above 200 m", r1 + Record(2, {10, 201, 1, 0, 0}) + "\n" + r3 + " 0\n",
         " ERROR NO  5\n ERROR NO  8\n"},
        {"code 6", r1 + r2 + r3 + " 6\n 0\n", " ERROR NO 13\n ERROR NO  8\n"},
        {"code -1", r1 + "-1\n" + r2 + r3 + " 0\n", " ERROR NO 13\n ERROR NO  8\n"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ReadDescription(c.records), c.errors) << c.name;
        EXPECT_EQ(job.peek(), std::char_traits<char>::eof()) << c.name << ": the code 0 record ends it";
    }
    ReadDescription(r1 + r2 + r3 + r4 + r4 + r4 + r4 + r4 + r4 + r4 + " 0\n");
    EXPECT_EQ(data.ObserverCount, 5);
}

TEST_F(ReaderTest, AfterError13TheRestOfTheDescriptionIsNotTaken) {
    // Code 9 raises the only error 13. The code 7 record further on adds no second one, because
    // from there records are only passed over up to code 0.
    const std::string text = Record(1, {3, 2, 3.5, 0, 0}) + "\n" + Record(9, {1}) + "\n" +
                             Record(2, {10, 30, 1, 0, 0}) + "\n" + Record(4, {1, 1, 0, 1}) + "\n" +
                             Record(7) + "\n 0\nNEXT BLOCK\n";
    EXPECT_EQ(ReadDescription(text), " ERROR NO 13\n ERROR NO  8\n");
    EXPECT_FLOAT_EQ(data.MountingHeight, 0.0f);  // the code 2 record after it was passed over
    EXPECT_EQ(data.ObserverCount, 0);
    std::string next;
    std::getline(job, next);
    EXPECT_EQ(next, "NEXT BLOCK");

    // A description that never reaches its end record is a premature end.
    EXPECT_THROW(ReadDescription(Record(8) + "\n" + Record(1) + "\n"), JobReadError);
}

TEST_F(ReaderTest, ReflectionTableBlock) {
    // Gives each cell of a 29-step table its own value: t stays below 30, so no two pairs (b, t)
    // share a number and swapped indices show. The values run from 1000 to 1598 and fit the
    // four-column fields.
    const auto cell = [](int b, int t) { return 1000 + 30 * b + t; };
    data.ReflectionTableNumber = 3.0f;

    Attach(ReflectionBlock(3.0, "TEST SURFACE", 29, cell) + "REST\n");
    report.str("");
    ReadReflectionTable(data);
    EXPECT_EQ(report.str(), "");
    EXPECT_EQ(data.ReflectionGrid[0][0], 1000);
    // The block lists its values by beta group, but the grid is indexed tan gamma first, beta
    // second.
    EXPECT_EQ(data.ReflectionGrid[28][19], 1000 + 30 * 19 + 28);
    EXPECT_EQ(data.ReflectionGrid[17][5], 1000 + 30 * 5 + 17);  // second value record of a group
    EXPECT_EQ(std::string(data.ReflectionTableName.data(), 20), "TEST SURFACE        ");
    std::string rest;
    std::getline(job, rest);
    EXPECT_EQ(rest, "REST");

    // Shorter groups leave zeros; N = 0 still takes one value record.
    Attach(ReflectionBlock(3.0, "SHORT", 0, cell) + "REST\n");
    ReadReflectionTable(data);
    // The first read left 1000 here, so a zero shows that old cells do not survive a new table.
    EXPECT_EQ(data.ReflectionGrid[0][0], 0);
    std::getline(job, rest);
    EXPECT_EQ(rest, "REST");
    Attach(ReflectionBlock(3.0, "SHORT", 5, cell) + "REST\n");
    ReadReflectionTable(data);
    EXPECT_EQ(data.ReflectionGrid[4][2], 1000 + 60 + 4);
    EXPECT_EQ(data.ReflectionGrid[5][2], 0);

    // A count above 29: its records are all passed, the values past step 29 dropped.
    Attach(ReflectionBlock(3.0, "LONG", 40, cell) + "REST\n");
    // Each group of 40 values takes three records, of 17, 17 and 6. The count in the file decides
    // where the next group begins, even though only steps 0 to 28 are stored.
    ReadReflectionTable(data);
    EXPECT_EQ(data.ReflectionGrid[28][7], 1000 + 210 + 28);
    std::getline(job, rest);
    EXPECT_EQ(rest, "REST");
}

TEST_F(ReaderTest, ReflectionTableNumberMustMatchExactly) {
    struct Case {
        double number;
        bool accepted;
    };
    // 3.001 is the nearest number above 3 that the F7.3 field can hold. The accepted case has to
    // come first: it fills the grid with 77, and the zeros expected afterwards then show that a
    // refused table clears the grid too.
    const Case cases[] = {{3.0, true}, {3.001, false}, {4.0, false}};
    for (const auto& c : cases) {
        data.ReflectionTableNumber = 3.0f;
        Attach(ReflectionBlock(c.number, "TABLE", 29, [](int, int) { return 77; }) + "REST\n");
        report.str("");
        ReadReflectionTable(data);
        EXPECT_EQ(report.str(), c.accepted ? "" : " ERROR NO  9\n") << c.number;
        EXPECT_EQ(data.ReflectionGrid[3][3], c.accepted ? 77 : 0) << c.number;
        // A refused table is passed over, so the intensity block after it is found.
        std::string rest;
        std::getline(job, rest);
        EXPECT_EQ(rest, "REST") << c.number;
    }
    // The digits 3 without a point in the F 7.3 field read as 0.003.
    data.ReflectionTableNumber = 3.0f;
    std::string block = ReflectionBlock(3.0, "TABLE", 1, [](int, int) { return 77; });
    block.replace(0, block.find('\n'), "      3");
    Attach(block);
    report.str("");
    ReadReflectionTable(data);
    EXPECT_EQ(report.str().substr(0, 12), " ERROR NO  9");
}

TEST_F(ReaderTest, SymmetricIntensityBlockIsMirrored) {
    data.LightDistributionNumber = 12;
    data.LampFlux = 10.0f;
    data.FlashedArea = 0.1f;
    Attach(IntensityBlock(12, 1, "HALF TABLE", [](int g, int p) { return 100 * g + p + 1; }));
    ReadIntensityBlock(data);
    EXPECT_EQ(report.str(), "");
    EXPECT_EQ(data.IntensitySymmetry, 1);
    for (int g : {0, 17, 35}) {
        EXPECT_EQ(data.IntensityGrid[g][0], 100 * g + 1);
        EXPECT_EQ(data.IntensityGrid[g][26], 100 * g + 27);  // 180 degrees unchanged
        // Plane k, counted from 1, is copied to plane 54 - k: plane 2 to 52 (index 51), plane 26
        // to 28 (index 27). Planes 1 and 27 have no partner, so 27 planes in the file become 27 +
        // 25 = 52.
        for (int k = 2; k <= 26; ++k) EXPECT_EQ(data.IntensityGrid[g][54 - k - 1], 100 * g + k) << k;
    }
    EXPECT_EQ(std::string(data.IntensityName.data(), 20), "HALF TABLE          ");
}

TEST_F(ReaderTest, FullIntensityBlockAndHeaderErrors) {
    data.LightDistributionNumber = 5;
    // The remainder keeps the values within four columns: the largest is 2 * 1000 + 51 = 2051. The
    // 36 * 52 = 1872 values take 111 records, the last holding only 2.
    Attach(IntensityBlock(5, 0, "FULL", [](int g, int p) { return 1000 * (g % 3) + p; }));
    ReadIntensityBlock(data);
    EXPECT_EQ(data.IntensityGrid[35][51], 2051);
    EXPECT_EQ(data.IntensityGrid[1][30], 1030);
    EXPECT_EQ(job.peek(), std::char_traits<char>::eof());

    struct Case {
        int number, symmetry, third;
    };
    // The block is refused for a number other than the one asked for, a symmetry other than 0 or
    // 1, or a third field that is not zero.
    const Case bad[] = {{6, 0, 0}, {5, 2, 0}, {5, -1, 0}, {5, 0, 1}};
    for (const auto& c : bad) {
        // A new EngineData for each case keeps the grid filled above out of the check; a block
        // that was stored would leave 9 in the first cell.
        EngineData fresh;
        InitEngineConstants(fresh);
        fresh.LightDistributionNumber = 5;
        std::ostringstream out;
        fresh.Report = &out;
        std::istringstream in(IntensityBlock(c.number, c.symmetry, "BAD", [](int, int) { return 9; }, c.third));
        fresh.JobFile = &in;
        ReadIntensityBlock(fresh);
        EXPECT_EQ(out.str(), " ERROR NO 10\n");
        EXPECT_EQ(fresh.IntensityGrid[0][0], 0);
    }

    // The values end early: the job cannot be read.
    std::string cut = IntensityBlock(5, 1, "CUT", [](int, int) { return 1; });
    // Half the text is kept and then cut back to the last line end. The remaining records are
    // whole, so the exception comes from missing values and not from a number cut in two.
    cut.resize(cut.size() / 2);
    Attach(cut.substr(0, cut.rfind('\n') + 1));
    EXPECT_THROW(ReadIntensityBlock(data), JobReadError);
}

}  // namespace
}  // namespace engine
