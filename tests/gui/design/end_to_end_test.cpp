// Whole calculations with the real engine: an Australian range, a New Zealand job on
// R-tables built for the test, a multi-file run, lumivia-calc giving the same rows as the
// job forms' own runs, and lumivia-calc refusing a saved job its form would refuse.
#include "design_run.h"

#include "config_records.h"
#include "design_test_support.h"
#include "forms/design_menu.h"
#include "forms/frm_job_aust.h"
#include "forms/frm_job_nz.h"
#include "job_file.h"
#include "multi_files.h"
#include "platform/qt/qt_system.h"
#include "rtable_block.h"
#include "saved_inputs.h"

#include "../file_size_limit.h"
#include "../read_only_folder.h"

#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <gtest/gtest.h>

#include <functional>
#include <map>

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
    QStringList Rows() const { return test::ReportRows(app.state.Shell.FileNames[kSpacingResultsFile]); }

    void SaveJobForCalc(const QString& iTable) { test::SaveJobForCalc(app, iTable); }

    using CalcRun = test::CalcRun;
    CalcRun Calc(const QStringList& args) { return test::RunCalc(app.dir.path(), args); }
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
    test::WriteFileLines(app.state.Shell.FileNames[kCountryFile], {QStringLiteral("1")});
    const CalcRun run = Calc({});
    EXPECT_NE(run.exitCode, 0);
    EXPECT_TRUE(run.err.contains(QLatin1String("(table 10) is not in the file"))) << run.err.toStdString();
    EXPECT_TRUE(run.out.isEmpty());
    EXPECT_FALSE(QFile::exists(app.state.Shell.EngineInputPath));
    EXPECT_FALSE(QFile::exists(app.state.Shell.FileNames[kSpacingResultsFile]));
}

TEST_F(RealEngine, MultiFileRunOverThreeTablesWithOneSpacingIsCondensed)
{
    QTemporaryDir tables;
    test::WriteFileLines(tables.filePath(QStringLiteral("base.cie")), test::ExampleITable());
    test::WriteFileLines(tables.filePath(QStringLiteral("dim.cie")), test::ScaledITable(0.8));
    test::WriteFileLines(tables.filePath(QStringLiteral("bright.cie")), test::ScaledITable(1.25));
    for (const char* name : {"base.cie", "dim.cie", "bright.cie"})
        test::RememberLuminaire(app, tables.filePath(QLatin1String(name)), 6.85f);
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
        EXPECT_EQ(rows[3 * f], QStringLiteral("Luminaire I-table: ") + names[f] + QStringLiteral("  (6.85 Klms, power not known)"));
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
    const QStringList saved = test::FileLines(app.state.Shell.FileNames[kSavedInputsFile]);
    const CalcRun run = Calc({});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_EQ(Rows(), inProgram);
    const QStringList printed = run.out.split(u'\n');
    const int first = static_cast<int>(printed.indexOf(QString(76, u'='))) + 1;
    ASSERT_GT(first, 0) << run.out.toStdString();
    EXPECT_EQ(printed.mid(first, inProgram.size()), inProgram);
    EXPECT_TRUE(run.out.contains(QLatin1String("TEST LIGHTING PTY LTD")));
    EXPECT_EQ(test::FileLines(app.state.Shell.FileNames[kSavedInputsFile]), saved);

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
    test::RememberLuminaire(app, tables.filePath(QStringLiteral("a.cie")), 6.85f);
    test::RememberLuminaire(app, tables.filePath(QStringLiteral("b.cie")), 6.85f);
    app.state.Job.JobSpacingUpto = 30;
    SaveJobForCalc(QStringLiteral("lum.cie"));
    run = Calc({QStringLiteral("--itable"), tables.filePath(QStringLiteral("a.cie")), QStringLiteral("--itable"),
                tables.filePath(QStringLiteral("b.cie"))});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_TRUE(run.out.contains(QLatin1String("\nLuminaire I-table: b.cie  (6.85 Klms, power not known)\n")))
        << run.out.toStdString();
    EXPECT_TRUE(run.out.contains(QLatin1String("I-table folder: ") + QDir::toNativeSeparators(tables.path()) + QDir::separator()))
        << run.out.toStdString();
    EXPECT_TRUE(QFile::exists(tables.filePath(QStringLiteral("MultiResults.dat"))));
}

// In a folder the program may not write, or on a full disk, the run ends saying which file
// it could not write and why, not that the engine left no report nor a row of no results.
TEST_F(RealEngine, ARunThatCannotWriteItsFilesSaysWhichAndWhy)
{
    QFile(app.state.Shell.RTablePath).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                     QFileDevice::ReadOther);
    RunOutcome outcome = RunOutcome::Completed;
    {
        const test::ReadOnlyFolder readOnly(app.dir.path());
        outcome = RunAustralianCalculation(context, progress);
    }
    EXPECT_EQ(outcome, RunOutcome::Ended);
    ASSERT_EQ(app.fake.messages().size(), 1u);
    QString text = app.fake.messages().back().text;
    EXPECT_FALSE(text.contains(QLatin1String("NOT FOUND"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("'") + app.state.Shell.AppPath)) << text.toStdString();
    EXPECT_TRUE(text.contains(QLatin1String("could not be written (Permission denied)"))) << text.toStdString();

    // A disk with room for the small files of the run but not for the 10 KB job.
    app.fake.ClearRecords();
    {
        const test::ScopedFileSizeLimit full(4096);
        outcome = RunAustralianCalculation(context, progress);
    }
    EXPECT_EQ(outcome, RunOutcome::Ended);
    ASSERT_EQ(app.fake.messages().size(), 1u);
    text = app.fake.messages().back().text;
    EXPECT_TRUE(text.contains(QStringLiteral("'") + app.state.Shell.AppPath)) << text.toStdString();
    EXPECT_TRUE(text.contains(QLatin1String("could not be written (File too large)"))) << text.toStdString();
}

// An I-table named on the command line whose working copy the disk refuses is not a table in
// the wrong format.
TEST_F(RealEngine, LumiviaCalcSaysAWorkingCopyCouldNotBeWritten)
{
    SaveJobForCalc(QStringLiteral("lum.cie"));
    QProcess calc;
    test::LimitFileSize(calc, 2048);
    calc.start(QStringLiteral(LUMIVIA_CALC_PATH), {QStringLiteral("--itable"), app.Path(QStringLiteral("lum.cie")),
                                                   app.dir.path()});
    ASSERT_TRUE(calc.waitForFinished(120000));
    const QString err = QString::fromLocal8Bit(calc.readAllStandardError());
    EXPECT_NE(calc.exitCode(), 0);
    EXPECT_FALSE(err.contains(QLatin1String("CIE/TRAVLUM Format"))) << err.toStdString();
    EXPECT_TRUE(err.contains(QLatin1String("could not be written (File too large)"))) << err.toStdString();
}

// The engine runs of the one-at-a-time run (runs) and of the engines run ahead (started),
// counted.
struct CountingRunner : ProcessRunner {
    ProcessRunner& real;
    int runs = 0;
    int started = 0;
    explicit CountingRunner(ProcessRunner& r) : real(r) {}
    std::unique_ptr<StartedProcess> Start(const QString& program, const QString& folder) override
    {
        ++started;
        return real.Start(program, folder);
    }
    void WaitForAny(int milliseconds) override { real.WaitForAny(milliseconds); }
    ProcessResult RunAndWait(const QString& program, const QString& folder, double limit) override
    {
        ++runs;
        return real.RunAndWait(program, folder, limit);
    }
    ProcessResult RunUntil(const QString& program, const QString& folder,
                           const std::function<bool()>& expired) override
    {
        ++runs;
        return real.RunUntil(program, folder, expired);
    }
};

// Everything a run leaves in the application folder and the report's rows.
struct RunFiles {
    QStringList rows;
    std::map<QString, QByteArray> files;
};

RunFiles FilesOfRun(const test::DesignApp& app, const QString& report)
{
    RunFiles out{test::ReportRows(report), {}};
    for (const QString& name : QDir(app.dir.path()).entryList({QStringLiteral("VELOUT*"), QStringLiteral("VELDAT")},
                                                             QDir::Files))
        out.files[name] = test::ReadBytes(app.Path(name));
    return out;
}

// Several engine programs at once, and the engine's code on one or two threads, give the
// rows, the kept reports and the VELDAT/VELOUT pair of the one-at-a-time run, with no engine
// run left to the one-at-a-time path.
TEST_F(RealEngine, ParallelRunsLeaveWhatTheSerialRunLeaves)
{
    CountingRunner counting(runner);
    desktop.processes = &counting;
    const auto runBoth = [&](const std::function<RunOutcome()>& run, const QString& report) {
        std::vector<RunFiles> outcome;
        struct Way {
            int parallel;
            bool inProcess;
        };
        for (const Way way : {Way{1, false}, Way{2, false}, Way{1, true}, Way{2, true}}) {
            SCOPED_TRACE(std::to_string(way.parallel) + (way.inProcess ? " in process" : " programs"));
            context.parallelJobs = way.parallel;
            context.engineInProcess = way.inProcess;
            counting.runs = 0;
            counting.started = 0;
            EXPECT_EQ(run(), RunOutcome::Completed);
            outcome.push_back(FilesOfRun(app, report));
            if (way.inProcess || way.parallel > 1)
                EXPECT_EQ(counting.runs, 0);
            else
                EXPECT_GT(counting.runs, 4);
            if (way.inProcess || way.parallel == 1)
                EXPECT_EQ(counting.started, 0);
            else
                EXPECT_GT(counting.started, 4);
            EXPECT_FALSE(outcome.back().rows.isEmpty());
            EXPECT_EQ(outcome.back().rows, outcome.front().rows);
            EXPECT_EQ(outcome.back().files, outcome.front().files);
        }
        EXPECT_GT(outcome[0].files.size(), 3u);
        context.engineInProcess = false;
    };

    // Australian, two-way arrangement 1 over three luminaires in multi-file mode.
    QTemporaryDir tables;
    test::WriteFileLines(tables.filePath(QStringLiteral("base.cie")), test::ExampleITable());
    test::WriteFileLines(tables.filePath(QStringLiteral("dim.cie")), test::ScaledITable(0.8));
    test::WriteFileLines(tables.filePath(QStringLiteral("bright.cie")), test::ScaledITable(1.25));
    for (const char* name : {"base.cie", "dim.cie", "bright.cie"})
        test::RememberLuminaire(app, tables.filePath(QLatin1String(name)), 6.85f);
    app.state.MultiFile.MultiFileMode = 1;
    ASSERT_EQ(AcceptMultiFileSelection(app.state.MultiFile, {"base.cie", "dim.cie", "bright.cie"}, tables.path()), 0);
    runBoth([&] { return RunAustralianCalculation(context, progress); },
            tables.filePath(QStringLiteral("MultiResults.dat")));

    // New Zealand, both surfaces, two lanes, two spacings.
    app.state.MultiFile.MultiFileMode = 0;
    app.AddNzTables();
    app.state.Job.JobLanes = 2;
    app.state.Job.JobLaneWidth = 3.5f;
    runBoth([&] { return RunNewZealandCalculation(context, progress); }, app.state.Shell.FileNames[kSpacingResultsFile]);
    EXPECT_TRUE(app.fake.messages().empty());
}

// Cancel while the engines run ahead: no further job starts, and the run stops after the
// spacing in progress as the one-at-a-time run does.
TEST_F(RealEngine, CancelWhileRunningAheadStopsAfterTheFirstSpacing)
{
    struct CancellingProgress final : test::RecordingProgress {
        void SetValue(double value) override
        {
            RecordingProgress::SetValue(value);
            RequestCancel();
        }
    } cancelling;
    CountingRunner counting(runner);
    desktop.processes = &counting;
    context.parallelJobs = 2;
    app.state.Job.CalcState = -1;
    app.state.Job.JobSpacingUpto = 60;
    ASSERT_EQ(RunAustralianCalculation(context, cancelling), RunOutcome::Aborted);
    const QStringList rows = Rows();
    // The spacing's rows, its blank line, then the abort lines.
    ASSERT_EQ(rows.size(), 6) << rows.join(u'\n').toStdString();
    EXPECT_TRUE(rows[0].startsWith(QLatin1String(" 30.00  Normal  ")));
    EXPECT_TRUE(rows[1].startsWith(QLatin1String(" 30.00  Oncoming")));
    EXPECT_TRUE(rows[4].startsWith(QLatin1String("               PROCESSING ABORTED BY USER AT ")));
    EXPECT_EQ(counting.runs, 0);
    EXPECT_FALSE(QFile::exists(app.Path(QStringLiteral("VELOUT-lumcie- 40m-Normal"))));
}

// --- the job forms' Calculate and lumivia-calc over the same folder ----------------------

// A job form filled in and calculated as a designer would, with the engine run the program
// wires behind it.
struct FormRun {
    QStringList rows;
    QByteArray savedInputs;
    bool ended = false;
};

void ChooseEntry(QWidget& form, const char* name, const QString& entry)
{
    auto* list = form.findChild<QComboBox*>(QString::fromLatin1(name));
    ASSERT_NE(list, nullptr) << name;
    const int index = list->findText(entry);
    ASSERT_GE(index, 0) << name << " " << entry.toStdString();
    list->setCurrentIndex(index);
    emit list->activated(index);
}

void TypeFields(QWidget& form, const std::vector<std::pair<const char*, QString>>& texts)
{
    for (const auto& [name, text] : texts) {
        auto* field = form.findChild<QLineEdit*>(QString::fromLatin1(name));
        ASSERT_NE(field, nullptr) << name;
        ASSERT_TRUE(field->isEnabled()) << name;
        field->setText(text);
    }
}

struct FormAndCalc : RealEngine {
    // Calculate pressed on `form`; the rows of the results report it wrote.
    FormRun Calculate(JobForm& form)
    {
        auto* calculate = form.findChild<QPushButton*>(QStringLiteral("CommandCalculate"));
        EXPECT_NE(calculate, nullptr);
        if (calculate)
            calculate->click();
        return {Rows(), test::ReadBytes(app.state.Shell.FileNames[kSavedInputsFile]), ended};
    }
    SpacingRun EngineRun(JobCountry country)
    {
        return EngineSpacingRun(country, app.state, desktop, [this] { ended = true; });
    }

    // lumivia-calc on the folder the form saved its job in; its rows must be the form's.
    void ExpectCalcGivesTheSameRows(const FormRun& gui, int countryMode)
    {
        ASSERT_TRUE(WriteConfigRecord(app.state.Shell.FileNames[kCompanyFile], 1, app.state.Shell.CompanyName));
        test::WriteFileLines(app.state.Shell.FileNames[kCountryFile], {QString::number(countryMode)});
        ASSERT_TRUE(QFile::remove(app.state.Shell.FileNames[kSpacingResultsFile]));
        const CalcRun run = Calc({});
        ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
        EXPECT_EQ(Rows(), gui.rows);
        // The printed report's rows follow its heading rule (wider in New Zealand mode).
        const QStringList printed = run.out.split(u'\n');
        const auto rule = std::find_if(printed.begin(), printed.end(),
                                       [](const QString& line) { return line.startsWith(QString(20, u'=')); });
        ASSERT_NE(rule, printed.end()) << run.out.toStdString();
        const int first = static_cast<int>(rule - printed.begin()) + 1;
        EXPECT_EQ(printed.mid(first, gui.rows.size()), gui.rows);
        EXPECT_EQ(test::ReadBytes(app.state.Shell.FileNames[kSavedInputsFile]), gui.savedInputs);
    }

    bool ended = false;
};

int RowsWithResults(const QStringList& rows)
{
    return static_cast<int>(std::count_if(rows.begin(), rows.end(), HasResults));
}

TEST_F(FormAndCalc, AustralianFormAndLumiviaCalcGiveIdenticalRows)
{
    FrmJobAust form(desktop, app.state, EngineRun(JobCountry::Australia));
    ChooseEntry(form, "ComboCategory", QStringLiteral(" V4"));
    ChooseEntry(form, "ComboRoadSurface", QStringLiteral(" CIE R2"));
    ChooseEntry(form, "ComboArrangement", test::Arrangement(4));
    TypeFields(form, {{"TextJobName", QStringLiteral("Form and calc")},
                      {"TextMountingHeight", QStringLiteral("11")},
                      {"TextSpacing", QStringLiteral("28")},
                      {"TextUpto", QStringLiteral("36")},
                      {"TextIncrement", QStringLiteral("4")},
                      {"TextCarriagewayWidth", QStringLiteral("9")},
                      {"TextOverhang1", QStringLiteral("1")},
                      {"TextOverhang2", QStringLiteral("0.5")},
                      {"TextOutreach2", QStringLiteral("1.5 m")}});
    form.findChild<QRadioButton*>(QStringLiteral("OptionTwoWay"))->setChecked(true);

    const FormRun gui = Calculate(form);
    EXPECT_FALSE(gui.ended);
    EXPECT_TRUE(app.fake.messages().empty());
    // Unequal overhangs two way: Normal and Oncoming for 28, 32 and 36 m.
    ASSERT_EQ(gui.rows.size(), 8) << gui.rows.join(u'\n').toStdString();
    EXPECT_TRUE(gui.rows[0].startsWith(QLatin1String(" 28.00  Normal  ")));
    EXPECT_TRUE(gui.rows[7].startsWith(QLatin1String(" 36.00  Oncoming")));
    EXPECT_EQ(RowsWithResults(gui.rows), 6);
    ExpectCalcGivesTheSameRows(gui, 0);
}

TEST_F(FormAndCalc, NewZealandFormAndLumiviaCalcGiveIdenticalRows)
{
    app.AddNzTables();
    app.state.Shell.CountryMode = 1;
    FrmJobNZ form(desktop, app.state, EngineRun(JobCountry::NewZealand));
    ChooseEntry(form, "ComboCategory", QStringLiteral(" V3"));
    ChooseEntry(form, "ComboArrangement", test::Arrangement(5));
    TypeFields(form, {{"TextJobName", QStringLiteral("Form and calc NZ")},
                      {"TextMountingHeight", QStringLiteral("12")},
                      {"TextSpacing", QStringLiteral("30")},
                      {"TextUpto", QStringLiteral("36")},
                      {"TextIncrement", QStringLiteral("6")},
                      {"TextLaneWidth", QStringLiteral("3.5")},
                      {"TextLanes", QStringLiteral("3")},
                      {"TextMedianWidth", QStringLiteral("4")},
                      {"TextOverhang1", QStringLiteral("1.2")}});
    form.findChild<QRadioButton*>(QStringLiteral("OptionOneWay"))->setChecked(true);

    const FormRun gui = Calculate(form);
    EXPECT_FALSE(gui.ended);
    EXPECT_TRUE(app.fake.messages().empty());
    // Three observer lanes on two NZ surfaces for 30 and 36 m.
    EXPECT_EQ(RowsWithResults(gui.rows), 12) << gui.rows.join(u'\n').toStdString();
    ExpectCalcGivesTheSameRows(gui, 1);
}

// Saved jobs the job form would refuse: lumivia-calc names the reason and runs nothing.
TEST_F(RealEngine, LumiviaCalcRefusesASavedJobItsFormWouldRefuse)
{
    struct Case {
        int countryMode;
        std::function<void(JobState&)> edit;
        const char* reason;
    };
    const Case cases[] = {
        {0, [](JobState& j) { j.JobSpacingFrom = 250; j.JobSpacingUpto = 260; },
         "Invalid data input in field (Luminaire Spacing: 250)"},
        // An increment below 1 is not shown by the Australian form, leaving upto alone; the
        // refusal names the increment saved.
        {0, [](JobState& j) { j.JobSpacingStep = 0.5f; },
         "Maximum Spacing & Increment field used incorrectly (Luminaire Spacing upto: 40, in increments of: .5)"},
        {0, [](JobState& j) { j.JobSpacingFrom = 1.5f; j.JobSpacingUpto = 200; j.JobSpacingStep = 1; },
         "NO more than 99 separate calculations can be done (Luminaire Spacing in increments of: 1)"},
        {0, [](JobState& j) { j.JobTrafficFlow = 0; },
         "You must select a Traffic Flow - either One way or Two way traffic on the carriageway. "
         "(Carriageway Traffic Flow: none)"},
        {1, [](JobState& j) { j.JobLanes = 4; j.JobLaneWidth = 6.5f; },
         "Product of No. of Lanes & Lane Width cannot be greater than 25 metres (35 metres in some cases). "
         "(Lane Width: 6.5, Lanes per Carriageway: 4)"},
        {1, [](JobState& j) { j.JobLanes = 3; j.JobLaneWidth = 3.5f; },
         "For 'Two Way' carriageway only 2, 4, 6, 8 or 10 lanes can be selected (ie. same no. on either side of "
         "centre line). (Lanes per Carriageway: 3)"},
    };
    const JobState valid = app.state.Job;
    for (const Case& c : cases) {
        app.state.Job = valid;
        app.state.Job.JobLanes = 2;
        app.state.Job.JobLaneWidth = 3.5f;
        c.edit(app.state.Job);
        SaveJobForCalc(app.state.Luminaire.CurrentITable);
        test::WriteFileLines(app.state.Shell.FileNames[kCountryFile], {QString::number(c.countryMode)});
        const QByteArray saved = test::ReadBytes(app.state.Shell.FileNames[kSavedInputsFile]);

        const CalcRun run = Calc({});
        EXPECT_NE(run.exitCode, 0) << c.reason;
        EXPECT_TRUE(run.err.contains(QLatin1String(c.reason))) << run.err.toStdString();
        EXPECT_TRUE(run.out.isEmpty()) << c.reason;
        EXPECT_EQ(test::ReadBytes(app.state.Shell.FileNames[kSavedInputsFile]), saved) << c.reason;
        for (const QString& path : {app.state.Shell.EngineInputPath, app.state.Shell.EngineOutputPath,
                                    app.state.Shell.FileNames[kSpacingResultsFile]})
            EXPECT_FALSE(QFile::exists(path)) << c.reason << " " << path.toStdString();
    }
}

// Saved values outside what their fields can hold (the forms' lists and limits, a whole
// number given as a fraction): lumivia-calc names the field and the value and runs nothing,
// instead of running a category 99 as V3 or a maintenance factor of 5.
TEST_F(RealEngine, LumiviaCalcRefusesASavedValueOutsideItsField)
{
    struct Case {
        int countryMode;
        int line;   // 0-2
        int field;  // 0-based
        const char* text;
        const char* named;
    };
    const Case cases[] = {
        {0, 0, 4, "-6.85", "Initial Lamp Flux: -6.85"},
        {0, 0, 5, "5", "Maintenance Factor: 5"},
        {0, 0, 5, "0", "Maintenance Factor: 0"},
        {0, 0, 6, "60", "Upcast Angle: 60"},
        {0, 0, 7, "8", "Light Source: 8"},
        {0, 0, 9, "7", "Ingress Protection Rating: 7"},
        {0, 0, 10, "-1", "UWLR: -1"},
        {0, 1, 1, "99", "Lighting Category: 99"},
        {1, 1, 1, "0", "Lighting Category: 0"},
        {0, 1, 2, "99", "Road Surface: 99"},
        {0, 1, 2, "-3", "Road Surface: -3"},
        {0, 1, 2, "2.5", "Road Surface: 2.5"},
        {0, 1, 3, "2.5", "Arrangement No.: 2.5"},
        {0, 2, 4, "3", "Carriageway Traffic Flow: 3"},
        {0, 2, 6, "-2", "Lanes per Carriageway: -2"},
        {1, 2, 6, "3.5", "Lanes per Carriageway: 3.5"},
        {1, 1, 1, "4.5", "Lighting Category: 4.5"},
    };
    app.state.Job.JobLanes = 2;
    app.state.Job.JobLaneWidth = 3.5f;
    for (const Case& c : cases) {
        SaveJobForCalc(app.state.Luminaire.CurrentITable);
        QStringList lines = test::FileLines(app.state.Shell.FileNames[kSavedInputsFile]);
        QStringList fields = lines[c.line].split(u',');
        fields[c.field] = QLatin1String(c.text);
        lines[c.line] = fields.join(u',');
        test::WriteFileLines(app.state.Shell.FileNames[kSavedInputsFile], lines);
        test::WriteFileLines(app.state.Shell.FileNames[kCountryFile], {QString::number(c.countryMode)});
        const QByteArray saved = test::ReadBytes(app.state.Shell.FileNames[kSavedInputsFile]);

        const CalcRun run = Calc({});
        EXPECT_EQ(run.exitCode, 1) << c.named;
        EXPECT_TRUE(run.err.contains(QLatin1String(c.named))) << run.err.toStdString();
        EXPECT_TRUE(run.out.isEmpty()) << c.named;
        EXPECT_EQ(test::ReadBytes(app.state.Shell.FileNames[kSavedInputsFile]), saved) << c.named;
        for (const QString& path : {app.state.Shell.EngineInputPath, app.state.Shell.FileNames[kSpacingResultsFile]})
            EXPECT_FALSE(QFile::exists(path)) << c.named << " " << path.toStdString();
    }
}

// A UWLR that cannot be calculated (no scratch folder for the table's checked copy: the
// temporary folder is a file) refuses the run in either country, instead of printing rows
// with a UWLR of 0. In Australian mode the check of the I-table before the run needs the
// same scratch folder and refuses first, naming it.
TEST_F(RealEngine, LumiviaCalcRefusesARunWhoseUwlrCannotBeCalculated)
{
    app.AddNzTables();
    app.state.Job.JobLanes = 2;
    app.state.Job.JobLaneWidth = 3.5f;
    SaveJobForCalc(app.state.Luminaire.CurrentITable);
    const QString table = app.Path(QStringLiteral("lum.cie"));
    const QString problem = "the UWLR of " + table + " cannot be calculated";
    test::WriteFileLines(app.Path(QStringLiteral("not a folder")), {QStringLiteral("x")});
    for (const auto& [country, refusal] :
         {std::pair{0, "lumivia-calc: The I-table '" + table + "' cannot be calculated: no scratch folder for its working copy in '" +
                           app.Path(QStringLiteral("not a folder")) + "': Not a directory"},
          {1, "lumivia-calc: " + problem}}) {
        test::WriteFileLines(app.state.Shell.FileNames[kCountryFile], {QString::number(country)});
        QProcess calc;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("TMPDIR"), app.Path(QStringLiteral("not a folder")));
        calc.setProcessEnvironment(environment);
        calc.start(QStringLiteral(LUMIVIA_CALC_PATH),
                   {QStringLiteral("--jobs"), QStringLiteral("1"), QStringLiteral("--itable"), table, app.dir.path()});
        ASSERT_TRUE(calc.waitForFinished(120000));
        const QString err = QString::fromLocal8Bit(calc.readAllStandardError());
        EXPECT_EQ(calc.exitCode(), 1) << country;
        EXPECT_TRUE(err.trimmed().endsWith(refusal)) << err.toStdString();
        EXPECT_TRUE(calc.readAllStandardOutput().isEmpty()) << country;
        EXPECT_FALSE(QFile::exists(app.state.Shell.FileNames[kSpacingResultsFile])) << country;
    }
}

// lumivia-calc --limit: a job that complies with its category, run with a TI limit just
// below its row's, says NO and names the limit in the heading. A limit that cannot be read
// is a usage error, one looser than the category's is refused, and the saved job's own
// limits (its fourth line) apply unless a --limit of the same criterion replaces them.
// lumivia-calc --save-job writes the folder's saved job, with its outreach texts, as a job
// file in a folder with blanks and a macron; --job runs that file in place of the folder's
// own saved job, changed since, with the same rows and summary; --summary prints only the
// summary that closes the report.
TEST_F(RealEngine, LumiviaCalcSavesAndRunsJobFiles)
{
    JobState& job = app.state.Job;
    job.JobTrafficFlow = 1;
    job.JobCarriagewayWidth = 8;
    job.JobSpacingFrom = 20;
    job.JobSpacingUpto = 40;
    job.JobSpacingStep = 20;
    SaveJobForCalc(app.state.Luminaire.CurrentITable);
    job.JobOutreach1 = QStringLiteral("1.5 m arm");
    ASSERT_TRUE(WriteOutreachTexts(app.state.Shell.OutreachPath, job));
    const QString folder = app.dir.filePath(QStringLiteral("Ōtaki jobs"));
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString jobPath = folder + QStringLiteral("/MAIN ROAD Ōtaki.lvj");

    const CalcRun saved = Calc({QStringLiteral("--save-job"), jobPath});
    ASSERT_EQ(saved.exitCode, 0) << saved.err.toStdString();
    QString problem;
    const std::optional<JobFile> written = ReadJobFile(jobPath, &problem);
    ASSERT_TRUE(written) << problem.toStdString();
    EXPECT_EQ(written->Job.JobOutreach1, QStringLiteral("1.5 m arm"));
    EXPECT_EQ(written->Job.JobSpacingUpto, 40.0f);

    const CalcRun report = Calc({});
    const CalcRun summary = Calc({QStringLiteral("--summary")});
    ASSERT_EQ(summary.exitCode, 0) << summary.err.toStdString();
    const QStringList lines = summary.out.trimmed().split(u'\n');
    ASSERT_EQ(lines.size(), 6) << summary.out.toStdString();
    EXPECT_EQ(lines.mid(0, 3), QStringList({QStringLiteral("SUMMARY BY SPACING"), QStringLiteral("Spacing  Comply"),
                                            QStringLiteral("  (m)")}));
    EXPECT_TRUE(lines[3].startsWith(QLatin1String(" 20.00    "))) << lines[3].toStdString();
    EXPECT_TRUE(lines[4].startsWith(QLatin1String(" 40.00    "))) << lines[4].toStdString();
    EXPECT_TRUE(lines[5].startsWith(QLatin1String("Largest compliant spacing: "))) << lines[5].toStdString();
    // The report carries the same summary after its notes.
    EXPECT_TRUE(report.out.contains(lines.join(u'\n'))) << report.out.toStdString();

    // The folder's own job changes; the job file still runs as it was saved.
    job.JobSpacingFrom = 45;
    job.JobSpacingUpto = 0;
    SaveJobForCalc(app.state.Luminaire.CurrentITable);
    job.JobOutreach1.clear();
    ASSERT_TRUE(WriteOutreachTexts(app.state.Shell.OutreachPath, job));
    const CalcRun fromFile = Calc({QStringLiteral("--job"), jobPath, QStringLiteral("--summary")});
    ASSERT_EQ(fromFile.exitCode, 0) << fromFile.err.toStdString();
    EXPECT_EQ(fromFile.out, summary.out);
    const CalcRun fileReport = Calc({QStringLiteral("--job"), jobPath});
    EXPECT_TRUE(fileReport.out.contains(QLatin1String("Outreach Size: 1.5 m arm"))) << fileReport.out.toStdString();
    EXPECT_FALSE(Calc({}).out.contains(QLatin1String("Outreach Size:")));

    // A job file that cannot be used is named with its line; --summary is no CSV.
    QStringList bad = JobFileLines(*written);
    bad[2] = QStringLiteral("\"JOB\",9,3,1,10,20,0,0");
    const QString badPath = folder + QStringLiteral("/bad job.lvj");
    test::WriteFileLines(badPath, bad);
    const CalcRun refused = Calc({QStringLiteral("--job"), badPath});
    EXPECT_EQ(refused.exitCode, 1);
    EXPECT_TRUE(refused.err.contains(QStringLiteral("The job file '") + badPath +
                                     QStringLiteral("' cannot be used: line 3: Lighting Category: 9")))
        << refused.err.toStdString();
    EXPECT_EQ(Calc({QStringLiteral("--summary"), QStringLiteral("--csv")}).exitCode, 2);
}

TEST_F(RealEngine, LumiviaCalcAppliesLocalLimits)
{
    JobState& job = app.state.Job;
    job.JobTrafficFlow = 1;
    job.JobCarriagewayWidth = 8;
    job.JobSpacingFrom = 20;
    job.JobSpacingUpto = 0;
    SaveJobForCalc(app.state.Luminaire.CurrentITable);
    const QString inputs = app.state.Shell.FileNames[kSavedInputsFile];
    const QByteArray saved = test::ReadBytes(inputs);
    const auto verdict = [&](const QStringList& args) {
        const CalcRun run = Calc(QStringList{QStringLiteral("--csv")} + args);
        EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
        const QStringList lines = run.out.trimmed().split(u'\n');
        EXPECT_EQ(lines.size(), 2) << run.out.toStdString();
        return lines.value(1).split(u',');
    };
    const QStringList row = verdict({});
    ASSERT_EQ(row.size(), 13);
    ASSERT_EQ(row.last(), QStringLiteral("YES"));
    const QString limit = QString::number(row[9].toDouble() - 0.01, 'f', 2);
    ASSERT_GT(limit.toDouble(), 0.0);
    const QString tiLimit = QStringLiteral("TI<=") + limit;

    EXPECT_EQ(verdict({QStringLiteral("--limit"), tiLimit}).last(), QStringLiteral("NO"));
    CalcRun run = Calc({QStringLiteral("--limit"), tiLimit, QStringLiteral("--limit"), QStringLiteral("Ul >= 0.5")});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    const QString heading = QStringLiteral("\n       Lighting Category: V5\n       Local limits: Ul >=0.5, TI =<") +
                            QString::number(limit.toDouble()) + u'\n';  // 5.8, not 5.80
    EXPECT_TRUE(run.out.contains(heading)) << run.out.toStdString();
    ASSERT_EQ(Rows().size(), 1);
    EXPECT_TRUE(Rows()[0].endsWith(QLatin1String("  NO"))) << Rows()[0].toStdString();
    EXPECT_EQ(test::ReadBytes(inputs), saved);

    const struct {
        QStringList args;
        int status;
        const char* error;
    } refusals[] = {
        {{"--limit", "TI>=12"}, 2, "lumivia-calc: --limit \"TI>=12\": TI takes <= (the highest value allowed), not >="},
        {{"--limit", "Glare<=12"}, 2, "lumivia-calc: --limit \"Glare<=12\": unknown criterion 'Glare'"},
        {{"--limit", "TI<=twelve"}, 2, "lumivia-calc: --limit \"TI<=twelve\": 'twelve' is not a number"},
        {{"--limit", "TI<=12", "--limit", "TI<=10"}, 2, "lumivia-calc: --limit \"TI<=10\": TI is limited twice"},
        {{"--limit", "TI<=25"}, 1,
         "lumivia-calc: The local limit TI<=25 is looser than the V5 category's TI<=20: a local limit can only make "
         "the category stricter."},
    };
    for (const auto& r : refusals) {
        QFile::remove(app.state.Shell.FileNames[kSpacingResultsFile]);
        run = Calc(r.args);
        EXPECT_EQ(run.exitCode, r.status) << r.error;
        EXPECT_TRUE(run.err.startsWith(QLatin1String(r.error))) << run.err.toStdString();
        EXPECT_TRUE(run.out.isEmpty()) << r.error;
        EXPECT_FALSE(QFile::exists(app.state.Shell.FileNames[kSpacingResultsFile])) << r.error;
    }

    // The saved job's limits, and a --limit that replaces one of them for the run.
    const QStringList threeLines = test::FileLines(inputs);
    test::WriteFileLines(inputs, QStringList(threeLines) << QStringLiteral("\"LIMITS\",\"") + tiLimit + u'"');
    EXPECT_EQ(verdict({}).last(), QStringLiteral("NO"));
    EXPECT_EQ(verdict({QStringLiteral("--limit"), QStringLiteral("TI<=20")}).last(), QStringLiteral("YES"));
    test::WriteFileLines(inputs, QStringList(threeLines) << QStringLiteral("\"LIMITS\",\"TI<=30\""));
    run = Calc({});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.err.contains(QLatin1String("the saved job cannot be calculated: The local limit TI<=30 is looser "
                                               "than the V5 category's TI<=20")))
        << run.err.toStdString();
}

// A saved job runs as its form's Calculate would store it: a hand-made file with no upto
// (the form shows none) is one spacing, not a range that ends before it starts.
TEST_F(RealEngine, LumiviaCalcRunsTheSavedJobAsTheFormStoresIt)
{
    app.state.Job.JobSpacingUpto = 0;
    SaveJobForCalc(app.state.Luminaire.CurrentITable);
    const QByteArray saved = test::ReadBytes(app.state.Shell.FileNames[kSavedInputsFile]);
    const CalcRun run = Calc({});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    const QStringList rows = Rows();
    ASSERT_EQ(rows.size(), 2) << rows.join(u'\n').toStdString();
    EXPECT_TRUE(rows[0].startsWith(QLatin1String(" 30.00  Normal  ")));
    EXPECT_TRUE(rows[1].startsWith(QLatin1String(" 30.00  Oncoming")));
    EXPECT_EQ(test::ReadBytes(app.state.Shell.FileNames[kSavedInputsFile]), saved);
}

} // namespace
} // namespace lumivia
