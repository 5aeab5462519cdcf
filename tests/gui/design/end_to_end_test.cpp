// Whole calculations with the real engine: an Australian range, a New Zealand job on
// R-tables built for the test, a multi-file run, and lumivia-calc giving the same rows as
// the in-program run.
#include "design_run.h"

#include "config_records.h"
#include "design_test_support.h"
#include "multi_files.h"
#include "platform/qt/qt_system.h"
#include "rtable_block.h"

#include <QProcess>
#include <gtest/gtest.h>

namespace lumivia {
namespace {

// The application folder with the real engine next to the files.
struct RealEngine : ::testing::Test {
    test::DesignApp app;
    test::RecordingProgress progress;
    SystemClock clock;
    QtProcessRunner runner{clock};
    Desktop desktop = app.desktop();
    DesignRunContext context{app.state, desktop, QStringLiteral("support"), nullptr};

    void SetUp() override
    {
        ASSERT_TRUE(QFile::copy(QStringLiteral(TRAVLUM_PATH), app.state.Shell.EnginePath));
        desktop.processes = &runner;
    }
    QStringList Rows() const { return test::ReportRows(app.state.Shell.FileNames[6]); }

    void SaveJobForCalc(const QString& iTable) { test::SaveJobForCalc(app, iTable); }

    struct CalcRun {
        int exitCode = -1;
        QString out;
        QString err;
    };
    CalcRun Calc(const QStringList& args)
    {
        QProcess calc;
        calc.start(QStringLiteral(LUMIVIA_CALC_PATH), args + QStringList{app.dir.path()});
        EXPECT_TRUE(calc.waitForFinished(120000));
        return {calc.exitCode(), QString::fromLocal8Bit(calc.readAllStandardOutput()),
                QString::fromLocal8Bit(calc.readAllStandardError())};
    }
};

bool HasResults(const QString& row)
{
    return !row.contains(QLatin1String("NO RESULTS")) && row.size() > 60;
}

TEST_F(RealEngine, AustralianTwoWayArrangementOneOverThirtyToForty)
{
    ASSERT_EQ(RunAustralianCalculation(context, progress), RunOutcome::Completed);
    const QStringList rows = Rows();
    ASSERT_EQ(rows.size(), 5) << rows.join(u'\n').toStdString();
    EXPECT_TRUE(rows[0].startsWith(QLatin1String(" 30.00  Normal  ")));
    EXPECT_TRUE(rows[1].startsWith(QLatin1String(" 30.00  Oncoming")));
    EXPECT_EQ(rows[2], QStringLiteral(" "));
    EXPECT_TRUE(rows[3].startsWith(QLatin1String(" 40.00  Normal  ")));
    EXPECT_TRUE(rows[4].startsWith(QLatin1String(" 40.00  Oncoming")));
    for (const int i : {0, 1, 3, 4}) {
        EXPECT_TRUE(HasResults(rows[i])) << rows[i].toStdString();
        // Lbar and Ul are figures of a lit road with its observer on a calculated line.
        EXPECT_GT(rows[i].mid(16, 7).toDouble(), 0.0) << rows[i].toStdString();
        EXPECT_GT(rows[i].mid(32, 8).toDouble(), 0.0) << rows[i].toStdString();
    }
    // Wider spacing, less light.
    EXPECT_GT(rows[0].mid(16, 7).toDouble(), rows[3].mid(16, 7).toDouble());
    EXPECT_TRUE(test::FileLines(app.Path(QStringLiteral("VELOUT-lumcie- 40m-Oncoming"))).join(u'\n').contains(
        QLatin1String("GLARE CALCULATION")));
    EXPECT_TRUE(app.fake.messages().empty());
}

TEST_F(RealEngine, NewZealandJobOnTestBuiltTables)
{
    app.AddNzTables();
    JobState& job = app.state.Job;
    job.JobLanes = 2;
    job.JobLaneWidth = 3.5f;
    job.JobSpacingUpto = 30;
    ASSERT_EQ(RunNewZealandCalculation(context, progress), RunOutcome::Completed);
    const QStringList rows = Rows();
    ASSERT_EQ(rows.size(), 5) << rows.join(u'\n').toStdString();
    EXPECT_TRUE(rows[0].startsWith(QLatin1String(" 30.00  Normal   1    NZN4 ")));
    EXPECT_TRUE(rows[1].startsWith(QLatin1String(" 30.00  Oncoming 1    NZN4 ")));
    EXPECT_TRUE(rows[2].startsWith(QLatin1String(" 30.00  Normal   1     NZR2")));
    EXPECT_TRUE(rows[3].startsWith(QLatin1String(" 30.00  Oncoming 1     NZR2")));
    EXPECT_EQ(rows[4], QStringLiteral(" "));
    for (int i = 0; i < 4; ++i) {
        EXPECT_TRUE(HasResults(rows[i])) << rows[i].toStdString();
        EXPECT_GT(rows[i].mid(37, 8).toDouble(), 0.0) << "Ul of " << rows[i].toStdString();
    }
}

TEST_F(RealEngine, NewZealandJobWithTheShippedTablesRunsNothing)
{
    app.state.Shell.CountryMode = 1;
    app.state.Job.JobLanes = 2;
    app.state.Job.JobLaneWidth = 3.5f;
    SaveJobForCalc(app.state.Luminaire.CurrentITable);
    test::WriteFileLines(app.state.Shell.FileNames[22], {QStringLiteral("1")});
    const CalcRun run = Calc({});
    EXPECT_NE(run.exitCode, 0);
    EXPECT_TRUE(run.err.contains(QLatin1String("(table 10) is not in the file"))) << run.err.toStdString();
    EXPECT_TRUE(run.out.isEmpty());
    EXPECT_FALSE(QFile::exists(app.state.Shell.EngineInputPath));
    EXPECT_FALSE(QFile::exists(app.state.Shell.FileNames[6]));
}

TEST_F(RealEngine, MultiFileRunOverThreeTablesWithOneSpacingIsCondensed)
{
    QTemporaryDir tables;
    test::WriteFileLines(tables.filePath(QStringLiteral("base.cie")), test::ExampleITable());
    test::WriteFileLines(tables.filePath(QStringLiteral("dim.cie")), test::ScaledITable(0.8));
    test::WriteFileLines(tables.filePath(QStringLiteral("bright.cie")), test::ScaledITable(1.25));
    MultiFileState& multi = app.state.MultiFile;
    multi.MultiFileMode = 1;
    ASSERT_EQ(AcceptMultiFileSelection(multi, {"base.cie", "dim.cie", "bright.cie"}, tables.path()), 0);
    app.state.Job.JobSpacingUpto = 30;
    ASSERT_EQ(RunAustralianCalculation(context, progress), RunOutcome::Completed);

    const QStringList rows = test::ReportRows(multi.MultiResultsPath);
    ASSERT_EQ(rows.size(), 9) << rows.join(u'\n').toStdString();
    const QString names[] = {"base.cie", "dim.cie", "bright.cie"};
    double lbar[3];
    for (int f = 0; f < 3; ++f) {
        EXPECT_EQ(rows[3 * f], QStringLiteral("Luminaire I-table: ") + tables.filePath(names[f]));
        EXPECT_TRUE(rows[3 * f + 1].startsWith(QLatin1String(" 30.00  Normal  ")));
        EXPECT_TRUE(rows[3 * f + 2].startsWith(QLatin1String(" 30.00  Oncoming")));
        EXPECT_TRUE(HasResults(rows[3 * f + 1]));
        lbar[f] = rows[3 * f + 1].mid(16, 7).toDouble();
    }
    // The luminance follows the scale of the table.
    EXPECT_NEAR(lbar[1] / lbar[0], 0.8, 0.03);
    EXPECT_NEAR(lbar[2] / lbar[0], 1.25, 0.03);
    const QStringList all = test::FileLines(multi.MultiResultsPath);
    EXPECT_TRUE(all.last().startsWith(QLatin1String("@ILumivia - Vers")));
    EXPECT_EQ(all.filter(QStringLiteral("RESULTS FOR RUNNING TRAVLUM")).size(), 1);
}

TEST_F(RealEngine, LumiviaCalcPrintsTheSameRowsAsTheProgramsOwnRun)
{
    JobState& job = app.state.Job;
    job.JobArrangement = 3;
    job.JobOverhang2 = 1.5f;
    job.JobSpacingFrom = 25;
    job.JobSpacingUpto = 31;
    job.JobSpacingStep = 3;
    job.JobCategory = 4;
    ASSERT_EQ(RunAustralianCalculation(context, progress), RunOutcome::Completed);
    const QStringList inProgram = Rows();
    ASSERT_EQ(inProgram.size(), 8);

    SaveJobForCalc(QStringLiteral("lum.cie"));
    const QStringList saved = test::FileLines(app.state.Shell.FileNames[4]);
    const CalcRun run = Calc({});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_EQ(Rows(), inProgram);
    const QStringList printed = run.out.split(u'\n');
    const int first = static_cast<int>(printed.indexOf(QString(76, u'='))) + 1;
    ASSERT_GT(first, 0) << run.out.toStdString();
    EXPECT_EQ(printed.mid(first, inProgram.size()), inProgram);
    EXPECT_TRUE(run.out.contains(QLatin1String("TEST LIGHTING PTY LTD")));
    EXPECT_EQ(test::FileLines(app.state.Shell.FileNames[4]), saved);

    const CalcRun csv = Calc({QStringLiteral("--csv")});
    ASSERT_EQ(csv.exitCode, 0) << csv.err.toStdString();
    const QStringList csvLines = csv.out.trimmed().split(u'\n');
    ASSERT_EQ(csvLines.size(), 7);
    EXPECT_EQ(csvLines[0], QStringLiteral("ITable,Spacing,Direction,Lane,RTable,Lbar,Uo,Ul,UWLR,TI,Esl,Esr,Comply"));
    EXPECT_TRUE(csvLines[1].startsWith(app.Path(QStringLiteral("lum.cie")) + QStringLiteral(",25.00,Normal,,CIE R3,")) ||
                csvLines[1].startsWith(QStringLiteral("lum.cie,25.00,Normal,,CIE R3,")))
        << csvLines[1].toStdString();
    EXPECT_TRUE(csvLines[1].endsWith(inProgram[0].right(3).trimmed())) << csvLines[1].toStdString();
}

TEST_F(RealEngine, LumiviaCalcRefusesWithoutItsInputs)
{
    // No saved job yet.
    CalcRun run = Calc({});
    EXPECT_NE(run.exitCode, 0);
    EXPECT_TRUE(run.err.contains(QLatin1String("no saved job"))) << run.err.toStdString();

    // A saved I-table that has gone.
    SaveJobForCalc(app.Path(QStringLiteral("gone.cie")));
    run = Calc({});
    EXPECT_NE(run.exitCode, 0);
    EXPECT_TRUE(run.err.contains(QLatin1String("Cannot find file"))) << run.err.toStdString();
    EXPECT_FALSE(QFile::exists(app.state.Shell.EngineInputPath));

    // Several I-tables run in multi-file mode from the command line.
    QTemporaryDir tables;
    test::WriteFileLines(tables.filePath(QStringLiteral("a.cie")), test::ExampleITable());
    test::WriteFileLines(tables.filePath(QStringLiteral("b.cie")), test::ScaledITable(0.5));
    app.state.Job.JobSpacingUpto = 30;
    SaveJobForCalc(QStringLiteral("lum.cie"));
    run = Calc({QStringLiteral("--itable"), tables.filePath(QStringLiteral("a.cie")), QStringLiteral("--itable"),
                tables.filePath(QStringLiteral("b.cie"))});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_TRUE(run.out.contains(QLatin1String("Luminaire I-table: ") + tables.filePath(QStringLiteral("b.cie"))));
    EXPECT_TRUE(QFile::exists(tables.filePath(QStringLiteral("MultiResults.dat"))));
}

} // namespace
} // namespace lumivia
