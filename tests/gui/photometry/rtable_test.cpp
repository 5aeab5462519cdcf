// The R-table file: text form, record layout, the engine job block, the shipped tables,
// the presence check and import.
#include "photometry_test_support.h"
#include "rtable_block.h"
#include "rtable_import.h"
#include "rtable_records.h"

#include "../file_size_limit.h"

#include "engine.h"

#include <QProcess>
#include <QTextStream>

#include <fstream>
#include <sstream>

namespace lumivia {
namespace {

using test::ReadBytes;
using test::TempApp;
using test::WriteLines;

const QString kShippedFile = QStringLiteral(RTABLE_FILE);
const QString kSourcesDir = QStringLiteral(RTABLE_SOURCES_DIR);

rtables::RTableValues SourceTable(const QString& name)
{
    std::ifstream in((kSourcesDir + u'/' + name).toStdString());
    const rtables::ParsedTable parsed = rtables::ParseRTableText(in);
    // EXPECT, since the ASSERT macros return without a value and cannot be used in a function that
    // returns one. After a failed parse the caller still gets the values as they stand.
    EXPECT_TRUE(parsed.Ok) << parsed.Error;
    return parsed.Values;
}

// The values of a block as the engine reads it: per beta a count line and 29 values in
// 4-column fields over two lines.
std::vector<std::vector<int>> BlockValues(const QStringList& block)
{
    std::vector<std::vector<int>> columns;
    for (int c = 0; c < 20; ++c) {
        EXPECT_EQ(block[1 + 3 * c], QStringLiteral("29"));
        const QString values = block[2 + 3 * c] + block[3 + 3 * c];
        std::vector<int> column;
        // Split by width, not at blanks, because a four-digit value fills its field and touches
        // the one before it. The two lines give 68 + 48 = 116 characters, which is 29 fields.
        for (int i = 0; i + 4 <= values.size(); i += 4)
            column.push_back(values.mid(i, 4).trimmed().toInt());
        columns.push_back(column);
    }
    return columns;
}

TEST(RTableTextTest, BadInputIsRefusedNamingTheLine)
{
    // Value n of the row is n itself, so a wrong count or position shows directly in the expected
    // messages.
    const std::string row = "1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,20,21,22,23,24,25,26,27,28,29\n";
    std::string good;
    for (int i = 0; i < 20; ++i)
        good += row;

    struct Case {
        const char* name;
        std::string text;
        const char* error;  // empty: accepted
    };
    // Builds the 20 rows with one exchanged. The line number is 1-based, like the one in the
    // parser's messages.
    auto replaceRow = [&](int line, const std::string& text) {
        std::string t;
        for (int i = 1; i <= 20; ++i)
            t += i == line ? text + "\n" : row;
        return t;
    };
    // The limits are tried from both sides: 9999 is the widest value that fits a 4-column field,
    // 10000 is one too many though it would fit a 16-bit record value, and 40000 fits neither.
    const std::vector<Case> cases{
        {"the source layout", good, ""},
        {"CR LF, blanks and blank lines", "\r\n" + replaceRow(3, "1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18 19 20 21 22 23 24 25 26 27 28 29\r"), ""},
        {"28 values", replaceRow(4, "1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,20,21,22,23,24,25,26,27,28"),
         "Line 4: 28 values, 29 expected."},
        {"an empty value", replaceRow(2, "1,,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,20,21,22,23,24,25,26,27,28,29"),
         "Line 2: value 2 '' is not a whole number."},
        {"negative", replaceRow(5, "1,2,-3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,20,21,22,23,24,25,26,27,28,29"),
         "Line 5: value 3 -3 is negative."},
        {"not a number", replaceRow(6, "1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,20,21,22,23,24,25,26,27,2.5,29"),
         "Line 6: value 28 '2.5' is not a whole number."},
        {"out of range", replaceRow(20, "1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,20,21,22,23,24,25,26,27,28,40000"),
         "Line 20: value 29 40000 is out of range (0 to 9999)."},
        {"too wide for the job block", replaceRow(7, "1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,20,21,22,23,24,25,26,27,28,10000"),
         "Line 7: value 29 10000 is out of range (0 to 9999)."},
        {"widest value the job block holds", replaceRow(7, "1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,20,21,22,23,24,25,26,27,28,9999"), ""},
        {"19 rows", good.substr(0, good.size() - row.size()), "Line 20: the table ends after 19 rows"},
        {"21 rows", good + row, "Line 21: more than 20 rows"},
    };
    for (const Case& c : cases) {
        std::istringstream in(c.text);
        const rtables::ParsedTable parsed = rtables::ParseRTableText(in);
        EXPECT_EQ(parsed.Ok, std::string(c.error).empty()) << c.name;
        // Compares the beginning only, so a message may go on after the expected text. An empty
        // expectation matches any message, which is why acceptance is checked on its own above.
        EXPECT_EQ(parsed.Error.rfind(c.error, 0), 0u) << c.name << ": " << parsed.Error;
        if (parsed.Ok) {
            // No accepted case changes row 20, so its last value must still be 29, which shows
            // that rows and columns were not shifted.
            EXPECT_EQ(parsed.Values[19][28], 29) << c.name;
        }
    }
}

TEST(RTableBlockTest, BlockLayoutFromAConstructedFile)
{
    TempApp app;
    rtables::RTableValues values{};
    // Each cell gets its own number, so a value read back names its place: 1928 can only be beta
    // 19, tan 28.
    for (int b = 0; b < 20; ++b)
        for (int t = 0; t < 29; ++t)
            values[b][t] = static_cast<std::int16_t>(b * 100 + t);
    // Two values of different width for the padding check: 5 must be written as 005, while 362
    // already has its three digits.
    values[0][0] = 5;
    values[0][1] = 362;
    rtables::RecordFile file;
    // A table takes two records per beta, 40 in all. With the index record in front the file has
    // 41 records, and the table starts at record 2, counted from 1.
    ASSERT_TRUE(file.PlaceTable(3, values));
    ASSERT_EQ(file.Records[0][3], 2);  // index entry 4: table 3 from record 2
    ASSERT_EQ(file.Records.size(), 41u);
    const std::string bytes = rtables::RecordsToBytes(file);
    // A record is 54 bytes, that is 27 values of 16 bits, so the 29 values of one beta do not fit
    // in a single record.
    ASSERT_EQ(bytes.size(), 41u * 54u);
    {
        // The inner block closes the file at its end; until then the bytes may still be buffered
        // and the reader below could find a short file.
        QFile out(app.state.Shell.RTablePath);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(bytes.data(), static_cast<qint64>(bytes.size()));
    }

    QString text;
    QTextStream stream(&text);
    // Starts at a value that means neither success nor failure, so the 0 expected below proves
    // that the call set it.
    std::int16_t error = -1;
    WriteRTableBlock(stream, 3.0f, app.state.Shell.RTablePath, error);
    // QTextStream buffers its output; without the flush the string could still be incomplete.
    stream.flush();
    EXPECT_EQ(error, 0);
    QStringList lines = text.split(QStringLiteral("\r\n"));
    // The block ends with CR LF, so splitting leaves one empty piece after the last line. It is
    // taken off before counting.
    ASSERT_EQ(lines.takeLast(), QString());
    ASSERT_EQ(lines.size(), 61);
    // The number takes 7 characters and 13 blanks follow, which puts the name at column 20.
    EXPECT_EQ(lines[0], QStringLiteral("  3.000") + QString(13, u' ') + QStringLiteral("CIE STANDARD R3"));
    EXPECT_TRUE(lines[2].startsWith(QStringLiteral(" 005 362 002")));
    for (int c = 0; c < 20; ++c) {
        EXPECT_EQ(lines[2 + 3 * c].size(), 17 * 4);
        EXPECT_EQ(lines[3 + 3 * c].size(), 12 * 4);
    }
    const auto columns = BlockValues(lines);
    EXPECT_EQ(columns[19][28], 1928);
    EXPECT_EQ(columns[7][26], 726);
    EXPECT_EQ(columns[7][27], 727);

    // A table with index entry 0 writes nothing; a bad number or a missing file is error 1.
    EXPECT_EQ(RTableBlockLines(4.0f, app.state.Shell.RTablePath), QStringList());
    // Numbers run from 0 to 25. Cut to a whole number, 25.6 would pass as 25, so its refusal shows
    // that the value itself is checked.
    for (float bad : {-1.0f, 25.6f}) {
        WriteRTableBlock(stream, bad, app.state.Shell.RTablePath, error);
        EXPECT_EQ(error, 1) << bad;
    }
    WriteRTableBlock(stream, 3.0f, app.Path(QStringLiteral("none.dat")), error);
    EXPECT_EQ(error, 1);
}

TEST(RTableBlockTest, NamesByNumber)
{
    EXPECT_EQ(RTableName(0), QStringLiteral("CIE STANDARD R0"));
    EXPECT_EQ(RTableName(5), QStringLiteral("NZR2 (DRY)"));
    EXPECT_EQ(RTableName(6), QStringLiteral("CIE STANDARD N1"));
    EXPECT_EQ(RTableName(9), QStringLiteral("CIE STANDARD N4"));
    EXPECT_EQ(RTableName(10), QStringLiteral("NZN4 (DRY)"));
    EXPECT_EQ(RTableName(15), QStringLiteral("CIE STANDARD W5"));
    EXPECT_EQ(RTableName(16), QStringLiteral("BEECROFT RD,SYDNEY"));
    EXPECT_EQ(RoadSurfaceList().size(), 15);
    // An entry's position in the list is its table number: NZ N4 is at 10 like NZN4 (DRY) above,
    // and the last of the 15 entries, CIE W4, is number 14. W5 and the Sydney surface have names
    // but are not offered in the list.
    EXPECT_EQ(RoadSurfaceList().indexOf(QStringLiteral(" NZ N4")), 10);
    EXPECT_EQ(RoadSurfaceList().last(), QStringLiteral(" CIE W4"));
}

TEST(ShippedRTablesTest, Table3MatchesTheEngineBuiltInR3ValueForValue)
{
    const std::optional<QStringList> block = RTableBlockLines(3.0f, kShippedFile);
    ASSERT_TRUE(block.has_value());
    ASSERT_EQ(block->size(), 61);
    EXPECT_EQ(block->first().mid(20).trimmed(), QStringLiteral("CIE STANDARD R3"));

    engine::EngineData data;
    engine::InitEngineConstants(data);
    engine::LoadBuiltInTables(data);
    const auto columns = BlockValues(*block);
    int compared = 0;
    for (int b = 0; b < 20; ++b) {
        for (int t = 0; t < 29; ++t) {
            // The indices are swapped: the block goes by beta and then tan, the engine's grid by
            // tan and then beta.
            EXPECT_EQ(columns[b][t], data.ReflectionGrid[t][b]) << "beta " << b << " tan " << t;
            ++compared;
        }
    }
    EXPECT_EQ(compared, 580);

    // And the engine itself reads the block back into the same grid, without error 9.
    engine::EngineData job;
    engine::InitEngineConstants(job);
    // join puts CR LF only between the lines, so the last line gets its own.
    std::istringstream jobFile(block->join(QStringLiteral("\r\n")).toStdString() + "\r\n");
    std::ostringstream report;
    // The engine data holds plain pointers to the two streams, so both have to live until
    // ReadReflectionTable returns.
    job.JobFile = &jobFile;
    job.Report = &report;
    job.ReflectionTableNumber = 3.0f;
    engine::ReadReflectionTable(job);
    EXPECT_EQ(report.str(), "");
    EXPECT_EQ(job.ReflectionGrid, data.ReflectionGrid);
    // The name is compared over its first 15 characters, the exact length of the expected text;
    // what follows in the array is left out.
    EXPECT_EQ(std::string(job.ReflectionTableName.data(), 15), "CIE STANDARD R3");
}

TEST(ShippedRTablesTest, HoldsTheFourPublishedTablesAndNothingElse)
{
    rtables::RecordFile file;
    std::string error;
    ASSERT_TRUE(rtables::LoadRecordFile(kShippedFile.toStdString(), file, error)) << error;
    // One index record and four tables of 40 records: 1 + 4 * 40 = 161.
    EXPECT_EQ(file.Records.size(), 161u);
    for (int number = 0; number <= 25; ++number) {
        const bool shipped = number >= 1 && number <= 4;
        EXPECT_EQ(CheckRTablePresent(kShippedFile, number) == RTablePresence::Present, shipped) << number;
        if (!shipped)
            continue;
        rtables::RTableValues values{};
        ASSERT_TRUE(file.ReadTable(number, values));
        // The stored values must equal the source text files, so a changed source without a
        // rebuilt record file fails here.
        EXPECT_EQ(values, SourceTable(QStringLiteral("R%1.csv").arg(number))) << number;
    }
}

TEST(RTablePresenceTest, SurfaceWithoutDataIsRefusedWithHowToAddIt)
{
    EXPECT_EQ(CheckRTablePresent(kShippedFile, 5), RTablePresence::Absent);
    EXPECT_EQ(CheckRTablePresent(kShippedFile, 26), RTablePresence::NumberOutOfRange);
    EXPECT_EQ(CheckRTablePresent(QStringLiteral("/nonexistent/RTables2005.DAT"), 3), RTablePresence::FileMissing);
    const QString message = MissingRTableMessage(5);
    EXPECT_TRUE(message.contains(QStringLiteral("road surface NZ R2 (table 5)")));
    EXPECT_TRUE(message.contains(QStringLiteral("RTables2005.DAT")));
    EXPECT_TRUE(message.contains(QStringLiteral("Import...")));
    EXPECT_TRUE(message.contains(QStringLiteral("lumivia-tools import-rtable 5")));

    // What a job for that surface meets before the engine is started.
    FakeDesktop fake;
    // Table 5 must raise a message and table 3 must pass silently; the count of one below covers
    // both.
    EXPECT_EQ(RequireRTable(fake, kShippedFile, 5), RTablePresence::Absent);
    EXPECT_EQ(RequireRTable(fake, kShippedFile, 3), RTablePresence::Present);
    ASSERT_EQ(fake.messages().size(), 1u);
    EXPECT_EQ(fake.messages()[0].text, message);
    EXPECT_EQ(fake.messages()[0].icon, MessageIcon::Critical);

    // A file whose index names a table that runs past its end does not count as holding it.
    TempApp app;
    rtables::RecordFile file;
    // The index says that table 3 starts at record 2, so it would need records up to 41, but the
    // file stops at 30. The index entry alone must not count as presence.
    file.Records[0][3] = 2;
    file.Records.resize(30);
    const std::string bytes = rtables::RecordsToBytes(file);
    QFile out(app.state.Shell.RTablePath);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(bytes.data(), static_cast<qint64>(bytes.size()));
    out.close();
    EXPECT_EQ(CheckRTablePresent(app.state.Shell.RTablePath, 3), RTablePresence::Absent);
}

// Each test gets its own temporary folder with a fresh copy of the shipped file, so imports can
// change it without touching the original or each other.
class RTableImportTest : public ::testing::Test {
protected:
    // The target path is set by TempApp's constructor, which has run by now. QFile::copy does not
    // overwrite, so the folder must not hold the file yet.
    void SetUp() override { ASSERT_TRUE(QFile::copy(kShippedFile, app.state.Shell.RTablePath)); }

    // R3's rows with every value raised by `offset`.
    QString WriteTableText(int offset, const QString& name = QStringLiteral("table.csv"))
    {
        const rtables::RTableValues r3 = SourceTable(QStringLiteral("R3.csv"));
        QStringList lines;
        for (const auto& row : r3) {
            QStringList items;
            for (std::int16_t v : row)
                items << QString::number(v + offset);
            lines << items.join(u',');
        }
        WriteLines(app.Path(name), lines, "\n");
        return app.Path(name);
    }

    TempApp app;
};

TEST_F(RTableImportTest, RoundTripAppendsAndUpdatesTheIndex)
{
    const QByteArray before = ReadBytes(app.state.Shell.RTablePath);
    // The offset of 1 makes the new table differ from R3 in every value, so reading table 3 by
    // mistake cannot pass as table 5.
    const RTableImportResult result = ImportRTable(app.state.Shell.RTablePath, 5, WriteTableText(1), false);
    ASSERT_TRUE(result.Ok) << result.Error.toStdString();
    EXPECT_FALSE(result.Replaced);

    const QByteArray after = ReadBytes(app.state.Shell.RTablePath);
    // A new table is appended as 40 records of 54 bytes: 8694 bytes become 10854.
    ASSERT_EQ(after.size(), before.size() + 40 * 54);
    // Only the index record, the first 54 bytes, may change; the rest of the old file must be
    // found again at the same place.
    EXPECT_EQ(after.mid(54, before.size() - 54), before.mid(54));  // the other tables untouched
    EXPECT_EQ(CheckRTablePresent(app.state.Shell.RTablePath, 5), RTablePresence::Present);

    const auto columns = BlockValues(*RTableBlockLines(5.0f, app.state.Shell.RTablePath));
    const rtables::RTableValues r3 = SourceTable(QStringLiteral("R3.csv"));
    for (int b = 0; b < 20; ++b)
        for (int t = 0; t < 29; ++t)
            ASSERT_EQ(columns[b][t], r3[b][t] + 1);
    EXPECT_EQ(RTableBlockLines(5.0f, app.state.Shell.RTablePath)->first(),
              QStringLiteral("  5.000") + QString(13, u' ') + QStringLiteral("NZR2 (DRY)"));
    // Table 3 still reads as before.
    EXPECT_EQ(RTableBlockLines(3.0f, app.state.Shell.RTablePath), RTableBlockLines(3.0f, kShippedFile));
}

TEST_F(RTableImportTest, PresentTableIsReplacedOnlyWhenAskedInPlace)
{
    const QString text = WriteTableText(2);
    const QByteArray before = ReadBytes(app.state.Shell.RTablePath);
    const RTableImportResult refused = ImportRTable(app.state.Shell.RTablePath, 3, text, false);
    EXPECT_FALSE(refused.Ok);
    EXPECT_TRUE(refused.Error.contains(QStringLiteral("already")));
    EXPECT_EQ(ReadBytes(app.state.Shell.RTablePath), before);

    const RTableImportResult replaced = ImportRTable(app.state.Shell.RTablePath, 3, text, true);
    ASSERT_TRUE(replaced.Ok);
    EXPECT_TRUE(replaced.Replaced);
    // Replacing reuses the records the table already has, so the size stays the same, unlike
    // adding.
    EXPECT_EQ(ReadBytes(app.state.Shell.RTablePath).size(), before.size());
    // R3 starts with 294, and the offset of 2 makes it 296.
    EXPECT_EQ(BlockValues(*RTableBlockLines(3.0f, app.state.Shell.RTablePath))[0][0], 296);
}

TEST_F(RTableImportTest, AnImportCutShortByTheDiskLeavesTheFileWholeAndFails)
{
    // A real short write: lumivia-tools may not write files past 4 KB, half the R-table file.
    const QByteArray before = ReadBytes(app.state.Shell.RTablePath);
    // The test only means something if the file is larger than the limit; a smaller one would be
    // written in full and the import would succeed.
    ASSERT_GT(before.size(), 4096);
    QProcess limited;
    // Must come before start, as the limit has to be in force when the tool begins to write.
    test::LimitFileSize(limited, 4096);
    limited.start(QStringLiteral(LUMIVIA_TOOLS_PATH),
                  {QStringLiteral("import-rtable"), QStringLiteral("--replace"), QStringLiteral("--file"),
                   app.state.Shell.RTablePath, QStringLiteral("3"), WriteTableText(2)});
    ASSERT_TRUE(limited.waitForFinished(30000));
    EXPECT_EQ(limited.exitCode(), 1) << limited.readAllStandardOutput().toStdString();
    EXPECT_TRUE(QString::fromLocal8Bit(limited.readAllStandardError()).contains(app.state.Shell.RTablePath));
    EXPECT_EQ(ReadBytes(app.state.Shell.RTablePath), before);
}

TEST_F(RTableImportTest, BadInputLeavesTheFileAsItWas)
{
    const QByteArray before = ReadBytes(app.state.Shell.RTablePath);
    WriteLines(app.Path(QStringLiteral("short.csv")), {QStringLiteral("1,2,3")});
    const RTableImportResult bad = ImportRTable(app.state.Shell.RTablePath, 6, app.Path(QStringLiteral("short.csv")), false);
    EXPECT_FALSE(bad.Ok);
    EXPECT_EQ(bad.Error, QStringLiteral("short.csv: Line 1: 3 values, 29 expected."));
    EXPECT_FALSE(ImportRTable(app.state.Shell.RTablePath, 26, WriteTableText(0), false).Ok);
    EXPECT_FALSE(ImportRTable(app.Path(QStringLiteral("none.DAT")), 6, WriteTableText(0), false).Ok);
    EXPECT_EQ(ReadBytes(app.state.Shell.RTablePath), before);
    // The three files are the R-table copy, short.csv and table.csv, which is written twice under
    // one name. Hidden files are counted as well, and a none.DAT created by the failed import
    // would also show up here.
    EXPECT_EQ(QDir(app.state.Shell.AppPath).entryList(QDir::Files | QDir::Hidden).size(), 3);  // no temporary left
}

TEST_F(RTableImportTest, CommandLineProgram)
{
    const QString good = WriteTableText(0, QStringLiteral("nz-r2.csv"));
    WriteLines(app.Path(QStringLiteral("bad.csv")), {QStringLiteral("1,2,x")});
    struct Case {
        QStringList args;
        int exitCode;
        const char* stdoutHas;
        const char* stderrHas;
    };
    const QString file = app.state.Shell.RTablePath;
    // The cases share one file and depend on their order. The first two must leave table 5 absent,
    // or the third could not add it; the fourth then finds it present, the fifth replaces it and
    // the sixth lists it. In bad.csv the number of values is checked before the values, so the x
    // is not what gets reported.
    const std::vector<Case> cases{
        {{"import-rtable", "--file", file, "5", app.Path(QStringLiteral("bad.csv"))}, 1, "", "bad.csv: Line 1: 3 values, 29 expected."},
        {{"import-rtable", "--file", file, "30", good}, 1, "", "from 0 to 25"},
        {{"import-rtable", "--file", file, "5", good}, 0, "Added road surface NZ R2 (table 5, \"NZR2 (DRY)\")", ""},
        {{"import-rtable", "--file", file, "5", good}, 1, "", "already in"},
        {{"import-rtable", "--replace", "--file", file, "5", good}, 0, "Replaced", ""},
        {{"list-rtables", "--file", file}, 0, "  5  present NZR2 (DRY)  (offered as NZ R2)", ""},
        {{"frobnicate"}, 2, "", "usage:"},
    };
    for (const Case& c : cases) {
        QProcess process;
        process.start(QStringLiteral(LUMIVIA_TOOLS_PATH), c.args);
        ASSERT_TRUE(process.waitForFinished(30000));
        const QString out = QString::fromLocal8Bit(process.readAllStandardOutput());
        const QString err = QString::fromLocal8Bit(process.readAllStandardError());
        EXPECT_EQ(process.exitCode(), c.exitCode) << c.args.join(u' ').toStdString() << "\n" << err.toStdString();
        EXPECT_TRUE(out.contains(QString::fromUtf8(c.stdoutHas))) << out.toStdString();
        EXPECT_TRUE(err.contains(QString::fromUtf8(c.stderrHas))) << err.toStdString();
    }
    EXPECT_EQ(CheckRTablePresent(file, 5), RTablePresence::Present);
}

} // namespace
} // namespace lumivia
