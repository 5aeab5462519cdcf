// EN 13201 road files end to end: lumivia-calc --road with the sample I-table Lum3.cie (and the
// Hella IES file it is made from, converted in memory) and the shipped R3 surface, its CSV,
// JSON, report and refusals, and the largest compliant spacing against a scan of the grid.
#include "road_run.h"

#include "design_test_support.h"
#include "rtable_records.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace lumivia {
namespace {

namespace en = engine::en13201;

const char* const kRoad = R"(# The example road: M3 on two lanes, one row on the right
standard = EN 13201
class = M3
lanes = 2
lane_width = 3.5
verge = 3.5
surface = R3
arrangement = single-right
spacing = 25-50/5
height = 10
overhang = 1
tilt = 5
itable = Lum3.cie
flux = 2.07
maintenance_factor = 0.8
)";

// GoogleTest builds a new fixture for each test, so both folders start empty and the tests can
// reuse file names such as example.road without meeting each other's files.
struct RoadRuns : ::testing::Test {
    QTemporaryDir folder;  // the application folder: RTables2005.DAT
    QTemporaryDir roads;   // road files and their I-tables

    // The road files name their I-tables without a folder, so the tables are copied in beside
    // them. A failed ASSERT here also keeps the test body from running on a half-filled folder.
    void SetUp() override
    {
        ASSERT_TRUE(QFile::copy(QStringLiteral(RTABLE_FILE), folder.filePath(QStringLiteral("RTables2005.DAT"))));
        ASSERT_TRUE(QFile::copy(QStringLiteral(SAMPLE_LUMINAIRE_FILE), Path(QStringLiteral("Lum3.cie"))));
        // The IES file, and the I-table the import makes of it by its stated 1000 lm.
        const QString ies = Path(QStringLiteral("Hella.ies"));
        ASSERT_TRUE(QFile::copy(QStringLiteral(SHIPPED_LUMINAIRES_DIR "/HellaEcoLight_2070lm_LDT.ies"), ies));
        QProcess tool;
        tool.start(QStringLiteral(LUMIVIA_TOOLS_PATH), {QStringLiteral("import-photometry"), QStringLiteral("--lumens"),
                                                       QStringLiteral("1000"), QStringLiteral("--out"),
                                                       Path(QStringLiteral("Hella1000.cie")), ies});
        // The exit code means something only once the process has ended, so the wait comes first;
        // its limit keeps a stuck tool from blocking the test run.
        ASSERT_TRUE(tool.waitForFinished(60000));
        ASSERT_EQ(tool.exitCode(), 0) << tool.readAllStandardError().toStdString();
    }
    QString Path(const QString& name) const { return roads.filePath(name); }
    // A road file of the example with `change` ("key = value") in place of its key's line.
    QString Road(const QString& name, const QStringList& changes = {}) const
    {
        // Lines are replaced in place and the count stays the same, so line numbers quoted in
        // messages still match kRoad. A change whose key has no line in kRoad is dropped without a
        // word.
        QStringList lines = QString::fromUtf8(kRoad).split(u'\n');
        for (const QString& change : changes) {
            const QString key = change.section(u'=', 0, 0).trimmed();
            // The key must be followed by " =" to match: "lanes = 3" replaces the lanes line and
            // leaves lane_width alone.
            for (QString& line : lines)
                if (line.startsWith(key + QStringLiteral(" =")))
                    line = change;
        }
        // WriteOnly truncates, so asking for the same name again replaces the earlier file. The
        // destructor closes and flushes it on return, before any program is started on the path.
        // The check is an EXPECT because an ASSERT cannot be used in a function that returns a
        // value.
        QFile file(Path(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(lines.join(u'\n').toUtf8());
        return file.fileName();
    }
    test::CalcRun Calc(const QStringList& args) const { return test::RunCalc(folder.path(), args); }
    // Reads the same road file and R-table as the program run by Calc(), so that the tests can
    // calculate their expected figures in this process and compare them with the printed ones.
    RoadInputs Inputs(const QString& road) const
    {
        const RoadInputsRead read = LoadRoadInputs(road, folder.filePath(QStringLiteral("RTables2005.DAT")));
        EXPECT_TRUE(read.Ok) << read.Error.toStdString();
        return read.Inputs;
    }
};

TEST_F(RoadRuns, CsvHasOneRowPerSpacingWithTheFieldsOfItsClass)
{
    const QString road = Road(QStringLiteral("example.road"));
    const test::CalcRun run = Calc({QStringLiteral("--road"), road, QStringLiteral("--csv")});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    const QStringList lines = run.out.trimmed().split(u'\n');
    // The header and one row for each of the six spacings from 25 to 50 m.
    ASSERT_EQ(lines.size(), 7);
    EXPECT_EQ(lines[0], QStringLiteral("class,spacing_m,Lav,Uo,Ul,fTI,REI,Eav,Emin,comply"));
    // Captures 1 to 6 are spacing, Lav, Uo, Ul, fTI and REI, and capture 7 is the verdict. The
    // three commas before the verdict leave Eav and Emin empty, as an M class has no illuminance
    // figures.
    const QRegularExpression row(
        QStringLiteral("^M3,(\\d+\\.\\d{3}),(\\d+\\.\\d{3}),(\\d+\\.\\d{3}),(\\d+\\.\\d{3}),(\\d+\\.\\d{3}),(\\d+\\.\\d{3}),,,(YES|NO)$"));
    // The same figures as the calculation in this process, spacing by spacing.
    const RoadInputs inputs = Inputs(road);
    const std::vector<en::SpacingFigures> figures =
        CalculateRoadSpacings(inputs, en::RangeSpacings(inputs.Road.Spacing), 1);
    for (int i = 1; i < lines.size(); ++i) {
        const QRegularExpressionMatch m = row.match(lines[i]);
        ASSERT_TRUE(m.hasMatch()) << lines[i].toStdString();
        const en::SpacingFigures& f = figures[static_cast<std::size_t>(i - 1)];
        // Row 1 gives 20 + 5 = 25 m and row 6 gives 20 + 30 = 50 m. Whole numbers are exact in a
        // double, so they can be compared for equality.
        EXPECT_EQ(m.captured(1).toDouble(), 20.0 + 5 * i);
        // The CSV has three decimals, so rounding alone may move a figure by up to half of the
        // last one, 0.0005.
        EXPECT_NEAR(m.captured(2).toDouble(), *f.Lav, 5e-4);
        EXPECT_NEAR(m.captured(5).toDouble(), *f.Fti, 5e-4);
        EXPECT_NEAR(m.captured(6).toDouble(), *f.Rei, 5e-4);
        EXPECT_EQ(m.captured(7), f.Complies ? QStringLiteral("YES") : QStringLiteral("NO"));
    }

    // An IES file is converted in memory as the import converts it: by the lamp lumens it
    // states with --lumens-policy stated (it gives more flux than it states, so it needs one).
    const test::CalcRun ies = Calc({QStringLiteral("--road"), Road(QStringLiteral("ies.road"), {QStringLiteral("itable = Hella.ies")}),
                                    QStringLiteral("--csv"), QStringLiteral("--lumens-policy"), QStringLiteral("stated")});
    ASSERT_EQ(ies.exitCode, 0) << ies.err.toStdString();
    const test::CalcRun imported = Calc({QStringLiteral("--road"),
                                         Road(QStringLiteral("imported.road"), {QStringLiteral("itable = Hella1000.cie")}),
                                         QStringLiteral("--csv")});
    EXPECT_EQ(ies.out, imported.out);
    // Shows that the itable line really changes the figures; otherwise the equality above could
    // hold with the luminaire ignored.
    EXPECT_NE(ies.out, run.out);
    // The same ies.road as above, now without the policy: the run must refuse and name the
    // luminaire file.
    const test::CalcRun unchosen = Calc({QStringLiteral("--road"), Path(QStringLiteral("ies.road"))});
    EXPECT_EQ(unchosen.exitCode, 1);
    EXPECT_TRUE(unchosen.err.contains(QStringLiteral("Hella.ies"))) << unchosen.err.toStdString();

    // Illuminance classes fill Uo, Eav and Emin only.
    const test::CalcRun p = Calc({QStringLiteral("--road"), Road(QStringLiteral("p.road"), {QStringLiteral("class = P4"),
                                  QStringLiteral("spacing = 30")}), QStringLiteral("--csv")});
    ASSERT_EQ(p.exitCode, 0) << p.err.toStdString();
    // In column order the row is class, spacing, empty Lav, Uo, then empty Ul, fTI and REI, then
    // Eav, Emin and the verdict.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^P4,30\\.000,,\\d\\.\\d{3},,,,\\d+\\.\\d{3},\\d+\\.\\d{3},(YES|NO)$"))
                    .match(p.out.trimmed().split(u'\n').at(1))
                    .hasMatch())
        << p.out.toStdString();
}

TEST_F(RoadRuns, JsonAndTheReadableReport)
{
    const QString road = Road(QStringLiteral("example.road"), {QStringLiteral("spacing = 30-35/5")});
    const test::CalcRun json = Calc({QStringLiteral("--road"), road, QStringLiteral("--json")});
    ASSERT_EQ(json.exitCode, 0) << json.err.toStdString();
    // Text that is not JSON parses to a null document and so to an empty array, which the size
    // check below catches.
    const QJsonArray rows = QJsonDocument::fromJson(json.out.toUtf8()).object().value(QStringLiteral("rows")).toArray();
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[1].toObject().value(QStringLiteral("spacing_m")).toDouble(), 35.0);
    EXPECT_TRUE(rows[1].toObject().value(QStringLiteral("Lav")).isDouble());
    // A missing key would read as undefined, for which isNull() is false, so the key must be
    // present and hold null.
    EXPECT_TRUE(rows[1].toObject().value(QStringLiteral("Eav")).isNull());
    EXPECT_EQ(rows[1].toObject().value(QStringLiteral("class")).toString(), QStringLiteral("M3"));

    const test::CalcRun report = Calc({QStringLiteral("--road"), road});
    ASSERT_EQ(report.exitCode, 0) << report.err.toStdString();
    // The figures follow from the road: two lanes of 3.5 m make 7 m, with lane centres at 1.75 and
    // 5.25 m, and 35 m divided by 12 points is 2.917 m.
    for (const char* expected :
         {"EN 13201 ROAD LIGHTING - CLASS M3", "Carriageway:         2 lane(s) x 3.50 m = 7.00 m", "Road surface:        R3",
          "Arrangement:         single-right", "Lamp flux:           2.070 klm",
          "Limits (EN 13201-2): Lav >= 1.00 cd/m2, Uo >= 0.40, Ul >= 0.60, fTI <= 15 %, REI >= 0.30",
          "Spacing 35.0 m: field 35.00 m, 12 points 2.917 m apart", "  Observer (lane)   y m     Lav      Uo      Ul     fTI",
          "                1    1.75", "                2    5.25", "Does not comply with M3: Lav"})
        EXPECT_TRUE(report.out.contains(QString::fromUtf8(expected))) << expected << "\n" << report.out.toStdString();
}

TEST_F(RoadRuns, MaxSpacingIsTheTopCompliantStepOfTheGrid)
{
    // At the example's flux of 2.07 no spacing complies, as the end of this test shows. The higher
    // flux moves the limit inside 30-45 m, where the scan below can find it.
    const QString road = Road(QStringLiteral("bright.road"), {QStringLiteral("flux = 12"), QStringLiteral("spacing = 30-45/5")});
    const test::CalcRun run = Calc({QStringLiteral("--road"), road, QStringLiteral("--max-spacing"), QStringLiteral("--jobs"),
                                    QStringLiteral("2")});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    const QStringList lines = run.out.trimmed().split(u'\n');
    ASSERT_EQ(lines.size(), 2);
    EXPECT_EQ(lines[0], QStringLiteral("class,max_spacing_m,limited_by,Lav,Uo,Ul,fTI,REI,Eav,Emin"));

    // Every 0.1 m step of the range calculated: the answer is the highest that complies.
    const RoadInputs inputs = Inputs(road);
    std::vector<double> grid;
    // Counting in whole tenths avoids the error that adding 0.1 repeatedly would build up: 357
    // gives 35.7 directly. The grid has 151 steps.
    for (int t = 300; t <= 450; ++t)
        grid.push_back(t / 10.0);
    const std::vector<en::SpacingFigures> all = CalculateRoadSpacings(inputs, grid, 2);
    // The loop runs to the end and keeps the last compliant index, so a failing step lower down
    // does not hide a compliant one above it.
    int top = -1;
    for (int i = 0; i < static_cast<int>(all.size()); ++i)
        if (all[static_cast<std::size_t>(i)].Complies)
            top = i;
    ASSERT_GT(top, 0);
    // This also makes top + 1 a valid index for the limited_by check below.
    ASSERT_LT(top, static_cast<int>(all.size()) - 1);  // an answer inside the range: something limits it
    const QStringList fields = lines[1].split(u',');
    EXPECT_EQ(fields[0], QStringLiteral("M3"));
    EXPECT_EQ(fields[1], QString::number(all[static_cast<std::size_t>(top)].Spacing, 'f', 1));
    // The limiting criteria are those that fail one step up: if 35.7 m is the answer, what fails
    // at 35.8 m.
    EXPECT_EQ(fields[2], FailedCriteria(all[static_cast<std::size_t>(top) + 1]));
    EXPECT_FALSE(fields[2].isEmpty());

    // Nothing compliant: no spacing, what fails at the first one.
    const test::CalcRun dim = Calc({QStringLiteral("--road"), Road(QStringLiteral("example.road")), QStringLiteral("--max-spacing")});
    // Finding no compliant spacing is still an answer, so the status is 0.
    ASSERT_EQ(dim.exitCode, 0) << dim.err.toStdString();
    EXPECT_TRUE(dim.out.trimmed().split(u'\n').at(1).startsWith(QStringLiteral("M3,,Lav,"))) << dim.out.toStdString();
}

TEST_F(RoadRuns, RefusalsNameWhatIsWrong)
{
    QFile missing(Path(QStringLiteral("missing.road")));
    ASSERT_TRUE(missing.open(QIODevice::WriteOnly));
    // The newline goes with the key, so no blank line is left in its place.
    missing.write(QString::fromUtf8(kRoad).remove(QStringLiteral("tilt = 5\n")).toUtf8());
    missing.close();

    // A table file without the R3 table.
    QTemporaryDir bare;
    QFile empty(bare.filePath(QStringLiteral("RTables2005.DAT")));
    ASSERT_TRUE(empty.open(QIODevice::WriteOnly));
    const std::string bytes = rtables::RecordsToBytes(rtables::RecordFile{});
    empty.write(bytes.data(), static_cast<qint64>(bytes.size()));
    empty.close();

    // One refused run: its arguments, the application folder it reads, the expected exit status
    // and words that must appear on standard error.
    struct Case {
        QStringList args;
        QString folder;
        int status;
        QString message;
    };
    // Status 1 is for road files, I-tables or R-tables that cannot be used. Status 2, with the
    // usage text, is for options that do not go together: --road with --itable, or --csv with
    // --json.
    const std::vector<Case> cases{
        {{QStringLiteral("--road"), missing.fileName()}, folder.path(), 1, QStringLiteral("missing key \"tilt\"")},
        {{QStringLiteral("--road"), Road(QStringLiteral("m7.road"), {QStringLiteral("class = M7")})}, folder.path(), 1,
         QStringLiteral("class: \"M7\" is out of range: M1-M6, C0-C5, P1-P6 (line 3)")},
        {{QStringLiteral("--road"), Road(QStringLiteral("gone.road"), {QStringLiteral("itable = gone.cie")})}, folder.path(), 1,
         QStringLiteral("gone.cie' of the road file")},
        {{QStringLiteral("--road"), Path(QStringLiteral("nowhere.road"))}, folder.path(), 1,
         QStringLiteral("nowhere.road' cannot be read")},
        {{QStringLiteral("--road"), Road(QStringLiteral("example.road"))}, bare.path(), 1,
         QStringLiteral("The R-table for road surface CIE R3 (table 3) is not in the file")},
        {{QStringLiteral("--road"), Road(QStringLiteral("example.road")), QStringLiteral("--itable"), Path(QStringLiteral("Lum3.cie"))},
         folder.path(), 2, QStringLiteral("usage: lumivia-calc")},
        {{QStringLiteral("--road"), Road(QStringLiteral("example.road")), QStringLiteral("--csv"), QStringLiteral("--json")},
         folder.path(), 2, QStringLiteral("usage: lumivia-calc")},
    };
    for (const Case& c : cases) {
        const test::CalcRun run = test::RunCalc(c.folder, c.args);
        EXPECT_EQ(run.exitCode, c.status) << c.message.toStdString();
        EXPECT_TRUE(run.err.contains(c.message)) << run.err.toStdString();
        // Standard output stays empty on a refusal, so a script reading it cannot take part of an
        // answer for a result.
        EXPECT_TRUE(run.out.isEmpty()) << run.out.toStdString();
    }
}

} // namespace
} // namespace lumivia
