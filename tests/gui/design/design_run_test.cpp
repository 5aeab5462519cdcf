// The calculation runs with a scripted engine: rows, passes and blank lines, the kept
// reports, progress, abort, runs without results, refusals before any run, multi-file mode
// and the New Zealand layout.
#include "design_run.h"

#include "design_test_support.h"
#include "format_right.h"
#include "multi_files.h"
#include "results_report.h"
#include "rtable_block.h"
#include "spacing_verdict.h"

#include <gtest/gtest.h>

namespace lumivia {
namespace {

const RowValues kGoodValues{0.52f, 0.41f, 61.5f, 72.25f, 9.5f, 0.66f};

// Acts as the engine: keeps each job it was given and answers with a canned report.
struct ScriptedEngine {
    explicit ScriptedEngine(test::DesignApp& a) : app(a) {}
    test::DesignApp& app;
    QStringList jobs;              // VELDAT of every run, joined
    std::function<void(int run)> duringRun;
    bool writeReport = true;
    int observers = 1;

    void Install()
    {
        app.fake.SetProcessHandler([this](const FakeProcessRun& run) {
            jobs << test::FileLines(run.workingFolder + QStringLiteral("VELDAT")).join(u'\n');
            if (duringRun)
                duringRun(static_cast<int>(jobs.size()));
            if (writeReport) {
                std::vector<test::CannedObserver> canned(static_cast<std::size_t>(observers), {kGoodValues});
                test::WriteFileLines(run.workingFolder + QStringLiteral("VELOUT"), test::CannedReport(canned));
            }
            return ProcessResult{ProcessResult::Status::Exited, 0, QString()};
        });
    }
};

QString Code2(const QString& job)
{
    for (const QString& line : job.split(u'\n'))
        if (line.startsWith(QLatin1String(" 2")))
            return line;
    return QString();
}

struct RunFixture : ::testing::Test {
    test::DesignApp app;
    test::RecordingProgress progress;
    ScriptedEngine engine = ScriptedEngine(app);
    Desktop desktop = app.desktop();
    std::vector<ResultRecord> records;
    DesignRunContext context{app.state, desktop, QStringLiteral("support"), &records};

    QString ReportPath() const { return app.state.Shell.FileNames[kSpacingResultsFile]; }
    QStringList Rows() const { return test::ReportRows(ReportPath()); }
};

TEST_F(RunFixture, AustralianTwoWayArrangementOneGivesNormalAndOncomingRowsPerSpacing)
{
    engine.Install();
    app.state.Job.CalcState = -1;
    EXPECT_EQ(RunAustralianCalculation(context, progress), RunOutcome::Completed);

    // The UWLR is the example table's own at its upcast; every other value is within limits.
    const float uwlr = app.state.Luminaire.UwlrPercent;
    EXPECT_GT(uwlr, 0.0f);
    const QString row = QStringLiteral("    .52     0.41    0.66") + FormatRight(QStringLiteral(" ###.#0"), uwlr) +
                        QStringLiteral("   9.50  61.50  72.25  ") + (uwlr <= 3.0f ? QStringLiteral("YES") : QStringLiteral("NO"));
    EXPECT_EQ(Rows(), QStringList({QStringLiteral(" 30.00  Normal  ") + row, QStringLiteral(" 30.00  Oncoming") + row,
                                   QStringLiteral(" "), QStringLiteral(" 40.00  Normal  ") + row,
                                   QStringLiteral(" 40.00  Oncoming") + row}));
    // Closing rule, notes and the closing lines follow the rows.
    const QStringList lines = test::FileLines(ReportPath());
    const int rule = static_cast<int>(lines.lastIndexOf(QStringLiteral("@B") + QString(76, u'=')));
    EXPECT_EQ(lines.mid(rule + 1, 4), ResultsNotes(0));
    // The summary by spacing follows the notes, before the closing lines.
    const QString verdict = uwlr <= 3.0f ? QStringLiteral("YES") : QStringLiteral("NO");
    EXPECT_EQ(lines.mid(rule + 5, 7),
              QStringList({QStringLiteral(" "), QStringLiteral("@BSUMMARY BY SPACING"), QStringLiteral("Spacing  Comply"),
                           QStringLiteral("  (m)"), QStringLiteral(" 30.00    ") + verdict,
                           QStringLiteral(" 40.00    ") + verdict,
                           QStringLiteral("Largest compliant spacing: ") +
                               (verdict == QLatin1String("YES") ? QStringLiteral("40.00 m") : QStringLiteral("none"))}));
    EXPECT_EQ(lines.mid(rule + 12, 2), QStringList({QString(), QString(75, u'-')}));
    EXPECT_TRUE(lines.last().startsWith(QLatin1String("@ILumivia - Vers")));

    ASSERT_EQ(engine.jobs.size(), 4);
    EXPECT_EQ(Code2(engine.jobs[0]), QStringLiteral(" 2  10.00  30.00   1.00    .00    .00"));
    EXPECT_EQ(Code2(engine.jobs[1]), QStringLiteral(" 2  10.00  30.00   6.00    .00    .00"));
    EXPECT_EQ(Code2(engine.jobs[3]), QStringLiteral(" 2  10.00  40.00   6.00    .00    .00"));
    EXPECT_TRUE(engine.jobs[0].contains(QLatin1String("\n 41.75000.5000001.000006.50000\n")));
    for (const char* kept : {"VELOUT-lumcie- 30m-Normal", "VELOUT-lumcie- 30m-Oncoming", "VELOUT-lumcie- 40m-Normal",
                             "VELOUT-lumcie- 40m-Oncoming"})
        EXPECT_TRUE(QFile::exists(app.Path(QLatin1String(kept)))) << kept;

    ASSERT_EQ(app.fake.shownReports().size(), 1u);
    EXPECT_EQ(app.fake.shownReports()[0].helpContext, 97);
    EXPECT_EQ(progress.captions.first(), QStringLiteral("Processing file: lum.cie"));
    EXPECT_EQ(progress.values, std::vector<double>({30, 35, 40, 45, 50}));
    // "spacing k of n" on the bar while each spacing runs, cleared at the end.
    EXPECT_EQ(progress.steps, (std::vector<std::pair<int, int>>{{1, 2}, {2, 2}, {0, 0}}));
    EXPECT_DOUBLE_EQ(progress.maximum, 50.01);
    EXPECT_FALSE(progress.visible);
    EXPECT_EQ(app.state.Job.CalcState, 0);
    EXPECT_EQ(app.state.Job.JobLanes, 1);
    EXPECT_EQ(records.size(), 4u);
    EXPECT_TRUE(app.fake.messages().empty());
}

// 30.1 to 40.1 by 5 runs 40.1 too, with its blank lines; 30.1 to 35.1 by 5 over two files
// is two spacings, so the collected reports are not condensed.
TEST_F(RunFixture, CountedSpacingsReachUptoInTheRunTheReportAndMultiFileMode)
{
    engine.Install();
    JobState& job = app.state.Job;
    job.JobSpacingFrom = 30.1f;
    job.JobSpacingUpto = 40.1f;
    job.JobSpacingStep = 5;
    EXPECT_EQ(RunAustralianCalculation(context, progress), RunOutcome::Completed);
    QStringList starts;
    for (const QString& row : Rows())
        starts << row.left(16);
    EXPECT_EQ(starts, QStringList({" 30.10  Normal  ", " 30.10  Oncoming", " ", " 35.10  Normal  ", " 35.10  Oncoming",
                                   " ", " 40.10  Normal  ", " 40.10  Oncoming"}));
    ASSERT_EQ(engine.jobs.size(), 6);
    EXPECT_EQ(Code2(engine.jobs[5]), QStringLiteral(" 2  10.00  40.10   6.00    .00    .00"));

    QTemporaryDir tables;
    for (const char* name : {"a.cie", "b.cie"}) {
        test::WriteFileLines(tables.filePath(QLatin1String(name)), test::ExampleITable());
        test::RememberLuminaire(app, tables.filePath(QLatin1String(name)), 6.85f);
    }
    MultiFileState& multi = app.state.MultiFile;
    multi.MultiFileMode = 1;
    ASSERT_EQ(AcceptMultiFileSelection(multi, {"a.cie", "b.cie"}, tables.path()), 0);
    job.JobSpacingUpto = 35.1f;
    EXPECT_EQ(RunAustralianCalculation(context, progress), RunOutcome::Completed);
    const QStringList collected = test::FileLines(multi.MultiResultsPath);
    EXPECT_EQ(collected.count(QStringLiteral("\f")), 2);
    EXPECT_EQ(collected.filter(QStringLiteral(" 35.10  Oncoming")).size(), 2);
}

// A job whose rows all meet the category, run again with a council's TI <= 9 (the rows
// have 9.5): every row says NO, the heading names the limit, and the rows' figures stay.
TEST_F(RunFixture, ALocalLimitTheRowsFailTurnsTheirVerdictToNo)
{
    engine.Install();
    app.state.Luminaire.UpcastAngle = 0.0f;  // a UWLR within the category's 3 %
    ASSERT_EQ(RunAustralianCalculation(context, progress), RunOutcome::Completed);
    ASSERT_EQ(records.size(), 4u);
    for (const ResultRecord& r : records)
        ASSERT_EQ(r.Verdict, QStringLiteral("YES")) << r.Uwlr;
    QStringList meeting = Rows();

    records.clear();
    app.state.Job.JobLocalLimits.TI = 9.0f;
    ASSERT_EQ(RunAustralianCalculation(context, progress), RunOutcome::Completed);
    ASSERT_EQ(records.size(), 4u);
    for (const ResultRecord& r : records)
        EXPECT_EQ(r.Verdict, QStringLiteral("NO"));
    for (QString& row : meeting)
        if (row.endsWith(QLatin1String("  YES")))
            row.replace(row.size() - 3, 3, QStringLiteral("NO"));
    EXPECT_EQ(Rows(), meeting);
    EXPECT_TRUE(test::FileLines(ReportPath()).contains(QString(7, u' ') + QStringLiteral("Local limits: TI =<9")));
}

TEST_F(RunFixture, EqualOverhangsOfArrangementFourNeedOnlyTheNormalPass)
{
    engine.Install();
    app.state.Job.JobArrangement = 4;
    app.state.Job.JobOverhang2 = 1;
    app.state.Job.JobSpacingStep = 5;
    EXPECT_EQ(RunAustralianCalculation(context, progress), RunOutcome::Completed);
    const QStringList rows = Rows();
    ASSERT_EQ(rows.size(), 3);
    EXPECT_TRUE(rows[2].startsWith(QLatin1String(" 40.00  Normal")));
    EXPECT_EQ(engine.jobs.size(), 3);
}

TEST_F(RunFixture, OneWayArrangementNineKeepsItsOncomingReportUnderItsOwnName)
{
    engine.Install();
    JobState& job = app.state.Job;
    job.JobArrangement = 9;
    job.JobTrafficFlow = 1;
    job.JobMedianWidth = 3;
    job.JobOverhang2 = 2;
    job.JobSpacingUpto = 30;
    EXPECT_EQ(RunAustralianCalculation(context, progress), RunOutcome::Completed);
    EXPECT_TRUE(QFile::exists(app.Path(QStringLiteral("VELOUT-lumcie- 30m-Normal"))));
    EXPECT_TRUE(QFile::exists(app.Path(QStringLiteral("VELOUT-lumcie- 30m-Oncoming"))));
    EXPECT_EQ(Code2(engine.jobs[0]), QStringLiteral(" 2  10.00  60.00   1.00  15.00   1.00"));
    EXPECT_EQ(Code2(engine.jobs[1]), QStringLiteral(" 2  10.00  60.00   2.00  16.00   1.00"));
}

TEST_F(RunFixture, CancelStopsAfterTheSpacingInProgress)
{
    engine.duringRun = [this](int) { progress.RequestCancel(); };
    engine.Install();
    app.state.Job.CalcState = -1;
    EXPECT_EQ(RunAustralianCalculation(context, progress), RunOutcome::Aborted);
    const QStringList lines = test::FileLines(ReportPath());
    EXPECT_EQ(engine.jobs.size(), 2);  // both passes of 30 m, none of 40 m
    ASSERT_GE(lines.size(), 3);
    EXPECT_EQ(lines[lines.size() - 3], QStringLiteral(" "));
    EXPECT_TRUE(lines[lines.size() - 2].startsWith(QLatin1String("               PROCESSING ABORTED BY USER AT ")));
    EXPECT_EQ(lines.last(), QStringLiteral(" "));
    EXPECT_TRUE(app.fake.shownReports().empty());
    EXPECT_EQ(app.state.Job.CalcState, 0);
}

TEST_F(RunFixture, EngineWithoutReportGivesTheNoResultsRowAndSkipsTheOncomingPass)
{
    engine.writeReport = false;
    engine.Install();
    EXPECT_EQ(RunAustralianCalculation(context, progress), RunOutcome::Completed);
    EXPECT_EQ(Rows(), QStringList({QStringLiteral(" 30.00  NO RESULTS AVAILABLE - ERROR WHEN READING FROM VELOUT FILE"),
                                   QStringLiteral(" 40.00  NO RESULTS AVAILABLE - ERROR WHEN READING FROM VELOUT FILE")}));
    EXPECT_EQ(engine.jobs.size(), 2);
    EXPECT_EQ(test::FileLines(app.Path(QStringLiteral("VELOUT-lumcie- 40m-Normal"))),
              QStringList({QStringLiteral(" ERROR - EMPTY FILE")}));
}

TEST_F(RunFixture, EngineThatCannotStartGivesNoResultRowsWithoutAMessage)
{
    // No handler and no scripted answer: the fake reports a start failure.
    EXPECT_EQ(RunAustralianCalculation(context, progress), RunOutcome::Completed);
    EXPECT_EQ(Rows().size(), 2);
    EXPECT_TRUE(Rows()[0].contains(QLatin1String("NO RESULTS AVAILABLE")));
    EXPECT_TRUE(app.fake.messages().empty());
}

TEST_F(RunFixture, HangingEngineEndsTheRunWithTheTimeOutAndLeavesTheSavedJobAlone)
{
    const QString inputs = app.state.Shell.FileNames[kSavedInputsFile];
    test::WriteFileLines(inputs, {QStringLiteral("\"lum.cie\""), QStringLiteral("\"JOB\",5"), QStringLiteral("24")});
    const QStringList saved = test::FileLines(inputs);
    app.fake.QueueProcessResult({ProcessResult::Status::TimedOut, 0, QString()});
    app.fake.SetClockStep(1.0);
    EXPECT_EQ(RunAustralianCalculation(context, progress), RunOutcome::Ended);
    ASSERT_EQ(app.fake.messages().size(), 1u);
    EXPECT_TRUE(app.fake.messages()[0].text.startsWith(
        QStringLiteral("Program '") + app.state.Shell.EnginePath + QStringLiteral("' timed out! (4444)")));
    EXPECT_EQ(test::FileLines(inputs), saved);
    EXPECT_EQ(app.state.Job.CalcState, 0);
    EXPECT_FALSE(progress.visible);
}

TEST_F(RunFixture, ReportRemovedByTheEngineEndsWithMessage15)
{
    app.fake.SetProcessHandler([this](const FakeProcessRun&) {
        QFile::remove(app.state.Shell.EngineOutputPath);
        return ProcessResult{ProcessResult::Status::Exited, 0, QString()};
    });
    EXPECT_EQ(RunAustralianCalculation(context, progress), RunOutcome::Ended);
    ASSERT_EQ(app.fake.messages().size(), 1u);
    EXPECT_EQ(app.fake.messages()[0].text,
              QStringLiteral("FILE '") + app.state.Shell.EngineOutputPath + QStringLiteral("' NOT FOUND, CANNOT CONTINUE"));
}

// The compliance check gives no verdict outside V1-V5: the run shows why and ends the program.
TEST_F(RunFixture, CategoryOutsideOneToFiveEndsTheRunWithItsMessage)
{
    engine.Install();
    app.state.Job.JobCategory = 6;
    EXPECT_EQ(RunAustralianCalculation(context, progress), RunOutcome::Ended);
    ASSERT_EQ(app.fake.messages().size(), 1u);
    EXPECT_EQ(app.fake.messages()[0].text,
              QStringLiteral("Category greater than 5 found CheckComplianceAUS, Program terminating"));
    EXPECT_EQ(app.fake.messages()[0].icon, MessageIcon::Critical);
    EXPECT_EQ(engine.jobs.size(), 1);
    EXPECT_EQ(app.state.Job.CalcState, 0);
}

TEST_F(RunFixture, RefusedBeforeAnyEngineRun)
{
    engine.Install();
    const QString velout = app.Path(QStringLiteral("VELOUT-old- 30m-Normal"));
    test::WriteFileLines(velout, {QStringLiteral("kept from before")});

    // A surface whose table the file does not hold.
    app.state.Job.JobRTable = 7;
    EXPECT_EQ(RunAustralianCalculation(context, progress), RunOutcome::Refused);
    ASSERT_EQ(app.fake.messages().size(), 1u);
    EXPECT_EQ(app.fake.messages()[0].text, MissingRTableMessage(7));

    // The I-table went away after it was chosen.
    app.state.Job.JobRTable = 3;
    QFile::remove(app.Path(QStringLiteral("lum.cie")));
    EXPECT_EQ(RunAustralianCalculation(context, progress), RunOutcome::Refused);
    ASSERT_EQ(app.fake.messages().size(), 2u);
    EXPECT_EQ(app.fake.messages()[1].text, QStringLiteral("Cannot find file '") + app.Path(QStringLiteral("lum.cie")) + "'");

    // The New Zealand surfaces are not in the shipped file.
    test::WriteFileLines(app.Path(QStringLiteral("lum.cie")), test::ExampleITable());
    EXPECT_EQ(RunNewZealandCalculation(context, progress), RunOutcome::Refused);
    ASSERT_EQ(app.fake.messages().size(), 3u);
    EXPECT_EQ(app.fake.messages()[2].text, MissingRTableMessage(10));

    EXPECT_TRUE(engine.jobs.isEmpty());
    EXPECT_TRUE(QFile::exists(velout));
    EXPECT_FALSE(QFile::exists(ReportPath()));
    EXPECT_EQ(progress.shown, 0);
    EXPECT_EQ(app.state.Job.CalcState, 0);
    EXPECT_EQ(app.state.Job.CalcStateNZ, 0);

    // Without the R-table file the program cannot go on.
    QFile::remove(app.state.Shell.RTablePath);
    EXPECT_EQ(RunAustralianCalculation(context, progress), RunOutcome::Ended);
    EXPECT_EQ(app.fake.messages().back().text,
              QStringLiteral("Cannot find file '") + app.state.Shell.RTablePath + "'");
}

// A UWLR that cannot be had refuses the whole run before any engine job: a row with a UWLR
// of 0 would pass the UWLR limit without ever being checked against it.
TEST_F(RunFixture, AUwlrThatCannotBeCalculatedRefusesTheRunInsteadOfRecordingZero)
{
    engine.Install();
    const auto expectRefusedWithNothingRun = [&](const QString& refusal) {
        ASSERT_FALSE(app.fake.messages().empty());
        EXPECT_EQ(app.fake.messages().back().text, refusal);
        EXPECT_TRUE(engine.jobs.isEmpty());
        EXPECT_TRUE(records.empty());
        EXPECT_FALSE(QFile::exists(ReportPath()));
        EXPECT_EQ(progress.shown, 0);
        EXPECT_EQ(app.state.Job.CalcState, 0);
    };

    // An upcast the UWLR refuses (error 4).
    app.state.Luminaire.UpcastAngle = 200.0f;
    EXPECT_EQ(RunAustralianCalculation(context, progress), RunOutcome::Refused);
    expectRefusedWithNothingRun("The calculation cannot run: the UWLR of " + app.Path(QStringLiteral("lum.cie")) +
                                " cannot be calculated");

    // Multi-file mode: the second of three files is no I-table (whose UWLR cannot be had
    // either; the I-table check before any run names the sharper cause). Not even the first runs.
    app.state.Luminaire.UpcastAngle = 5.0f;
    app.fake.ClearRecords();
    QTemporaryDir tables;
    test::WriteFileLines(tables.filePath(QStringLiteral("a.cie")), test::ExampleITable());
    test::WriteFileLines(tables.filePath(QStringLiteral("b.cie")), {QStringLiteral("not an I-table")});
    test::WriteFileLines(tables.filePath(QStringLiteral("c.cie")), test::ExampleITable());
    for (const char* name : {"a.cie", "b.cie", "c.cie"})
        test::RememberLuminaire(app, tables.filePath(QLatin1String(name)), 6.85f);
    MultiFileState& multi = app.state.MultiFile;
    multi.MultiFileMode = 1;
    ASSERT_EQ(AcceptMultiFileSelection(multi, {"a.cie", "b.cie", "c.cie"}, tables.path()), 0);
    EXPECT_EQ(RunAustralianCalculation(context, progress), RunOutcome::Refused);
    ASSERT_FALSE(app.fake.messages().empty());
    EXPECT_TRUE(app.fake.messages().back().text.startsWith("The I-table '" + multi.MultiFileFolder + "b.cie' cannot be calculated: "))
        << app.fake.messages().back().text.toStdString();
    expectRefusedWithNothingRun(app.fake.messages().back().text);
    EXPECT_FALSE(QFile::exists(tables.filePath(QStringLiteral("MultiResults.dat"))));
    EXPECT_TRUE(app.fake.shownReports().empty());
}

TEST_F(RunFixture, MultiFileRunWithOneSpacingCollectsAndCondensesTheReports)
{
    engine.Install();
    QTemporaryDir tables;
    for (const char* name : {"a.cie", "b.cie", "c.cie"}) {
        test::WriteFileLines(tables.filePath(QLatin1String(name)), test::ExampleITable());
        test::RememberLuminaire(app, tables.filePath(QLatin1String(name)), 6.85f);
    }
    MultiFileState& multi = app.state.MultiFile;
    multi.MultiFileMode = 1;
    ASSERT_EQ(AcceptMultiFileSelection(multi, {"a.cie", "b.cie", "c.cie"}, tables.path()), 0);
    app.state.Job.JobSpacingUpto = 30;
    EXPECT_EQ(RunAustralianCalculation(context, progress), RunOutcome::Completed);

    ASSERT_EQ(app.fake.shownReports().size(), 1u);
    EXPECT_EQ(app.fake.shownReports()[0].helpContext, 3100);
    EXPECT_EQ(app.fake.shownReports()[0].path, multi.MultiResultsPath);
    EXPECT_EQ(multi.MultiResultsPath, tables.filePath(QStringLiteral("MultiResults.dat")));
    const QStringList rows = test::ReportRows(multi.MultiResultsPath);
    ASSERT_EQ(rows.size(), 9);
    EXPECT_EQ(rows[0], QStringLiteral("Luminaire I-table: a.cie  (6.85 Klms, power not known)"));
    EXPECT_EQ(rows[3], QStringLiteral("Luminaire I-table: b.cie  (6.85 Klms, power not known)"));
    EXPECT_EQ(test::FileLines(multi.MultiResultsPath).filter(QStringLiteral("I-table folder: ")),
              QStringList({QStringLiteral("       I-table folder: ") + multi.MultiFileFolder}));
    EXPECT_TRUE(rows[4].startsWith(QLatin1String(" 30.00  Normal")));
    EXPECT_EQ(progress.captions.mid(0, 3),
              QStringList({QStringLiteral("Processing file: 1 of 3 [ a.cie ]"), QStringLiteral("Processing file: 2 of 3 [ b.cie ]"),
                           QStringLiteral("Processing file: 3 of 3 [ c.cie ]")}));
    EXPECT_TRUE(QFile::exists(app.Path(QStringLiteral("VELOUT-ccie- 30m-Oncoming"))));
}

// An I-table folder where the results file cannot be written (its name is taken by a
// folder): one message naming the folder, no viewer per file, and the collected results
// shown from where they could be kept.
TEST_F(RunFixture, MultiFileRunInAFolderThatCannotHoldTheResultsStillShowsThem)
{
    engine.Install();
    QTemporaryDir tables;
    for (const char* name : {"a.cie", "b.cie", "c.cie"}) {
        test::WriteFileLines(tables.filePath(QLatin1String(name)), test::ExampleITable());
        test::RememberLuminaire(app, tables.filePath(QLatin1String(name)), 6.85f);
    }
    ASSERT_TRUE(QDir(tables.path()).mkdir(QStringLiteral("MultiResults.dat")));
    MultiFileState& multi = app.state.MultiFile;
    multi.MultiFileMode = 1;
    ASSERT_EQ(AcceptMultiFileSelection(multi, {"a.cie", "b.cie", "c.cie"}, tables.path()), 0);
    for (const float upto : {30.0f, 40.0f}) {
        SCOPED_TRACE(upto);
        app.fake.ClearRecords();
        app.state.Job.JobSpacingUpto = upto;
        EXPECT_EQ(RunAustralianCalculation(context, progress), RunOutcome::Completed);

        ASSERT_EQ(app.fake.messages().size(), 1u);
        EXPECT_EQ(app.fake.messages()[0].icon, MessageIcon::Warning);
        EXPECT_TRUE(app.fake.messages()[0].text.contains(multi.MultiFileFolder)) << app.fake.messages()[0].text.toStdString();
        ASSERT_EQ(app.fake.shownReports().size(), 1u);
        const FakeShownReport& shown = app.fake.shownReports()[0];
        EXPECT_EQ(shown.helpContext, 3100);
        EXPECT_TRUE(shown.existed);
        EXPECT_EQ(shown.path, multi.MultiResultsPath);
        EXPECT_TRUE(app.fake.messages()[0].text.contains(shown.path)) << app.fake.messages()[0].text.toStdString();
        for (const char* name : {"a.cie", "b.cie", "c.cie"})
            EXPECT_TRUE(shown.content.contains(name)) << name;
        EXPECT_EQ(shown.content.count(" 30.00  Oncoming"), 3);
    }
}

// Cancel during the first file: nothing was collected, so no viewer opens on a results file
// that is not there.
TEST_F(RunFixture, CancelDuringTheFirstFileShowsNoEmptyMultiFileResults)
{
    engine.duringRun = [this](int) { progress.RequestCancel(); };
    engine.Install();
    QTemporaryDir tables;
    for (const char* name : {"a.cie", "b.cie"}) {
        test::WriteFileLines(tables.filePath(QLatin1String(name)), test::ExampleITable());
        test::RememberLuminaire(app, tables.filePath(QLatin1String(name)), 6.85f);
    }
    MultiFileState& multi = app.state.MultiFile;
    multi.MultiFileMode = 1;
    AcceptMultiFileSelection(multi, {"a.cie", "b.cie"}, tables.path());
    EXPECT_EQ(RunAustralianCalculation(context, progress), RunOutcome::Aborted);
    EXPECT_FALSE(QFile::exists(multi.MultiResultsPath));
    EXPECT_TRUE(app.fake.shownReports().empty());
    EXPECT_TRUE(app.fake.messages().empty());
}

TEST_F(RunFixture, CancelDuringTheSecondFileKeepsTheFirstInTheMultiFileResults)
{
    engine.duringRun = [this](int run) {
        if (run == 5)  // the first run of the second file
            progress.RequestCancel();
    };
    engine.Install();
    QTemporaryDir tables;
    for (const char* name : {"a.cie", "b.cie", "c.cie"}) {
        test::WriteFileLines(tables.filePath(QLatin1String(name)), test::ExampleITable());
        test::RememberLuminaire(app, tables.filePath(QLatin1String(name)), 6.85f);
    }
    MultiFileState& multi = app.state.MultiFile;
    multi.MultiFileMode = 1;
    AcceptMultiFileSelection(multi, {"a.cie", "b.cie", "c.cie"}, tables.path());
    EXPECT_EQ(RunAustralianCalculation(context, progress), RunOutcome::Aborted);
    const QString collected = test::FileLines(multi.MultiResultsPath).join(u'\n');
    EXPECT_TRUE(collected.contains(QLatin1String("a.cie")));
    EXPECT_FALSE(collected.contains(QLatin1String("b.cie")));
    EXPECT_TRUE(test::FileLines(ReportPath()).join(u'\n').contains(QLatin1String("b.cie")));
    ASSERT_EQ(app.fake.shownReports().size(), 1u);
    EXPECT_EQ(app.fake.shownReports()[0].helpContext, 3100);
}

TEST_F(RunFixture, NewZealandRowsPerSurfacePassAndLane)
{
    app.AddNzTables();
    engine.observers = 2;
    engine.Install();
    JobState& job = app.state.Job;
    job.JobLanes = 4;
    job.JobLaneWidth = 3.5f;
    job.JobSpacingUpto = 30;
    app.state.Luminaire.UwlrPercent = 1.5f;
    EXPECT_EQ(RunNewZealandCalculation(context, progress), RunOutcome::Completed);
    EXPECT_FLOAT_EQ(job.JobCarriagewayWidth, 14.0f);

    const QString values = QStringLiteral("   .52     0.41    0.66   1.50   9.50  61.50  72.25  YES");
    QStringList expected;
    for (const char* label : {"NZN4 ", " NZR2"})
        for (const char* direction : {"Normal  ", "Oncoming"})
            for (int lane : {1, 2})
                expected << QStringLiteral(" 30.00  ") + QLatin1String(direction) + QStringLiteral(" %1    ").arg(lane) +
                                QLatin1String(label) + values;
    expected << QStringLiteral(" ");
    EXPECT_EQ(Rows(), expected);
    ASSERT_EQ(engine.jobs.size(), 8);
    EXPECT_TRUE(engine.jobs[0].startsWith(QLatin1String(" 3TEST JOB")));
    EXPECT_TRUE(engine.jobs[0].contains(QLatin1String("\n 1  10.00   1.00  14.00    .00    .00\n")));
    EXPECT_TRUE(engine.jobs[1].contains(QLatin1String("\n 45.250005.25000.000000.000000\n")));
    EXPECT_TRUE(engine.jobs[4].contains(QLatin1String("\n 1   5.00   1.00  14.00    .00    .00\n")));
    EXPECT_TRUE(QFile::exists(app.Path(QStringLiteral("VELOUT-lumcie- 30m-Normal"))));
    EXPECT_FALSE(QFile::exists(app.Path(QStringLiteral("VELOUT-lumcie- 30m-Oncoming"))));
    EXPECT_EQ(progress.captions.first(), QStringLiteral("Calculating:"));
    EXPECT_DOUBLE_EQ(progress.maximum, 8);
    EXPECT_EQ(progress.values, std::vector<double>({0, 1, 2, 3, 4, 5, 6, 7, 8, 8, 8}));
    EXPECT_EQ(progress.steps, (std::vector<std::pair<int, int>>{{1, 1}, {0, 0}}));
    ASSERT_EQ(app.fake.shownReports().size(), 1u);
    EXPECT_EQ(records.size(), 8u);
    EXPECT_EQ(records[0].Lane, 1);
}

// The search plans a spacing's engine jobs as the ordinary run does: the same job files in
// the same order, so that its answer can be reproduced row by row in an ordinary run.
TEST_F(RunFixture, SearchJobsOfASpacingAreTheOrdinaryRunsJobs)
{
    app.AddNzTables();
    engine.observers = 2;
    engine.Install();
    JobState& job = app.state.Job;
    for (const int country : {0, 1}) {
        SCOPED_TRACE(country);
        engine.jobs.clear();
        app.state.Shell.CountryMode = static_cast<std::int16_t>(country);
        job.JobLanes = 2;
        job.JobLaneWidth = 3.5f;
        job.JobSpacingUpto = 30;
        const JobSpacings spacings(app.state, app.state.Luminaire.CurrentITable, app.state.Luminaire.ITableLumNumber,
                                   1.5f, app.state.Luminaire.LumFlux);
        ASSERT_TRUE(spacings.Problem().isEmpty()) << spacings.Problem().toStdString();
        EXPECT_EQ(country == 1 ? RunNewZealandCalculation(context, progress) : RunAustralianCalculation(context, progress),
                  RunOutcome::Completed);
        QStringList planned;
        for (const QStringList& lines : spacings.Jobs(300))
            planned << lines.join(u'\n');
        EXPECT_EQ(static_cast<int>(planned.size()), spacings.JobsPerSpacing());
        EXPECT_EQ(planned.size(), country == 1 ? 8 : 2);
        EXPECT_EQ(engine.jobs, planned);
    }
}

TEST_F(RunFixture, NewZealandRunWithoutResultsEndsTheSpacingForBothSurfaces)
{
    app.AddNzTables();
    engine.writeReport = false;
    engine.Install();
    app.state.Job.JobLanes = 2;
    app.state.Job.JobLaneWidth = 3.5f;
    EXPECT_EQ(RunNewZealandCalculation(context, progress), RunOutcome::Completed);
    EXPECT_EQ(Rows(), QStringList({QStringLiteral(" 30.00  NO RESULTS AVAILABLE - ERROR WHEN READING FROM VELOUT FILE"),
                                   QStringLiteral(" "),
                                   QStringLiteral(" 40.00  NO RESULTS AVAILABLE - ERROR WHEN READING FROM VELOUT FILE"),
                                   QStringLiteral(" ")}));
    EXPECT_EQ(engine.jobs.size(), 2);
}

} // namespace
} // namespace lumivia
