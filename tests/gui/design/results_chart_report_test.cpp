// The spacing results report with its chart: the chart's series and limits from the rows,
// the run's report shown with the chart, and lumivia-calc's --chart and --pdf drawing the
// same with the real engine.
#include "design_test_support.h"
#include "forms/design_menu.h"
#include "forms/results_chart_report.h"
#include "platform/qt/qt_system.h"
#include "viewer_logic.h"

#include "../file_size_limit.h"

#include <QImage>
#include <QPdfDocument>
#include <QProcess>
#include <map>
#include <gtest/gtest.h>

namespace lumivia {
namespace {

ResultRecord Row(const QString& file, float spacing, bool oncoming, float lbar, const QString& verdict,
                 bool results = true)
{
    ResultRecord r;
    r.ITablePath = file;
    r.Spacing = spacing;
    r.Oncoming = oncoming;
    r.HasResults = results;
    r.Values.Lbar = lbar;
    r.Values.Uo = 0.4f;
    r.Values.Ul = 0.6f;
    r.Values.TI = 12.0f;
    r.Verdict = verdict;
    return r;
}

TEST(SpacingChartData, SeriesPerPassAndFileWithTheCategorysLimits)
{
    AppState state;
    state.Job.JobName = QStringLiteral("CHART JOB   ");
    state.Job.JobCategory = 2;
    const std::vector<ResultRecord> rows{Row("/t/a.cie", 30, false, 1.3f, "YES"), Row("/t/a.cie", 30, true, 1.2f, "YES"),
                                         Row("/t/a.cie", 40, false, 0.9f, "NO"), Row("/t/a.cie", 40, true, 0, "", false),
                                         Row("/t/b.cie", 30, false, 1.1f, "YES")};
    SpacingChartData data = MakeSpacingChartData(rows, state);
    EXPECT_EQ(data.title, "CHART JOB");
    EXPECT_EQ(data.category, "V2");
    EXPECT_DOUBLE_EQ(data.lavLimit, 1.0);
    EXPECT_DOUBLE_EQ(data.uoLimit, 0.33f);
    EXPECT_DOUBLE_EQ(data.ulLimit, 0.5);
    EXPECT_DOUBLE_EQ(data.tiLimit, 20.0);
    // One file: the passes alone name the series, the rows of both files run together.
    ASSERT_EQ(data.series.size(), 2u);
    EXPECT_EQ(data.series[0].name, "Normal");
    EXPECT_EQ(data.series[1].name, "Oncoming");
    ASSERT_EQ(data.series[0].points.size(), 3u);
    EXPECT_TRUE(data.series[0].points[0].compliant);
    EXPECT_FALSE(data.series[0].points[1].compliant);
    EXPECT_FALSE(data.series[1].points[1].hasResults);

    state.MultiFile.MultiFileMode = 1;
    state.Shell.CountryMode = 1;
    data = MakeSpacingChartData(rows, state);
    EXPECT_DOUBLE_EQ(data.ulLimit, 0.3f);
    std::vector<QString> names;
    for (const SpacingChartSeries& s : data.series)
        names.push_back(s.name);
    EXPECT_EQ(names, (std::vector<QString>{"a.cie lane 0 Normal", "a.cie lane 0 Oncoming", "b.cie lane 0 Normal"}));
}

// A spacing is marked compliant only when every one of its rows says YES: both passes in
// Australia, every surface, lane and pass in New Zealand, each luminaire on its own in
// multi-file mode.
TEST(SpacingChartData, MarksOnlySpacingsWhoseEveryRowComplies)
{
    const auto marked = [](const SpacingChartData& data) {
        std::map<QString, std::vector<double>> spacings;
        for (const SpacingChartSeries& s : data.series)
            for (const SpacingChartPoint& p : s.points)
                if (p.compliant)
                    spacings[s.name].push_back(p.spacing);
        return spacings;
    };
    using Marks = std::map<QString, std::vector<double>>;
    AppState state;
    state.Job.JobCategory = 3;
    {
        const std::vector<ResultRecord> rows{
            Row("/t/a.cie", 30, false, 1, "YES"), Row("/t/a.cie", 30, true, 1, "YES"),
            Row("/t/a.cie", 34, false, 1, "YES"), Row("/t/a.cie", 34, true, 1, "NO"),
            Row("/t/a.cie", 38, false, 1, "YES"), Row("/t/a.cie", 38, true, 0, "", false)};
        EXPECT_EQ(marked(MakeSpacingChartData(rows, state)), (Marks{{"Normal", {30}}, {"Oncoming", {30}}}));
    }
    {
        // New Zealand: N4 complies up to 45 m, R2 only up to 31 m.
        std::vector<ResultRecord> rows;
        for (const float s : {31.0f, 45.0f})
            for (const char* label : {"NZN4 ", " NZR2"})
                for (const bool oncoming : {false, true})
                    for (const int lane : {1, 2}) {
                        const bool r2Fails = s > 40 && QLatin1String(label) == QLatin1String(" NZR2") && lane == 2;
                        ResultRecord r = Row("/t/a.cie", s, oncoming, 1, r2Fails ? "NO" : "YES");
                        r.RTableLabel = QLatin1String(label);
                        r.Lane = lane;
                        rows.push_back(r);
                    }
        state.Shell.CountryMode = 1;
        const Marks marks = marked(MakeSpacingChartData(rows, state));
        state.Shell.CountryMode = 0;
        ASSERT_EQ(marks.size(), 8u);
        for (const auto& [name, spacings] : marks)
            EXPECT_EQ(spacings, std::vector<double>{31}) << name.toStdString();
    }
    {
        state.MultiFile.MultiFileMode = 1;
        const std::vector<ResultRecord> rows{
            Row("/t/a.cie", 30, false, 1, "YES"), Row("/t/a.cie", 30, true, 1, "YES"),
            Row("/t/b.cie", 30, false, 1, "YES"), Row("/t/b.cie", 30, true, 1, "NO")};
        EXPECT_EQ(marked(MakeSpacingChartData(rows, state)),
                  (Marks{{"a.cie Normal", {30}}, {"a.cie Oncoming", {30}}}));
    }
}

struct ChartWithEngine : ::testing::Test {
    test::DesignApp app;
    SystemClock clock;
    QtProcessRunner runner{clock};
    Desktop desktop = app.desktop();

    void SetUp() override
    {
        ASSERT_TRUE(QFile::copy(QStringLiteral(TRAVLUM_PATH), app.state.Shell.EnginePath));
        desktop.processes = &runner;
    }
    using CalcRun = test::CalcRun;
    CalcRun Calc(const QStringList& args) { return test::RunCalc(app.dir.path(), args); }
};

TEST_F(ChartWithEngine, TheRunsReportComesWithItsChart)
{
    test::RecordingProgress progress;
    SpacingRun run = EngineSpacingRun(JobCountry::Australia, app.state, desktop, {});
    app.state.Job.CalcState = -1;
    run(progress);
    ASSERT_FALSE(app.fake.shownReports().empty());
    const ReportPicture& picture = app.fake.shownReports().back().picture;
    ASSERT_TRUE(picture.IsSet());
    EXPECT_EQ(picture.caption, "C&hart...");
    EXPECT_TRUE(static_cast<bool>(picture.show));
}

// lumivia-calc --pdf: the report's text page by page as the viewer prints it, then the
// chart; --chart: the chart alone.
TEST_F(ChartWithEngine, LumiviaCalcWritesTheReportPdfWithItsChart)
{
    test::SaveJobForCalc(app, app.state.Luminaire.CurrentITable);
    const QString pdfPath = app.Path(QStringLiteral("results.pdf"));
    const QString chartPath = app.Path(QStringLiteral("chart.png"));
    const CalcRun run = Calc({"--pdf", pdfPath, "--chart", chartPath});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_EQ(QImage(chartPath).width(), 1600);

    // The pages the report should print: a heading per page, the lines without marks.
    QStringList lines = run.out.split(u'\n');
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    std::vector<QStringList> pages{{QStringLiteral("Page 1")}};
    for (int i = 0; i < lines.size(); ++i) {
        if (lines[i].contains(u'\f')) {
            if (i > 0)
                pages.push_back({QStringLiteral("Page %1").arg(pages.size() + 1)});
            continue;
        }
        if (!lines[i].simplified().isEmpty())
            pages.back() << lines[i].simplified();
    }
    QPdfDocument pdf;
    ASSERT_EQ(pdf.load(pdfPath), QPdfDocument::Error::None);
    ASSERT_EQ(pdf.pageCount(), static_cast<int>(pages.size()) + 1);
    for (int page = 0; page < static_cast<int>(pages.size()); ++page)
        EXPECT_EQ(pdf.getAllText(page).text().simplified().toStdString(), pages[page].join(u' ').toStdString())
            << "page " << page + 1;
    const QString chart = pdf.getAllText(pdf.pageCount() - 1).text();
    EXPECT_TRUE(chart.contains(QStringLiteral("Average luminance"))) << chart.toStdString();
    EXPECT_TRUE(chart.contains(QStringLiteral("V5 minimum 0.35"))) << chart.toStdString();

    // A format that cannot be written is refused before anything runs.
    QFile::remove(app.state.Shell.FileNames[kSpacingResultsFile]);
    const CalcRun refused = Calc({"--chart", app.Path(QStringLiteral("chart.bmp"))});
    EXPECT_EQ(refused.exitCode, 1);
    EXPECT_TRUE(refused.err.contains(QStringLiteral(".png, .svg or .pdf"))) << refused.err.toStdString();
    EXPECT_FALSE(QFile::exists(app.state.Shell.FileNames[kSpacingResultsFile]));
}

// lumivia-calc starts with Qt Core alone and loads its drawing module, from beside the
// program, only for a picture: a copy of the program without the module calculates, and
// refuses a chart naming the module before anything runs; started through a link, the
// program finds the module beside itself.
TEST_F(ChartWithEngine, TheDrawingModuleIsLoadedFromBesideTheProgramOnlyForAPicture)
{
    test::SaveJobForCalc(app, app.state.Luminaire.CurrentITable);
    QTemporaryDir bin;
    ASSERT_TRUE(bin.isValid());
    const QString copy = bin.filePath(QStringLiteral("lumivia-calc"));
    ASSERT_TRUE(QFile::copy(QStringLiteral(LUMIVIA_CALC_PATH), copy));
    const QString chartPath = app.Path(QStringLiteral("chart.png"));

    const CalcRun plain = test::RunCalc(app.dir.path(), {QStringLiteral("--summary")}, copy);
    EXPECT_EQ(plain.exitCode, 0) << plain.err.toStdString();
    EXPECT_TRUE(plain.out.contains(QStringLiteral("Largest compliant spacing"))) << plain.out.toStdString();

    QFile::remove(app.state.Shell.FileNames[kSpacingResultsFile]);
    const CalcRun refused = test::RunCalc(app.dir.path(), {QStringLiteral("--chart"), chartPath}, copy);
    EXPECT_EQ(refused.exitCode, 1);
    EXPECT_TRUE(refused.err.contains(bin.filePath(QStringLiteral("lumivia-calc-pictures.so")) +
                                     QStringLiteral("' is missing")))
        << refused.err.toStdString();
    EXPECT_FALSE(QFile::exists(chartPath));
    EXPECT_FALSE(QFile::exists(app.state.Shell.FileNames[kSpacingResultsFile]));

    const QString link = bin.filePath(QStringLiteral("calc-link"));
    ASSERT_TRUE(QFile::link(QStringLiteral(LUMIVIA_CALC_PATH), link));
    const CalcRun linked = test::RunCalc(app.dir.path(), {QStringLiteral("--chart"), chartPath}, link);
    EXPECT_EQ(linked.exitCode, 0) << linked.err.toStdString();
    EXPECT_EQ(QImage(chartPath).width(), 1600);
}

// The report's PDF cut short by the disk: lumivia-calc fails naming it, and the PDF there
// before is left as it was, with no scratch file beside it.
TEST_F(ChartWithEngine, AReportPdfTheDiskCutsShortFailsAndLeavesTheOldOne)
{
    test::SaveJobForCalc(app, app.state.Luminaire.CurrentITable);
    const QString pdfPath = app.Path(QStringLiteral("results.pdf"));
    ASSERT_EQ(Calc({"--pdf", pdfPath}).exitCode, 0);
    // Written through a private scratch file, the PDF still has the permissions of any new file.
    test::WriteFileLines(app.Path(QStringLiteral("new.txt")), {QStringLiteral("x")});
    EXPECT_EQ(QFileInfo(pdfPath).permissions(), QFileInfo(app.Path(QStringLiteral("new.txt"))).permissions());
    const QByteArray before = test::ReadBytes(pdfPath);
    qint64 largestOther = 0;
    // The files the run writes: the engine's, its kept copies, the results report.
    for (const QFileInfo& file : QDir(app.dir.path()).entryInfoList({QStringLiteral("VEL*")}, QDir::Files))
        largestOther = std::max(largestOther, file.size());
    largestOther = std::max(largestOther, QFileInfo(app.state.Shell.FileNames[kSpacingResultsFile]).size());
    ASSERT_GT(before.size(), largestOther + 2048);
    // Room for the run's own files (the engine's, inherited by it, too), not for the PDF.
    QProcess calc;
    test::LimitFileSize(calc, static_cast<rlim_t>(largestOther + 1024));
    calc.start(QStringLiteral(LUMIVIA_CALC_PATH), {QStringLiteral("--pdf"), pdfPath, app.dir.path()});
    ASSERT_TRUE(calc.waitForFinished(60000));
    const QString err = QString::fromLocal8Bit(calc.readAllStandardError());
    EXPECT_NE(calc.exitCode(), 0) << err.toStdString();
    EXPECT_TRUE(err.contains(QLatin1String("results.pdf"))) << err.toStdString();
    EXPECT_EQ(test::ReadBytes(pdfPath), before);
    EXPECT_EQ(QDir(app.dir.path()).entryList(QDir::Files | QDir::Hidden).filter(QStringLiteral("results.pdf")).size(), 1);
}

} // namespace
} // namespace lumivia
