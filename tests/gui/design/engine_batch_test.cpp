// The two ways of running many engine jobs: the engine program in scratch folders, and the
// engine's code on worker threads. Each job gets the same report, byte for byte, either way;
// lumivia-calc leaves the same report, engine files and kept copies either way.
#include "design_test_support.h"
#include "in_process_engine_batch.h"
#include "platform/qt/qt_system.h"
#include "process_engine_batch.h"
#include "scratch_files.h"
#include "settings_files.h"
#include "spacing_verdict.h"

#include <QDir>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace lumivia {
namespace {

// An application folder with the real engine, and the engine jobs of ordinary runs.
struct BatchJobs : ::testing::Test {
    test::DesignApp app;
    SystemClock clock;
    QtProcessRunner runner{clock};

    void SetUp() override { ASSERT_TRUE(QFile::copy(QStringLiteral(TRAVLUM_PATH), app.state.Shell.EnginePath)); }

    // The example jobs, and the jobs of Australian runs over every arrangement and both
    // traffic flows and of a New Zealand run, at spacings from the smallest to past the
    // engine's reach; then jobs the engine cannot read.
    std::vector<QStringList> Jobs()
    {
        std::vector<QStringList> jobs;
        for (const char* example : {"two-rows", "design/table-12m", "design/staggered-case"})
            jobs.push_back(test::FileLines(QStringLiteral(EXAMPLES_DIR "/") + QLatin1String(example) + QStringLiteral("/VELDAT")));
        app.AddNzTables();
        JobState& job = app.state.Job;
        job.JobLanes = 2;
        job.JobLaneWidth = 3.5f;
        for (int arrangement = 1; arrangement <= 8; ++arrangement) {
            job.JobArrangement = static_cast<std::int16_t>(arrangement);
            job.JobMedianWidth = arrangement >= 6 ? 4.0f : 0.0f;
            job.JobTrafficFlow = static_cast<std::int16_t>(arrangement % 2 + 1);
            const JobSpacings spacings(app.state, app.state.Luminaire.CurrentITable, 1, 1.5f, app.state.Luminaire.LumFlux);
            EXPECT_TRUE(spacings.Problem().isEmpty()) << spacings.Problem().toStdString();
            for (const int tenths : {1, 150, 333, 600})
                for (QStringList& lines : spacings.Jobs(tenths))
                    jobs.push_back(std::move(lines));
        }
        app.state.Shell.CountryMode = 1;
        const JobSpacings nz(app.state, app.state.Luminaire.CurrentITable, 1, 1.5f, app.state.Luminaire.LumFlux);
        EXPECT_TRUE(nz.Problem().isEmpty()) << nz.Problem().toStdString();
        for (QStringList& lines : nz.Jobs(300))
            jobs.push_back(std::move(lines));
        app.state.Shell.CountryMode = 0;
        jobs.push_back(jobs.back().mid(0, 4));  // cut short
        jobs.push_back({});
        return jobs;
    }

    // The saved job's spacings as an Australian search and as a New Zealand one.
    std::vector<JobSpacings> AustralianAndNewZealandSpacings()
    {
        app.AddNzTables();
        std::vector<JobSpacings> searches;
        searches.emplace_back(app.state, app.state.Luminaire.CurrentITable, 1, 1.5f, app.state.Luminaire.LumFlux);
        app.state.Shell.CountryMode = 1;
        searches.emplace_back(app.state, app.state.Luminaire.CurrentITable, 1, 1.5f, app.state.Luminaire.LumFlux);
        app.state.Shell.CountryMode = 0;
        return searches;
    }
};

void ExpectSame(const std::vector<EngineJobResult>& a, const std::vector<EngineJobResult>& b)
{
    ASSERT_EQ(a.size(), b.size());
    for (std::size_t i = 0; i < a.size(); ++i) {
        SCOPED_TRACE("job " + std::to_string(i));
        EXPECT_EQ(a[i].Status, b[i].Status);
        EXPECT_EQ(a[i].Report, b[i].Report);
        EXPECT_EQ(a[i].Fault, b[i].Fault);
        EXPECT_EQ(a[i].Results.Status, b[i].Results.Status);
        EXPECT_EQ(a[i].Results.Lbar, b[i].Results.Lbar);
        EXPECT_EQ(a[i].Results.TI, b[i].Results.TI);
    }
}

TEST_F(BatchJobs, TheEnginesCodeGivesTheProgramsReportsByteForByte)
{
    const std::vector<QStringList> jobs = Jobs();
    ProcessEngineBatch program(runner, clock, app.state.Shell.EnginePath, 2);
    InProcessEngineBatch inProcess(app.state.Shell.EnginePath, 2);
    program.KeepReports(true);
    inProcess.KeepReports(true);
    const std::vector<EngineJobResult> byProgram = program.Run(jobs);
    const std::vector<EngineJobResult> byCode = inProcess.Run(jobs);
    ExpectSame(byCode, byProgram);
    EXPECT_EQ(inProcess.EngineRuns(), static_cast<int>(jobs.size()));

    // The corpus holds clean reports, the engine's refusals and jobs it cannot read.
    const auto count = [&](auto test) { return std::count_if(byCode.begin(), byCode.end(), test); };
    EXPECT_GT(count([](const EngineJobResult& r) { return r.Results.Status == EngineResultStatus::Read; }), 20);
    EXPECT_GT(count([](const EngineJobResult& r) { return r.Report.contains(" ERROR NO 16"); }), 0);
    EXPECT_EQ(count([](const EngineJobResult& r) { return r.Fault.contains(QLatin1String("exit code 1")); }), 2);
    EXPECT_EQ(byCode.back().Report, EmptyReportMarker());
}

TEST_F(BatchJobs, EightThreadsGiveEveryJobItsOwnReport)
{
    std::vector<QStringList> jobs = Jobs();
    const std::size_t one = jobs.size();
    for (int copy = 0; copy < 2; ++copy)
        jobs.insert(jobs.end(), jobs.begin(), jobs.begin() + static_cast<std::ptrdiff_t>(one));
    InProcessEngineBatch serial(app.state.Shell.EnginePath, 1);
    InProcessEngineBatch eight(app.state.Shell.EnginePath, 8);
    serial.KeepReports(true);
    eight.KeepReports(true);
    int told = 0;
    const std::vector<EngineJobResult> expected = serial.Run(jobs);
    const std::vector<EngineJobResult> results = eight.Run(jobs, nullptr, [&] { ++told; });
    ExpectSame(results, expected);
    EXPECT_EQ(told, static_cast<int>(jobs.size()));
}

TEST_F(BatchJobs, ACancelStartsNoFurtherJob)
{
    std::vector<QStringList> jobs;
    const std::vector<QStringList> some = Jobs();
    while (jobs.size() < 1000)
        jobs.insert(jobs.end(), some.begin(), some.end());
    test::RecordingProgress progress;
    InProcessEngineBatch inProcess(app.state.Shell.EnginePath, 1);
    const std::vector<EngineJobResult> results = inProcess.Run(jobs, &progress, [&] { progress.RequestCancel(); });
    // One worker takes the jobs in order: those run, then those never started.
    const auto firstNotRun = std::find_if(results.begin(), results.end(),
                                          [](const EngineJobResult& r) { return r.Status == EngineJobStatus::NotRun; });
    EXPECT_NE(firstNotRun, results.end());
    EXPECT_TRUE(std::all_of(firstNotRun, results.end(),
                            [](const EngineJobResult& r) { return r.Status == EngineJobStatus::NotRun; }));
    EXPECT_EQ(inProcess.EngineRuns(), firstNotRun - results.begin());
}

// A search's batches: each spacing's jobs written by the workers. The bytes are those of the
// ordinary run's job files; eight threads over Australian units (both passes) and New
// Zealand units of eight jobs, batch after batch on the same workers, give each unit what the engine
// program gives it.
TEST_F(BatchJobs, JobsWrittenInTheWorkersGiveTheProgramsResultsUnitByUnit)
{
    const std::vector<JobSpacings> searches = AustralianAndNewZealandSpacings();
    std::vector<EngineBatch::JobWriter> units;
    for (const JobSpacings& spacings : searches) {
        ASSERT_TRUE(spacings.Problem().isEmpty()) << spacings.Problem().toStdString();
        for (const int tenths : {150, 301, 455}) {
            const std::vector<QStringList> lines = spacings.Jobs(tenths);
            const std::vector<QByteArray> bytes = spacings.EncodedJobs(tenths);
            ASSERT_EQ(bytes.size(), lines.size());
            for (std::size_t i = 0; i < lines.size(); ++i)
                EXPECT_EQ(bytes[i], ScratchLineBytes(lines[i])) << tenths << " job " << i;
            units.emplace_back([&spacings, tenths] { return spacings.EncodedJobs(tenths); });
        }
    }
    EXPECT_EQ(searches[1].JobsPerSpacing(), 8);

    ProcessEngineBatch program(runner, clock, app.state.Shell.EnginePath, 2);
    InProcessEngineBatch eight(app.state.Shell.EnginePath, 8);
    program.KeepReports(true);
    eight.KeepReports(true);
    const std::vector<std::vector<EngineJobResult>> expected = program.RunWritten(units);
    ASSERT_EQ(expected.size(), units.size());
    int told = 0;
    for (int batch = 0; batch < 3; ++batch) {
        SCOPED_TRACE("batch " + std::to_string(batch));
        const std::vector<std::vector<EngineJobResult>> results = eight.RunWritten(units, nullptr, [&] { ++told; });
        ASSERT_EQ(results.size(), units.size());
        for (std::size_t u = 0; u < units.size(); ++u) {
            SCOPED_TRACE("unit " + std::to_string(u));
            EXPECT_EQ(static_cast<int>(results[u].size()), searches[u / 3].JobsPerSpacing());
            ExpectSame(results[u], expected[u]);
        }
    }
    EXPECT_EQ(told, 3 * 3 * (searches[0].JobsPerSpacing() + 8));
    EXPECT_EQ(eight.EngineRuns(), told);
}

// A cancel leaves the units not yet written with one NotRun result, and the jobs of written
// units not yet run NotRun; nothing after the first unit not run has run.
TEST_F(BatchJobs, ACancelLeavesTheUnitsNotWrittenNotRun)
{
    app.AddNzTables();
    app.state.Shell.CountryMode = 1;
    const JobSpacings nz(app.state, app.state.Luminaire.CurrentITable, 1, 1.5f, app.state.Luminaire.LumFlux);
    std::vector<EngineBatch::JobWriter> units(200, [&nz] { return nz.EncodedJobs(300); });
    test::RecordingProgress progress;
    InProcessEngineBatch one(app.state.Shell.EnginePath, 1);
    const std::vector<std::vector<EngineJobResult>> results =
        one.RunWritten(units, &progress, [&] { progress.RequestCancel(); });
    ASSERT_EQ(results.size(), units.size());
    const auto notRun = [](const std::vector<EngineJobResult>& unit) {
        return std::any_of(unit.begin(), unit.end(), [](const EngineJobResult& r) { return r.Status == EngineJobStatus::NotRun; });
    };
    const auto first = std::find_if(results.begin(), results.end(), notRun);
    ASSERT_NE(first, results.end());
    EXPECT_TRUE(std::all_of(first, results.end(), notRun));
    EXPECT_EQ(results.back().size(), 1u);
    int run = 0;
    for (const auto& unit : results)
        run += static_cast<int>(std::count_if(unit.begin(), unit.end(),
                                              [](const EngineJobResult& r) { return r.Status == EngineJobStatus::Finished; }));
    EXPECT_EQ(one.EngineRuns(), run);
    EXPECT_GE(run, static_cast<int>(first - results.begin()) * 8);
}

// Units fed as others end, as the searches feed them: a chain of spacings for an Australian and
// a New Zealand luminaire, each unit fed when the one before it ended. The engine program's
// rounds and eight threads alike give every unit fed back once, with the results the program
// gives its spacing; a cancel ends an endless chain.
TEST_F(BatchJobs, UnitsFedAsOthersEndComeBackOnceWithTheProgramsResults)
{
    const std::vector<JobSpacings> searches = AustralianAndNewZealandSpacings();
    const std::vector<int> chain{150, 301, 455, 600};
    const auto writer = [&](std::size_t search, std::size_t link) -> EngineBatch::JobWriter {
        return [&searches, &chain, search, link] { return searches[search].EncodedJobs(chain[link]); };
    };

    ProcessEngineBatch program(runner, clock, app.state.Shell.EnginePath, 2);
    program.KeepReports(true);
    std::vector<EngineBatch::JobWriter> all;
    for (std::size_t search = 0; search < searches.size(); ++search)
        for (std::size_t link = 0; link < chain.size(); ++link)
            all.push_back(writer(search, link));
    const std::vector<std::vector<EngineJobResult>> expected = program.RunWritten(all);

    InProcessEngineBatch eight(app.state.Shell.EnginePath, 8);
    eight.KeepReports(true);
    for (EngineBatch* batch : std::initializer_list<EngineBatch*>{&program, &eight}) {
        SCOPED_TRACE(batch == &eight ? "eight threads" : "engine program");
        std::vector<std::pair<std::size_t, std::size_t>> fed;  // (search, link) by unit number
        std::vector<int> returns;
        const EngineBatch::UnitFeeder feed = [&](const EngineBatch::EndedUnit* ended) {
            std::vector<EngineBatch::JobWriter> writers;
            const auto add = [&](std::size_t search, std::size_t link) {
                fed.emplace_back(search, link);
                returns.push_back(0);
                writers.push_back(writer(search, link));
            };
            if (!ended) {
                add(0, 0);
                add(1, 0);
                return writers;
            }
            ++returns[ended->unit];
            const auto [search, link] = fed[ended->unit];
            ExpectSame(ended->results, expected[search * chain.size() + link]);
            if (link + 1 < chain.size())
                add(search, link + 1);
            return writers;
        };
        const int before = batch->EngineRuns();
        batch->RunFed(feed);
        EXPECT_EQ(fed.size(), all.size());
        EXPECT_EQ(returns, std::vector<int>(all.size(), 1));
        EXPECT_EQ(batch->EngineRuns() - before, 4 * (searches[0].JobsPerSpacing() + 8));

        test::RecordingProgress progress;
        std::size_t fedAfter = 0;
        const EngineBatch::UnitFeeder endless = [&](const EngineBatch::EndedUnit*) {
            ++fedAfter;
            return std::vector<EngineBatch::JobWriter>{writer(1, 0), writer(0, 0)};
        };
        batch->RunFed(endless, &progress, [&] {
            if (batch->EngineRuns() - before > 100)
                progress.RequestCancel();
        });
        EXPECT_TRUE(progress.CancelRequested());
        EXPECT_LT(batch->EngineRuns() - before, 200 + 16 * 8);
        EXPECT_GT(fedAfter, 1u);
    }
}

// The engine program's time limit runs on the clock it is given: a hanging engine costs 20 s of
// the injected clock's time and none of the machine's, and the batch ends with it.
TEST(ProcessEngineBatchClock, TheTimeLimitRunsOnTheInjectedClock)
{
    FakeDesktop fake;
    fake.QueueProcessResult({ProcessResult::Status::TimedOut, 0, QString()});
    fake.QueueProcessResult({ProcessResult::Status::Exited, 0, QString()});
    fake.QueueProcessResult({ProcessResult::Status::Exited, 0, QString()});
    const double start = fake.MonotonicSeconds();
    ProcessEngineBatch batch(fake, fake, QStringLiteral("/opt/travlum"), 2, 20000);
    const std::vector<EngineJobResult> results =
        batch.Run({QStringList{QStringLiteral("hangs")}, QStringList{QStringLiteral("ends")}, QStringList{QStringLiteral("next")}});
    ASSERT_EQ(results.size(), 3u);
    EXPECT_EQ(results[0].Status, EngineJobStatus::TimedOut);
    EXPECT_TRUE(results[0].Fault.contains(QLatin1String("did not finish within its time limit")));
    // The job beside it ended at once and was read (the fake engine leaves the marker).
    EXPECT_EQ(results[1].Status, EngineJobStatus::Finished);
    EXPECT_TRUE(results[1].Fault.contains(QLatin1String("left no report"))) << results[1].Fault.toStdString();
    // The third started beside the hanging one before the limit came.
    EXPECT_EQ(results[2].Status, EngineJobStatus::Finished);
    const double waited = fake.MonotonicSeconds() - start;
    EXPECT_GE(waited, 20.0);
    EXPECT_LT(waited, 21.0);
}

// --- lumivia-calc with the engine's code and with the engine program ---------------------------

// Two identical application folders: one runs the engine's code, the other the program.
struct CalcBothWays : ::testing::Test {
    test::DesignApp inProcess;
    test::DesignApp program;

    void SetUp() override
    {
        for (test::DesignApp* app : {&inProcess, &program}) {
            ASSERT_TRUE(QFile::copy(QStringLiteral(TRAVLUM_PATH), app->state.Shell.EnginePath));
            app->AddNzTables();
            app->state.Job.JobLanes = 2;
            app->state.Job.JobLaneWidth = 3.5f;
            app->state.Job.JobSpacingFrom = 20;
            app->state.Job.JobSpacingUpto = 40;
            app->state.Job.JobSpacingStep = 5;
            test::SaveJobForCalc(*app, QStringLiteral("lum.cie"));
        }
    }
    static void SetCountry(test::DesignApp& app, int country)
    {
        ASSERT_TRUE(WriteCountryMode(app.state.Shell.FileNames[kCountryFile], static_cast<std::int16_t>(country)));
    }
    // The report without the time of the run and the folder it ran in.
    static QString Timeless(QString text, const test::DesignApp& app)
    {
        static const QRegularExpression time(QStringLiteral("[0-9]{1,2}:[0-9]{2}(:[0-9]{2})?"));
        text.replace(app.dir.path(), QStringLiteral("<app>"));
        return text.replace(time, QStringLiteral("<time>"));
    }
    // The engine's files the run leaves in the folder, and the kept copies of its reports.
    static std::map<QString, QByteArray> EngineFiles(const test::DesignApp& app)
    {
        std::map<QString, QByteArray> files;
        for (const QString& name : QDir(app.dir.path()).entryList({QStringLiteral("VEL*")}, QDir::Files))
            files[name] = test::ReadBytes(app.Path(name));
        return files;
    }
};

TEST_F(CalcBothWays, ReportsEngineFilesAndKeptCopiesAreTheSame)
{
    struct Case {
        int country;
        QStringList args;
    };
    const QStringList csv{QStringLiteral("--csv")};
    const std::vector<Case> cases{{0, {}},
                                  {0, csv},
                                  {1, {}},
                                  {0, {QStringLiteral("--itable"), QStringLiteral("lum.cie"), QStringLiteral("--itable"),
                                       QStringLiteral("lum2.cie")}}};
    test::WriteFileLines(inProcess.Path(QStringLiteral("lum2.cie")), test::ScaledITable(1.3));
    test::WriteFileLines(program.Path(QStringLiteral("lum2.cie")), test::ScaledITable(1.3));
    test::RememberLuminaire(inProcess, QStringLiteral("lum2.cie"), 6.85f);
    test::RememberLuminaire(program, QStringLiteral("lum2.cie"), 6.85f);
    for (const Case& c : cases) {
        for (const char* jobs : {"1", "2"}) {
            SCOPED_TRACE(QStringLiteral("country %1, %2, --jobs %3").arg(c.country).arg(c.args.join(u' ')).arg(QLatin1String(jobs)).toStdString());
            SetCountry(inProcess, c.country);
            SetCountry(program, c.country);
            const QStringList args = QStringList{QStringLiteral("--jobs"), QLatin1String(jobs)} + c.args;
            const test::CalcRun byCode = test::RunCalc(inProcess.dir.path(), args);
            const test::CalcRun byProgram = test::RunCalc(program.dir.path(), QStringList{QStringLiteral("--engine-process")} + args);
            ASSERT_EQ(byCode.exitCode, 0) << byCode.err.toStdString();
            ASSERT_EQ(byProgram.exitCode, 0) << byProgram.err.toStdString();
            EXPECT_EQ(Timeless(byCode.out, inProcess), Timeless(byProgram.out, program));
            EXPECT_TRUE(byCode.out.contains(QLatin1String("YES")) || byCode.out.contains(QLatin1String("NO")));
            const auto files = EngineFiles(inProcess);
            EXPECT_EQ(files, EngineFiles(program));
            EXPECT_TRUE(files.count(QStringLiteral("VELDAT")) && files.count(QStringLiteral("VELOUT")));
            EXPECT_GT(files.size(), 3u);
        }
    }
}

} // namespace
} // namespace lumivia
