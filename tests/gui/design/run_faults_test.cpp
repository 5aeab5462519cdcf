// Faults during a calculation, made for real: engines that cannot start, crash, fail, hang or
// write something else than a report, a report file the disk cuts short, two calculations in
// one folder, an I-table cut short after it was chosen. None of them may read as a result.
#include "design_run.h"

#include "design_test_support.h"
#include "process_engine_batch.h"
#include "forms/design_menu.h"
#include "platform/qt/qt_system.h"
#include "../file_size_limit.h"
#include "run_lock.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QLockFile>
#include <QProcess>
#include <gtest/gtest.h>

namespace lumivia {
namespace {

const QString kFakeEngine = QStringLiteral(FAKE_ENGINE_PATH);

QStringList ValidReport()
{
    return test::CannedReport({{RowValues{1.2f, 0.5f, 0.6f, 0.6f, 9.0f, 0.7f}}});
}

// --- the engine program, several at once ------------------------------------------------------

struct ProcessBatch {
    SystemClock clock;
    QtProcessRunner runner{clock};
    ProcessEngineBatch Make(const QString& engine, int parallel, int timeLimitMs)
    {
        return ProcessEngineBatch(runner, clock, engine, parallel, timeLimitMs);
    }
};

struct PoolCase {
    const char* mode;
    const char* fault;  // words of the fault; empty: no fault
};

TEST(EngineBatchFaults, EachWayAnEngineFailsIsNamedAndReadsAsNoResults)
{
    const std::vector<PoolCase> cases{{"report", ""},
                                      {"nothing", "left no report"},
                                      {"crash", "crashed"},
                                      {"status", "exit code 3"},
                                      {"garbage", "not one it writes"}};
    std::vector<QStringList> jobs;
    for (const PoolCase& c : cases)
        jobs.push_back(QStringList{QString::fromLatin1(c.mode)} + ValidReport());
    ProcessBatch engines;
    ProcessEngineBatch pool = engines.Make(kFakeEngine, 2, 20000);
    ASSERT_TRUE(pool.Problem().isEmpty());
    const std::vector<EngineJobResult> results = pool.Run(jobs);
    ASSERT_EQ(results.size(), cases.size());
    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].mode);
        EXPECT_EQ(results[i].Status, EngineJobStatus::Finished);
        if (*cases[i].fault == '\0') {
            EXPECT_TRUE(results[i].Fault.isEmpty()) << results[i].Fault.toStdString();
            EXPECT_EQ(results[i].Results.Status, EngineResultStatus::Read);
        } else {
            EXPECT_TRUE(results[i].Fault.contains(QLatin1String(cases[i].fault))) << results[i].Fault.toStdString();
            EXPECT_NE(results[i].Results.Status, EngineResultStatus::Read);
        }
    }

    ProcessEngineBatch missing = engines.Make(QDir::temp().filePath(QStringLiteral("no-such-engine-here")), 1, 20000);
    const std::vector<EngineJobResult> none = missing.Run({QStringList{QStringLiteral("report")} + ValidReport()});
    EXPECT_EQ(none[0].Status, EngineJobStatus::StartFailed);
    EXPECT_TRUE(none[0].Fault.contains(QLatin1String("could not be started"))) << none[0].Fault.toStdString();
}

// An engine that hangs hangs on every job: the first time-out ends the batch instead of
// costing the time limit once for each job.
TEST(EngineBatchFaults, TheFirstTimeOutEndsTheBatch)
{
    std::vector<QStringList> jobs(8, QStringList{QStringLiteral("sleep")});
    ProcessBatch engines;
    ProcessEngineBatch pool = engines.Make(kFakeEngine, 2, 300);
    const std::vector<EngineJobResult> results = pool.Run(jobs);
    int timedOut = 0;
    int notRun = 0;
    for (const EngineJobResult& r : results) {
        timedOut += r.Status == EngineJobStatus::TimedOut ? 1 : 0;
        notRun += r.Status == EngineJobStatus::NotRun ? 1 : 0;
    }
    EXPECT_EQ(pool.EngineRuns(), 2);
    EXPECT_EQ(timedOut, 2);
    EXPECT_EQ(notRun, 6);
}

// The scratch folder of a pool whose program was killed goes at the next start; one in use
// stays.
TEST(EngineBatchFaults, AbandonedScratchFoldersAreRemovedAndOnesInUseKept)
{
    QProcess killed;
    // A child that makes a pool's folder the way the pool does, then is killed.
    const QString folder = QDir::temp().filePath(QStringLiteral("lumivia-engine-test%1").arg(QCoreApplication::applicationPid()));
    ASSERT_TRUE(QDir().mkpath(folder + QStringLiteral("/0")));
    test::WriteFileLines(folder + QStringLiteral("/0/VELDAT"), {QStringLiteral("job")});
    // A lock whose process has gone: written by a process that then ended.
    killed.start(QStringLiteral("/bin/sleep"), {QStringLiteral("0.1")});
    ASSERT_TRUE(killed.waitForStarted());
    const qint64 pid = killed.processId();
    ASSERT_TRUE(killed.waitForFinished());
    {
        QFile lock(folder + QStringLiteral("/owner.lck"));
        ASSERT_TRUE(lock.open(QIODevice::WriteOnly));
        lock.write(QByteArray::number(pid) + "\nlumivia-calc\n" + QSysInfo::machineHostName().toUtf8() + "\n");
    }
    ProcessBatch engines;
    ProcessEngineBatch inUse = engines.Make(kFakeEngine, 1, 20000);
    ASSERT_TRUE(inUse.Problem().isEmpty());

    EXPECT_GE(RemoveAbandonedEngineFolders(), 1);
    EXPECT_FALSE(QFileInfo::exists(folder));
    // The live pool still runs in its folder.
    const std::vector<EngineJobResult> results = inUse.Run({QStringList{QStringLiteral("report")} + ValidReport()});
    EXPECT_TRUE(results[0].Fault.isEmpty()) << results[0].Fault.toStdString();
}

// --- lumivia-calc ---------------------------------------------------------------------------

// An application folder with the saved job and the stand-in engine as its engine.
struct CalcFaults : ::testing::Test {
    test::DesignApp app;

    void SetUp() override
    {
        ASSERT_TRUE(QFile::copy(kFakeEngine, app.state.Shell.EnginePath));
        test::SaveJobForCalc(app, QStringLiteral("lum.cie"));
        // Engines of a pool run in scratch folders: they take their mode from here too.
        qputenv("FAKE_ENGINE_FOLDER", app.dir.path().toLocal8Bit());
    }
    void TearDown() override { qunsetenv("FAKE_ENGINE_FOLDER"); }
    void Mode(const char* mode)
    {
        test::WriteFileLines(app.Path(QStringLiteral("fake-engine.mode")), {QString::fromLatin1(mode)});
        test::WriteFileLines(app.Path(QStringLiteral("fake-engine.report")), ValidReport());
    }
    // The engine program, as these faults are its own.
    test::CalcRun Calc(const QStringList& args)
    {
        return test::RunCalc(app.dir.path(), QStringList{QStringLiteral("--engine-process")} + args);
    }
};

TEST_F(CalcFaults, AnEngineThatFailsIsNamedOnStandardErrorWithStatusFive)
{
    for (const char* jobs : {"1", "2"}) {
        for (const auto& [mode, words] : std::vector<std::pair<const char*, const char*>>{
                 {"crash", "crashed"}, {"status", "exit code 3"}, {"garbage", "not one it writes"}, {"nothing", "left no report"}}) {
            SCOPED_TRACE(std::string(mode) + " with --jobs " + jobs);
            Mode(mode);
            const test::CalcRun run = Calc({QStringLiteral("--jobs"), QLatin1String(jobs)});
            EXPECT_EQ(run.exitCode, 5) << run.err.toStdString();
            EXPECT_TRUE(run.err.contains(QLatin1String(words))) << run.err.toStdString();
            EXPECT_TRUE(run.err.contains(QLatin1String("spacing 30.00 m"))) << run.err.toStdString();
            // The rows stand as the report gives them: no results, never a figure.
            const QStringList rows = test::ReportRows(app.state.Shell.FileNames[kSpacingResultsFile]);
            ASSERT_FALSE(rows.isEmpty());
            for (const QString& row : rows)
                EXPECT_TRUE(row.contains(QLatin1String("NO RESULTS"))) << row.toStdString();
        }
    }
    Mode("report");
    const test::CalcRun clean = Calc({});
    EXPECT_EQ(clean.exitCode, 0) << clean.err.toStdString();
    EXPECT_TRUE(clean.err.isEmpty()) << clean.err.toStdString();
    // More engines than the processors can run are capped, and said so.
    const test::CalcRun capped = Calc({QStringLiteral("--jobs"), QStringLiteral("100000")});
    EXPECT_EQ(capped.exitCode, 0) << capped.err.toStdString();
    EXPECT_TRUE(capped.err.contains(QLatin1String("run at once"))) << capped.err.toStdString();
}

TEST_F(CalcFaults, TheSearchStopsOnAFailedEngineInsteadOfAnsweringASmallerSpacing)
{
    Mode("crash");
    const test::CalcRun run = Calc({QStringLiteral("--max-spacing")});
    EXPECT_EQ(run.exitCode, 5) << run.err.toStdString();
    EXPECT_TRUE(run.err.contains(QLatin1String("the search stopped"))) << run.err.toStdString();
    EXPECT_TRUE(run.err.contains(QLatin1String("crashed"))) << run.err.toStdString();
    EXPECT_FALSE(run.out.contains(QLatin1String("lum.cie,"))) << run.out.toStdString();
}

// The disk fills while the report is written: the run says so and exits 5.
TEST_F(CalcFaults, AReportCutShortByTheDiskIsAFault)
{
    Mode("report");
    app.state.Job.JobSpacingFrom = 10;
    app.state.Job.JobSpacingUpto = 100;
    app.state.Job.JobSpacingStep = 1;
    test::SaveJobForCalc(app, QStringLiteral("lum.cie"));
    const QString report = app.state.Shell.FileNames[kSpacingResultsFile];
    const test::CalcRun whole = Calc({QStringLiteral("--jobs"), QStringLiteral("1")});
    ASSERT_EQ(whole.exitCode, 0) << whole.err.toStdString();
    const qint64 reportSize = QFileInfo(report).size();
    const qint64 jobSize = QFileInfo(app.state.Shell.EngineInputPath).size();
    ASSERT_GT(reportSize, jobSize + 4000);
    // Room for the engine's files and the start of the report, not its end.
    const qint64 limit = (reportSize + jobSize) / 2;
    QProcess calc;
    test::LimitFileSize(calc, static_cast<rlim_t>(limit));
    calc.start(QStringLiteral(LUMIVIA_CALC_PATH), {app.dir.path()});
    ASSERT_TRUE(calc.waitForFinished(60000));
    const QString err = QString::fromLocal8Bit(calc.readAllStandardError());
    EXPECT_EQ(calc.exitCode(), 5) << err.toStdString();
    EXPECT_TRUE(err.contains(QLatin1String("cannot be written in full"))) << err.toStdString();
    EXPECT_TRUE(err.contains(QFileInfo(report).fileName())) << err.toStdString();
    EXPECT_LE(QFileInfo(report).size(), limit);
}

TEST_F(CalcFaults, AnITableCutShortAfterItWasChosenIsRefusedBeforeAnyEngineRun)
{
    Mode("report");
    QStringList table = test::ExampleITable();
    table = table.mid(0, table.size() / 2);
    test::WriteFileLines(app.Path(QStringLiteral("lum.cie")), table);
    for (const QStringList& args : {QStringList{}, QStringList{QStringLiteral("--max-spacing")}}) {
        SCOPED_TRACE(args.join(u' ').toStdString());
        QFile::remove(app.state.Shell.EngineInputPath);
        const test::CalcRun run = Calc(args);
        EXPECT_EQ(run.exitCode, 1) << run.err.toStdString();
        EXPECT_TRUE(run.err.contains(QLatin1String("lum.cie"))) << run.err.toStdString();
        EXPECT_FALSE(QFile::exists(app.state.Shell.EngineInputPath));
    }
}

// Another calculation holds the folder: --no-wait refuses, otherwise the run waits for it.
TEST_F(CalcFaults, ACalculationInTheSameFolderIsWaitedForOrRefused)
{
    Mode("report");
    QLockFile other(RunLockPath(app.state.Shell));
    ASSERT_TRUE(other.tryLock(0));

    const test::CalcRun refused = Calc({QStringLiteral("--no-wait")});
    EXPECT_EQ(refused.exitCode, 1);
    EXPECT_TRUE(refused.err.contains(QLatin1String("Another calculation is running"))) << refused.err.toStdString();
    EXPECT_FALSE(QFile::exists(app.state.Shell.FileNames[kSpacingResultsFile]));

    QProcess waiting;
    waiting.start(QStringLiteral(LUMIVIA_CALC_PATH), {app.dir.path()});
    QByteArray err;
    QElapsedTimer clock;
    clock.start();
    while (!err.contains("waiting") && clock.elapsed() < 30000) {
        waiting.waitForReadyRead(200);
        err += waiting.readAllStandardError();
    }
    EXPECT_TRUE(err.contains("waiting")) << err.toStdString();
    EXPECT_EQ(waiting.state(), QProcess::Running);
    other.unlock();
    ASSERT_TRUE(waiting.waitForFinished(60000));
    EXPECT_EQ(waiting.exitCode(), 0) << waiting.readAllStandardError().toStdString();
    EXPECT_FALSE(test::ReportRows(app.state.Shell.FileNames[kSpacingResultsFile]).isEmpty());
}

// The desktop program's Calculate: the same faults told in a message after the report, and
// a calculation of another program in the folder refused before anything runs.
TEST_F(CalcFaults, TheDesktopProgramTellsTheFaultsAndWaitsForNoOne)
{
    SystemClock clock;
    QtProcessRunner runner{clock};
    Desktop desktop = app.desktop();
    desktop.processes = &runner;
    test::RecordingProgress progress;
    SpacingRun run = EngineSpacingRun(JobCountry::Australia, app.state, desktop, {});
    const auto lastMessage = [&] { return app.fake.messages().empty() ? QString() : app.fake.messages().back().text; };

    Mode("crash");
    app.state.Job.CalcState = -1;
    run(progress);
    ASSERT_FALSE(app.fake.shownReports().empty());
    EXPECT_TRUE(lastMessage().contains(QLatin1String("crashed"))) << lastMessage().toStdString();

    Mode("report");
    const std::size_t shown = app.fake.shownReports().size();
    QLockFile other(RunLockPath(app.state.Shell));
    ASSERT_TRUE(other.tryLock(0));
    app.state.Job.CalcState = -1;
    run(progress);
    EXPECT_EQ(app.fake.shownReports().size(), shown);
    EXPECT_TRUE(lastMessage().contains(QLatin1String("Another calculation is running"))) << lastMessage().toStdString();
    other.unlock();

    const std::size_t messages = app.fake.messages().size();
    app.state.Job.CalcState = -1;
    run(progress);
    EXPECT_EQ(app.fake.shownReports().size(), shown + 1);
    EXPECT_EQ(app.fake.messages().size(), messages);
}

// Two real runs at once over one folder, each with its own I-table: each report holds its own
// rows, the ones a run alone gives.
TEST(CalcTogether, TwoRunsInOneFolderKeepTheirOwnRows)
{
    test::DesignApp app;
    ASSERT_TRUE(QFile::copy(QStringLiteral(TRAVLUM_PATH), app.state.Shell.EnginePath));
    app.state.Job.JobSpacingFrom = 20;
    app.state.Job.JobSpacingUpto = 40;
    app.state.Job.JobSpacingStep = 1;
    test::SaveJobForCalc(app, QStringLiteral("lum.cie"));
    QTemporaryDir tables;
    const QString a = tables.filePath(QStringLiteral("a.cie"));
    const QString b = tables.filePath(QStringLiteral("b.cie"));
    test::WriteFileLines(a, test::ExampleITable());
    test::WriteFileLines(b, test::ScaledITable(0.5));
    test::RememberLuminaire(app, a, 6.85f);
    test::RememberLuminaire(app, b, 6.85f);
    const auto alone = [&](const QString& table) {
        const test::CalcRun run = test::RunCalc(app.dir.path(), {QStringLiteral("--csv"), QStringLiteral("--jobs"),
                                                                 QStringLiteral("1"), QStringLiteral("--itable"), table});
        EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
        return run.out;
    };
    const QString onlyA = alone(a);
    const QString onlyB = alone(b);
    ASSERT_NE(onlyA, onlyB);

    QProcess first;
    QProcess second;
    for (auto [process, table] : {std::pair{&first, a}, std::pair{&second, b}})
        process->start(QStringLiteral(LUMIVIA_CALC_PATH), {QStringLiteral("--csv"), QStringLiteral("--jobs"),
                                                            QStringLiteral("1"), QStringLiteral("--itable"), table,
                                                            app.dir.path()});
    ASSERT_TRUE(first.waitForFinished(120000));
    ASSERT_TRUE(second.waitForFinished(120000));
    EXPECT_EQ(first.exitCode(), 0);
    EXPECT_EQ(second.exitCode(), 0);
    EXPECT_EQ(QString::fromLocal8Bit(first.readAllStandardOutput()), onlyA);
    EXPECT_EQ(QString::fromLocal8Bit(second.readAllStandardOutput()), onlyB);
}

} // namespace
} // namespace lumivia
