// The largest compliant spacing: the search on scripted verdicts (a gap in the compliant
// set, nothing compliant, the range's end), its answer against a 0.1 m scan of ordinary
// runs with the real engine, parallel runs equal to serial, poles per kilometre, the CSV,
// and lumivia-calc --max-spacing sharded through GNU parallel.
#include "design_run.h"

#include "charts/ranking_chart_data.h"
#include "config_records.h"
#include "design_test_support.h"
#include "forms/frm_max_spacing.h"
#include "max_spacing_run.h"
#include "multi_files.h"
#include "picture_file.h"
#include "platform/qt/qt_system.h"

#include <QApplication>
#include <QFileInfo>
#include <QProcess>
#include <QPushButton>
#include <QTimer>
#include <QStandardPaths>
#include <gtest/gtest.h>

#include <functional>
#include <map>

namespace lumivia {
namespace {

// A scripted job: the verdict of each spacing from a rule.
using Rule = std::function<unsigned(int tenths)>;  // the criteria failed; 0 complies

SearchAnswer Drive(SearchRange range, const Rule& rule, int batch)
{
    SpacingSearch search(range);
    for (int guard = 0; guard < 10000 && !search.Done(); ++guard) {
        for (const int t : search.Wanted(batch)) {
            SpacingVerdict v;
            v.Tenths = t;
            v.HasResults = true;
            v.Failed = rule(t);
            search.Feed(v);
        }
    }
    EXPECT_TRUE(search.Done());
    return search.Answer();
}

constexpr unsigned kUl = CriterionBit(Criterion::Ul);
constexpr unsigned kLav = CriterionBit(Criterion::Lav);

TEST(SpacingSearch, ScriptedCases)
{
    const auto in = [](int t, int lo, int hi) { return t >= lo && t <= hi; };
    struct Case {
        const char* name;
        Rule rule;
        std::optional<int> best;
        unsigned limiting;  // criteria failed at best + 0.1 m (or at the first spacing)
    };
    const std::vector<Case> cases{
        // Compliant up to 30 m, a gap, compliant again 35.2-37.1 m: the answer lies above
        // a failing stretch and is found only by coming down from the top.
        {"gap below the answer", [&](int t) { return in(t, 150, 300) || in(t, 352, 371) ? 0u : kUl; }, 371, kUl},
        // The upper stretch lies between whole metres: 36.0 m complies, 37.0 m does not.
        {"answer between whole metres", [&](int t) { return in(t, 150, 300) || in(t, 355, 365) ? 0u : kUl | kLav; },
         365, kUl | kLav},
        {"nothing complies", [](int t) { return t == 150 ? kLav : kUl; }, std::nullopt, kLav},
        {"everything complies", [](int) { return 0u; }, 600, 0u},
        // Compliant islands narrower than 1 m between failing whole metres: 33.3-33.6 m between
        // 33 and 34 m, and a single step, 40.1 m, with 40.0 and 40.2 m failing around it.
        {"island narrower than 1 m", [&](int t) { return in(t, 150, 300) || in(t, 333, 336) ? 0u : kUl; }, 336, kUl},
        {"one compliant step", [&](int t) { return in(t, 150, 399) || t == 401 ? 0u : kUl; }, 401, kUl},
    };
    for (const Case& c : cases) {
        for (const int batch : {1, 2, 5}) {
            SCOPED_TRACE(std::string(c.name) + " batch " + std::to_string(batch));
            const SearchAnswer a = Drive({150, 600}, c.rule, batch);
            ASSERT_EQ(a.Best.has_value(), c.best.has_value());
            if (c.best) {
                EXPECT_EQ(a.Best->Tenths, *c.best);
                if (*c.best == 600) {
                    EXPECT_FALSE(a.Limiting);
                    EXPECT_EQ(LimitedBy(a), QStringLiteral("end of range"));
                } else {
                    ASSERT_TRUE(a.Limiting);
                    EXPECT_EQ(a.Limiting->Tenths, *c.best + 1);
                    EXPECT_EQ(a.Limiting->Failed, c.limiting);
                }
            } else {
                ASSERT_TRUE(a.Limiting);
                EXPECT_EQ(a.Limiting->Tenths, 150);
                EXPECT_EQ(LimitedBy(a), QStringLiteral("Lav"));
            }
            // Every step from the top down to the answer (all 451 when nothing complies), and
            // no more than a round's worth below it.
            const int down = c.best ? 600 - *c.best + 1 : 451;
            EXPECT_GE(a.Evaluations, down);
            EXPECT_LE(a.Evaluations, down + batch - 1);
        }
    }
}

TEST(SpacingSearch, RangeOfTheJob)
{
    JobState job;
    job.JobMountingHeight = 10;
    job.JobSpacingFrom = 15;
    job.JobSpacingUpto = 60;
    job.JobSpacingStep = 1;
    SearchRange r = JobSearchRange(job);
    EXPECT_EQ(r.From, 150);
    EXPECT_EQ(r.Upto, 600);
    job.JobSpacingUpto = 59.5f;  // last spacing 59: the search stays within the job's spacings
    EXPECT_EQ(JobSearchRange(job).Upto, 590);
    job.JobSpacingStep = 0;  // one spacing: up to 10 x the mounting height
    job.JobSpacingFrom = 15.1f;
    r = JobSearchRange(job);
    EXPECT_EQ(r.From, 151);
    EXPECT_EQ(r.Upto, 1000);
}

TEST(SpacingSearch, CriteriaAgreeWithTheComplianceCheck)
{
    const std::vector<std::pair<RowValues, unsigned>> rows{
        {{0.40f, 0.40f, 60, 60, 10, 0.6f}, 0u},
        {{0.34f, 0.40f, 60, 60, 10, 0.6f}, kLav},
        {{0.34f, 0.30f, 60, 60, 10, 0.6f}, kLav | CriterionBit(Criterion::Uo)},
        {{0.39f, 0.31f, 60, 60, 10, 0.6f}, 0u},  // bright enough for the lower Uo
        {{0.40f, 0.40f, 49.9f, 60, 20.01f, 0.4f},
         CriterionBit(Criterion::SRLeft) | CriterionBit(Criterion::TI) | kUl},
        {{0.40f, 0.40f, 60, 49, 10, 0.6f}, CriterionBit(Criterion::SRRight)},
    };
    for (const auto& [values, expected] : rows) {
        EXPECT_EQ(FailedCriteria(5, values, 1.0f, 0), expected);
        EXPECT_EQ(CheckComplianceAUS(5, values, 1.0f, 0)->Verdict,
                  expected == 0 ? QStringLiteral("YES") : QStringLiteral("NO"));
    }
    EXPECT_EQ(FailedCriteria(5, {0.4f, 0.4f, 60, 60, 10, 0.4f}, 1.0f, 1), 0u);  // New Zealand Ul limit 0.3
    EXPECT_EQ(FailedCriteria(5, {0.4f, 0.4f, 60, 60, 10, 0.6f}, 3.01f, 0), CriterionBit(Criterion::UWLR));
    EXPECT_EQ(CriteriaNames(kLav | kUl | CriterionBit(Criterion::SRRight)), QStringLiteral("Lav+Ul+SR_right"));
}

TEST(MaxSpacingLuminaires, AUwlrThatCannotBeCalculatedRefusesTheSearchInsteadOfCountingAsZero)
{
    test::DesignApp app;
    Desktop desktop = app.desktop();
    QString problem;
    ConvertedTables tables;
    ASSERT_EQ(SelectedLuminaires(app.state, desktop, tables, problem).size(), 1u);
    EXPECT_TRUE(problem.isEmpty());

    // An upcast the UWLR refuses (error 4): a UWLR of 0 would pass the 3 % limit unchecked.
    app.state.Luminaire.UpcastAngle = 200.0f;
    EXPECT_TRUE(SelectedLuminaires(app.state, desktop, tables, problem).empty());
    EXPECT_EQ(problem, "the UWLR of " + app.Path(QStringLiteral("lum.cie")) + " cannot be calculated");
    ASSERT_FALSE(app.fake.messages().empty());
    EXPECT_EQ(app.fake.messages().back().text, QStringLiteral("Error 4 encountered during calculation of UWLR"));
}

// The ranking chart: a bar per luminaire in the ranking's order at its answer's spacing, W/km
// only where the power is known; the spacing and the value are written in the picture.
TEST(MaxSpacingAnswer, RankingChartBars)
{
    const SpacingVerdict next{408, true, false, kUl, {}, 1.0f};
    std::vector<LuminaireAnswer> answers{{QStringLiteral("/cat/b.ies"), {SpacingVerdict{407, true, false, 0, {}, 1}, next, 0}},
                                         {QStringLiteral("a.cie"), {SpacingVerdict{300, true, false, 0, {}, 1}, next, 0}},
                                         {QStringLiteral("none.cie"), {std::nullopt, next, 0}}};
    answers[0].Figures.InputPower = 80.0f;
    AppState state;
    state.Job.JobName = QStringLiteral("MAIN ROAD");
    state.Job.JobCategory = 3;
    state.Job.JobArrangement = 4;  // two rows: 2000 luminaires per km at 1 m
    EXPECT_EQ(PreferredRankingQuantity(answers), RankingQuantity::PolesPerKm);  // a.cie's power not known
    EXPECT_EQ(PreferredRankingQuantity({answers[0], answers[2]}), RankingQuantity::WattsPerKm);
    EXPECT_EQ(PreferredRankingQuantity({answers[2]}), RankingQuantity::PolesPerKm);

    const RankingChartData watts = MakeRankingChartData(answers, state, RankingQuantity::WattsPerKm);
    EXPECT_EQ(watts.title, QStringLiteral("MAIN ROAD"));
    EXPECT_EQ(watts.category, QStringLiteral("V3"));
    ASSERT_EQ(watts.bars.size(), 3u);
    EXPECT_EQ(watts.bars[0].name, QStringLiteral("b.ies"));
    ASSERT_TRUE(watts.bars[0].value && watts.bars[0].spacing);
    EXPECT_NEAR(*watts.bars[0].value, 2000.0 / 40.7 * 80.0, 1e-3);
    EXPECT_NEAR(*watts.bars[0].spacing, 40.7, 1e-6);
    EXPECT_FALSE(watts.bars[1].value);
    EXPECT_EQ(watts.bars[1].note, QStringLiteral("power not known"));
    EXPECT_NEAR(*watts.bars[1].spacing, 30.0, 1e-6);
    EXPECT_FALSE(watts.bars[2].value || watts.bars[2].spacing);
    EXPECT_EQ(watts.bars[2].note, QStringLiteral("nothing complies"));

    const RankingChartData poles = MakeRankingChartData(answers, state, RankingQuantity::PolesPerKm);
    EXPECT_NEAR(*poles.bars[1].value, 2000.0 / 30.0, 1e-9);

    QTemporaryDir dir;
    const QString svg = dir.filePath(QStringLiteral("ranking.svg"));
    ASSERT_EQ(SavePicture(RankingChartPicture(watts), svg), QString());
    QFile file(svg);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(file.readAll());
    for (const char* shown : {"40.7 m", "3931.2 W/km", "power not known (largest compliant spacing 30.0 m)",
                              "nothing complies", "Ranking: MAIN ROAD"})
        EXPECT_TRUE(text.contains(QLatin1String(shown))) << shown;
}

TEST(MaxSpacingAnswer, PolesPerKilometre)
{
    // One row, staggered rows (one pole every s), opposite rows, twin-arm median poles.
    const std::map<int, double> expected{{1, 25}, {2, 25}, {3, 25}, {4, 50}, {5, 50},
                                         {6, 25}, {7, 37.5}, {8, 75}, {9, 25}};
    for (const auto& [arrangement, poles] : expected)
        EXPECT_DOUBLE_EQ(PolesPerKm(arrangement, 40.0f), poles) << arrangement;
    EXPECT_EQ(PolesPerKm(10, 40.0f), 0.0);
    EXPECT_EQ(PolesPerKm(1, 0.0f), 0.0);
}

TEST(MaxSpacingAnswer, CsvLinesRankedBestFirst)
{
    SpacingVerdict best{407, true, false, 0, {0.35f, 0.39f, 62.94f, 73.3f, 7.84f, 0.5f}, 1.74f};
    SpacingVerdict next{408, true, false, kUl, {}, 1.74f};
    SpacingVerdict first{150, true, false, CriterionBit(Criterion::UWLR), {0.9f, 0.5f, 61, 72, 4.5f, 0.8f}, 3.5f};
    std::vector<LuminaireAnswer> answers{{QStringLiteral("none.cie"), {std::nullopt, first, 46}},
                                         {QStringLiteral("b,1.cie"), {best, next, 30}},
                                         {QStringLiteral("a.cie"), {SpacingVerdict{300, true, false, 0, {}, 1}, next, 20}}};
    RankAnswers(answers);
    QStringList lines{MaxSpacingCsvHeader()};
    const EnergyBasis oneRow{1, 8.0};
    for (const LuminaireAnswer& a : answers)
        lines << MaxSpacingCsvLine(a, oneRow);
    EXPECT_EQ(lines, (QStringList{
                         QStringLiteral("itable,max_spacing_m,poles_per_km,limited_by,Lav,Uo,Ul,TI,UWLR,SR_left,SR_right,"
                                        "input_power_w,w_per_km,kwh_per_km_year"),
                         QStringLiteral("\"b,1.cie\",40.7,24.57,Ul,0.35,0.39,0.50,7.84,1.74,62.94,73.30,,,"),
                         QStringLiteral("a.cie,30.0,33.33,Ul,0.00,0.00,0.00,0.00,1.00,0.00,0.00,,,"),
                         QStringLiteral("none.cie,,,UWLR,0.90,0.50,0.80,4.50,3.50,61.00,72.00,,,"),
                     }));

    // With their input power: by power (or energy) the least first, the luminaire whose power
    // is not known after those whose is, the one with which nothing complies last; by poles
    // the power changes nothing.
    answers[0].Figures.InputPower = 80.0f;   // b,1.cie at 40.7 m: 1965.6 W/km
    answers[2].Figures.InputPower = 30.0f;   // none.cie: nothing complies
    answers.push_back({QStringLiteral("c.cie"), {SpacingVerdict{250, true, false, 0, {}, 1}, next, 20}});
    answers.back().Figures.InputPower = 45.0f;  // at 25.0 m: 1800 W/km
    std::vector<LuminaireAnswer> byPoles = answers;
    RankAnswers(byPoles, RankBy::Poles, oneRow);
    for (const RankBy by : {RankBy::Power, RankBy::Energy}) {
        std::vector<LuminaireAnswer> ranked = answers;
        RankAnswers(ranked, by, oneRow);
        QStringList names;
        for (const LuminaireAnswer& a : ranked)
            names << a.ITable;
        EXPECT_EQ(names, (QStringList{"c.cie", "b,1.cie", "a.cie", "none.cie"}));
        EXPECT_EQ(MaxSpacingCsvLine(ranked[0], oneRow),
                  "c.cie,25.0,40.00,Ul,0.00,0.00,0.00,0.00,1.00,0.00,0.00,45,1800.0,7560.0");
        EXPECT_EQ(MaxSpacingCsvLine(ranked[1], oneRow),
                  "\"b,1.cie\",40.7,24.57,Ul,0.35,0.39,0.50,7.84,1.74,62.94,73.30,80,1965.6,8255.5");
        EXPECT_TRUE(MaxSpacingCsvLine(ranked[3], oneRow).endsWith(",30,,"));  // nothing complies: no energy
    }
    QStringList poleNames;
    for (const LuminaireAnswer& a : byPoles)
        poleNames << a.ITable;
    EXPECT_EQ(poleNames, (QStringList{"b,1.cie", "a.cie", "c.cie", "none.cie"}));
}

// Power and energy per km follow the luminaires the arrangement puts on a kilometre: one row,
// two opposite rows, a central row of twin-arm poles (two luminaires a pole) and the dual
// carriageways whose median rows share twin-arm poles; the power density spreads it over the
// carriageway(s).
TEST(MaxSpacingAnswer, EnergyPerKilometreForTheArrangements)
{
    struct Case {
        int arrangement;
        double poles;       // per km at 40 m
        double luminaires;  // per km at 40 m
        double carriageways;
    };
    const Case cases[] = {{1, 25, 25, 1},   {2, 25, 25, 1},  {3, 25, 25, 1},  {4, 50, 50, 1}, {5, 50, 50, 2},
                          {6, 25, 50, 2},   {7, 37.5, 50, 2}, {8, 75, 100, 2}, {9, 25, 25, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arrangement);
        EXPECT_DOUBLE_EQ(PolesPerKm(c.arrangement, 40.0f), c.poles);
        EXPECT_DOUBLE_EQ(LuminairesPerKm(c.arrangement, 40.0f), c.luminaires);
        const std::optional<EnergyFigures> energy = EnergyAt({c.arrangement, 7.5, 4200.0}, 40.0f, 60.0f);
        ASSERT_TRUE(energy);
        EXPECT_DOUBLE_EQ(energy->WattsPerKm, 60.0 * c.luminaires);
        EXPECT_DOUBLE_EQ(energy->KwhPerKmYear, 60.0 * c.luminaires * 4.2);
        ASSERT_TRUE(energy->WattsPerSquareMetre);
        EXPECT_DOUBLE_EQ(*energy->WattsPerSquareMetre, 60.0 * c.luminaires / (1000.0 * 7.5 * c.carriageways));
    }
    // Other burning hours; no width, no density; no power or no spacing, no energy.
    EXPECT_DOUBLE_EQ(EnergyAt({1, 7.5, 3000.0}, 40.0f, 60.0f)->KwhPerKmYear, 1500.0 * 3.0);
    EXPECT_FALSE(EnergyAt({1, 0.0, 4200.0}, 40.0f, 60.0f)->WattsPerSquareMetre);
    EXPECT_FALSE(EnergyAt({1, 7.5, 4200.0}, 40.0f, 0.0f));
    EXPECT_FALSE(EnergyAt({1, 7.5, 4200.0}, 0.0f, 60.0f));
    EXPECT_FALSE(EnergyAt({10, 7.5, 4200.0}, 40.0f, 60.0f));
    // A job's basis: the carriageway of its country.
    JobState job;
    job.JobArrangement = 8;
    job.JobCarriagewayWidth = 9.0f;
    job.JobLanes = 3;
    job.JobLaneWidth = 3.5f;
    EXPECT_DOUBLE_EQ(JobEnergyBasis(job, 0, 4200.0).CarriagewayWidth, 9.0);
    EXPECT_DOUBLE_EQ(JobEnergyBasis(job, 1, 4200.0).CarriagewayWidth, 10.5);
    EXPECT_EQ(JobEnergyBasis(job, 0, 4200.0).Arrangement, 8);
}

// --- with the real engine -----------------------------------------------------------------

struct MaxSpacingEngine : ::testing::Test {
    test::DesignApp app;
    test::RecordingProgress progress;
    SystemClock clock;
    QtProcessRunner runner{clock};
    Desktop desktop = app.desktop();

    void SetUp() override
    {
        ASSERT_TRUE(QFile::copy(QStringLiteral(TRAVLUM_PATH), app.state.Shell.EnginePath));
        desktop.processes = &runner;
        // One way, one row: the first spacings comply, the widest fail.
        JobState& job = app.state.Job;
        job.JobTrafficFlow = 1;
        job.JobCarriagewayWidth = 8;
        job.JobSpacingFrom = 15;
        job.JobSpacingUpto = 60;
        job.JobSpacingStep = 1;
    }
    LuminaireToSearch Saved() const
    {
        return {QStringLiteral("lum.cie"), app.state.Luminaire.CurrentITable, 1, 1.5f};
    }
    // The engine's code on `parallel` threads, or the engine program `parallel` at once.
    EngineChoice Engines(int parallel, bool inProcess = true)
    {
        EngineChoice choice;
        choice.inProcess = inProcess;
        choice.parallel = parallel;
        choice.enginePath = app.state.Shell.EnginePath;
        choice.processes = &runner;
        choice.clock = &clock;
        return choice;
    }
    SearchAnswer Search(int parallel, bool inProcess = true)
    {
        const MaxSpacingOutcome out = RunMaxSpacingSearch(app.state, {Saved()}, Engines(parallel, inProcess));
        EXPECT_EQ(out.End, MaxSpacingEnd::Done) << out.Problem.toStdString();
        EXPECT_EQ(out.Answers.size(), 1u);
        return out.Answers.empty() ? SearchAnswer{} : out.Answers.front().Answer;
    }
};

TEST_F(MaxSpacingEngine, AnswerEqualsAScanOfOrdinaryRuns)
{
    const SearchAnswer wide = Search(1);
    ASSERT_TRUE(wide.Best);
    ASSERT_TRUE(wide.Limiting);
    // Every 0.1 m step from the top of the range down to the answer.
    EXPECT_EQ(wide.Evaluations, 600 - wide.Best->Tenths + 1);

    // Ordinary runs every 0.1 m over the 2 m around the answer, and the search over the same.
    JobState& job = app.state.Job;
    job.JobSpacingFrom = static_cast<float>(wide.Best->Tenths - 10) / 10.0f;
    job.JobSpacingUpto = static_cast<float>(wide.Best->Tenths + 10) / 10.0f;
    job.JobSpacingStep = 0.1f;
    const SearchAnswer narrow = Search(2);
    std::vector<ResultRecord> records;
    DesignRunContext context{app.state, desktop, QStringLiteral("support"), &records};
    app.state.Luminaire.UwlrPercent = 1.5f;
    ASSERT_EQ(RunAustralianCalculation(context, progress), RunOutcome::Completed);
    std::map<int, bool> complies;
    std::map<int, unsigned> failed;
    for (const ResultRecord& r : records) {
        const int t = static_cast<int>(std::lround(r.Spacing * 10.0f));
        complies.try_emplace(t, true);
        complies[t] = complies[t] && r.Verdict == QLatin1String("YES");
        failed[t] |= FailedCriteria(5, r.Values, r.Uwlr, 0);
    }
    ASSERT_EQ(complies.size(), 21u);
    int largest = -1;
    for (const auto& [t, yes] : complies)
        if (yes)
            largest = t;
    ASSERT_TRUE(narrow.Best);
    EXPECT_EQ(narrow.Best->Tenths, largest);
    EXPECT_EQ(wide.Best->Tenths, largest);
    ASSERT_TRUE(narrow.Limiting);
    EXPECT_EQ(narrow.Limiting->Failed, failed[largest + 1]);
    EXPECT_EQ(wide.Limiting->Failed, failed[largest + 1]);
    EXPECT_NE(failed[largest + 1], 0u);
}

// A job that complies with its category at the answer, given a council's TI just below the
// worst TI there: the rows of that spacing meet the category and still say NO, and a search
// over that spacing and the next finds nothing, limited by TI alone.
TEST_F(MaxSpacingEngine, ALocalTILimitFailsAnAnswerOfTheCategory)
{
    const SearchAnswer category = Search(1);
    ASSERT_TRUE(category.Best);
    ASSERT_TRUE(category.Limiting);
    const int best = category.Best->Tenths;
    const float limit = RoundToDecimals(category.Best->Worst.TI, 2) - 0.01f;
    ASSERT_GT(limit, 0.0f);
    JobState& job = app.state.Job;
    job.JobLocalLimits.TI = limit;

    job.JobSpacingFrom = static_cast<float>(best) / 10.0f;
    job.JobSpacingUpto = job.JobSpacingFrom;
    job.JobSpacingStep = 1;
    std::vector<ResultRecord> records;
    DesignRunContext context{app.state, desktop, QStringLiteral("support"), &records};
    ASSERT_EQ(RunAustralianCalculation(context, progress), RunOutcome::Completed);
    ASSERT_FALSE(records.empty());
    int no = 0;
    for (const ResultRecord& r : records) {
        EXPECT_EQ(CheckComplianceAUS(5, r.Values, r.Uwlr, 0)->Verdict, QStringLiteral("YES"));
        const bool above = RoundToDecimals(r.Values.TI, 2) > limit;
        EXPECT_EQ(r.Verdict, above ? QStringLiteral("NO") : QStringLiteral("YES")) << r.Values.TI;
        no += above ? 1 : 0;
    }
    EXPECT_GE(no, 1);

    job.JobSpacingUpto = static_cast<float>(best + 1) / 10.0f;
    job.JobSpacingStep = 0.1f;
    const SearchAnswer limited = Search(1);
    EXPECT_FALSE(limited.Best);
    ASSERT_TRUE(limited.Limiting);
    EXPECT_EQ(limited.Limiting->Tenths, best);
    EXPECT_EQ(limited.Limiting->Failed, CriterionBit(Criterion::TI));
    EXPECT_EQ(LimitedBy(limited), QStringLiteral("TI"));
    EXPECT_TRUE(MaxSpacingCsvLine({QStringLiteral("lum.cie"), limited}, EnergyBasis{1}).startsWith(QLatin1String("lum.cie,,,TI,")));
}

// The engine's code on one thread and the engine program two at once answer alike.
TEST_F(MaxSpacingEngine, ParallelEqualsSerialAndNothingCompliesWithHighUwlr)
{
    app.state.Job.JobTrafficFlow = 2;  // two passes per spacing
    const SearchAnswer serial = Search(1);
    const SearchAnswer parallel = Search(2, false);
    ASSERT_TRUE(serial.Best && parallel.Best);
    EXPECT_EQ(serial.Best->Tenths, parallel.Best->Tenths);
    EXPECT_EQ(LimitedBy(serial), LimitedBy(parallel));
    EXPECT_EQ(MaxSpacingCsvLine({QStringLiteral("x"), serial}, EnergyBasis{1}),
              MaxSpacingCsvLine({QStringLiteral("x"), parallel}, EnergyBasis{1}));

    LuminaireToSearch upward = Saved();
    upward.Uwlr = 4.0f;
    const MaxSpacingOutcome none = RunMaxSpacingSearch(app.state, {upward}, Engines(2));
    ASSERT_EQ(none.Answers.size(), 1u);
    EXPECT_FALSE(none.Answers[0].Answer.Best);
    EXPECT_EQ(LimitedBy(none.Answers[0].Answer), QStringLiteral("UWLR"));
    // The application folder's own engine files are left alone.
    EXPECT_FALSE(QFile::exists(app.state.Shell.EngineInputPath));
    EXPECT_FALSE(QFile::exists(app.state.Shell.EngineOutputPath));
}

TEST_F(MaxSpacingEngine, CancelStopsTheSearch)
{
    // Cancel pressed while the third engine run works: that run finishes, no other starts.
    struct CancelAtThird final : test::RecordingProgress {
        void SetValue(double value) override
        {
            RecordingProgress::SetValue(value);
            if (value >= 3)
                RequestCancel();
        }
    } progress;
    // The engine program, one at a time: exactly the run that was going on ends.
    const MaxSpacingOutcome out = RunMaxSpacingSearch(app.state, {Saved()}, Engines(1, false), &progress);
    EXPECT_EQ(out.End, MaxSpacingEnd::Cancelled);
    EXPECT_EQ(out.EngineRuns, 3);
    EXPECT_TRUE(out.Answers.empty());
    // The range ends at the most engine runs the search could need; the value counts those made.
    EXPECT_EQ(progress.values, std::vector<double>({1, 2, 3}));
    EXPECT_GE(progress.maximum, 3);
}

// --- Spacing Calculation > Largest Compliant Spacing... -------------------------------------

// The menu's search over the current luminaire shows the search's answer in the viewer; over
// a multi-file set it ranks the luminaires.
TEST_F(MaxSpacingEngine, MenuSearchShowsTheAnswerAndTheRanking)
{
    bool ended = false;
    const auto reportOfMenu = [&] {
        const std::size_t before = app.fake.shownReports().size();
        RunLargestCompliantSpacing(desktop, app.state, nullptr, [&] { ended = true; }, 2);
        EXPECT_EQ(app.fake.shownReports().size(), before + 1);
        EXPECT_EQ(app.fake.shownReports().back().helpContext, kMaxSpacingHelpContext);
        return QString::fromLatin1(app.fake.shownReports().back().content).split(QStringLiteral("\r\n"));
    };
    const auto expectedRows = [&] {
        QString problem;
        ConvertedTables tables;
        const MaxSpacingOutcome out =
            RunMaxSpacingSearch(app.state, SelectedLuminaires(app.state, desktop, tables, problem), Engines(1));
        EXPECT_TRUE(problem.isEmpty()) << problem.toStdString();
        EXPECT_EQ(out.End, MaxSpacingEnd::Done);
        const QStringList lines = MaxSpacingReportLines(app.state, out.Answers, out.Range, QDateTime());
        return lines.mid(0, static_cast<int>(lines.size()) - 2);  // without the footer (its run time)
    };

    const QStringList expected = expectedRows();
    ASSERT_TRUE(expected.join(u'\n').contains(QLatin1String("   1     ")));
    const QStringList shown = reportOfMenu();
    EXPECT_EQ(shown.mid(0, static_cast<int>(expected.size())), expected);
    EXPECT_TRUE(shown.contains(QStringLiteral("I-table: ") + app.state.Luminaire.CurrentITable));
    EXPECT_FALSE(app.fake.shownReports().back().picture.IsSet());  // one luminaire: nothing to rank

    QTemporaryDir tables;
    test::WriteFileLines(tables.filePath(QStringLiteral("base.cie")), test::ExampleITable());
    // Less light: limited by the average luminance at a closer spacing (named to come first
    // by name, so that only its spacing ranks it second).
    test::WriteFileLines(tables.filePath(QStringLiteral("a-dim.cie")), test::ScaledITable(0.8));
    // Each file with its own flux, as described before.
    test::RememberLuminaire(app, tables.filePath(QStringLiteral("base.cie")), 6.85f, 60.0f);
    test::RememberLuminaire(app, tables.filePath(QStringLiteral("a-dim.cie")), 6.85f);
    MultiFileState& multi = app.state.MultiFile;
    multi.MultiFileMode = 1;
    ASSERT_EQ(AcceptMultiFileSelection(multi, {"a-dim.cie", "base.cie"}, tables.path()), 0);
    const QStringList ranked = reportOfMenu();
    // The ranking carries its chart, printed after it and shown from the viewer's button.
    EXPECT_TRUE(app.fake.shownReports().back().picture.IsSet());
    EXPECT_EQ(app.fake.shownReports().back().picture.caption, QStringLiteral("C&hart..."));
    const auto rankOf = [&](const char* name) {
        return ranked.indexOf(QStringLiteral("I-table: ") + tables.filePath(QLatin1String(name)));
    };
    ASSERT_GE(rankOf("a-dim.cie"), 0) << ranked.join(u'\n').toStdString();
    ASSERT_GE(rankOf("base.cie"), 0);
    EXPECT_LT(rankOf("base.cie"), rankOf("a-dim.cie"));
    EXPECT_TRUE(ranked[rankOf("base.cie") + 1].startsWith(QLatin1String("   1 ")));
    EXPECT_TRUE(ranked[rankOf("a-dim.cie") + 1].startsWith(QLatin1String("   2 ")));
    // Under each row its own flux and power and, where the power is known, its energy.
    EXPECT_TRUE(ranked[rankOf("base.cie") + 2].startsWith(QLatin1String("             6.85       60.0")))
        << ranked[rankOf("base.cie") + 2].toStdString();
    EXPECT_EQ(ranked[rankOf("a-dim.cie") + 2], QStringLiteral("             6.85  power not known"));
    EXPECT_FALSE(ended);
    EXPECT_TRUE(app.fake.messages().empty());
}

TEST_F(MaxSpacingEngine, MenuSearchCancelledOrRefusedShowsNoReport)
{
    // Cancel pressed in the progress window as soon as it shows.
    bool pressed = false;
    std::function<void()> pressCancel = [&] {
        for (QWidget* window : QApplication::topLevelWidgets())
            if (auto* form = dynamic_cast<FrmMaxSpacing*>(window); form && form->isVisible()) {
                auto* cancel = form->findChild<QPushButton*>(QStringLiteral("CommandCancel"));
                ASSERT_NE(cancel, nullptr);
                cancel->click();
                pressed = true;
                return;
            }
        QTimer::singleShot(1, pressCancel);
    };
    QTimer::singleShot(0, pressCancel);
    RunLargestCompliantSpacing(desktop, app.state, nullptr, {}, 1);
    EXPECT_TRUE(pressed);
    EXPECT_TRUE(app.fake.shownReports().empty());
    EXPECT_TRUE(app.fake.messages().empty());
    for (QWidget* window : QApplication::topLevelWidgets())
        EXPECT_FALSE(dynamic_cast<FrmMaxSpacing*>(window) && window->isVisible());

    // A job its form would refuse is not searched: the reason is shown.
    app.state.Job.JobSpacingFrom = 0;
    RunLargestCompliantSpacing(desktop, app.state, nullptr, {}, 1);
    EXPECT_TRUE(app.fake.shownReports().empty());
    ASSERT_EQ(app.fake.messages().size(), 1u);
    EXPECT_TRUE(app.fake.messages()[0].text.startsWith(QLatin1String("The current job cannot be searched: ")))
        << app.fake.messages()[0].text.toStdString();
    EXPECT_FALSE(QFile::exists(app.Path(QStringLiteral("Lumivia-MaxSpacing.dat"))));
}

QString RunProgram(const QString& program, const QStringList& args, int* exitCode = nullptr)
{
    QProcess process;
    process.start(program, args);
    EXPECT_TRUE(process.waitForFinished(300000));
    if (exitCode)
        *exitCode = process.exitCode();
    EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
    return QString::fromLocal8Bit(process.readAllStandardOutput());
}

// Four luminaires ranked by lumivia-calc; the same list as four shards run through GNU
// parallel and merged as the README shows gives the same CSV; --jobs 2 the same as --jobs 1.
TEST_F(MaxSpacingEngine, LumiviaCalcRankingShardedThroughGnuParallel)
{
    test::SaveJobForCalc(app, QStringLiteral("lum.cie"));
    QStringList args{QStringLiteral("--max-spacing")};
    QStringList files;
    for (const double factor : {0.6, 1.0, 1.4, 0.8}) {
        const QString file = app.Path(QStringLiteral("t%1.cie").arg(factor * 10, 0, 'f', 0));
        test::WriteFileLines(file, test::ScaledITable(factor));
        test::RememberLuminaire(app, file, 6.85f);
        files << file;
        args << QStringLiteral("--itable") << file;
    }
    const QString serial = RunProgram(QStringLiteral(LUMIVIA_CALC_PATH), args + QStringList{QStringLiteral("--jobs"), QStringLiteral("1"), app.dir.path()});
    const QStringList lines = serial.split(u'\n', Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 5) << serial.toStdString();
    EXPECT_EQ(lines[0], MaxSpacingCsvHeader());
    // More light, wider spacing: the brightest table ranks first.
    EXPECT_TRUE(lines[1].startsWith(files[2] + u',')) << serial.toStdString();
    EXPECT_EQ(RunProgram(QStringLiteral(LUMIVIA_CALC_PATH), args + QStringList{QStringLiteral("--jobs"), QStringLiteral("2"), app.dir.path()}),
              serial);
    // The same ranking drawn: the chart names the best luminaire first, at its spacing; the PDF
    // is the report with the chart after it.
    const QString chart = app.Path(QStringLiteral("ranking.svg"));
    const QString pdf = app.Path(QStringLiteral("ranking.pdf"));
    EXPECT_EQ(RunProgram(QStringLiteral(LUMIVIA_CALC_PATH),
                         args + QStringList{QStringLiteral("--chart"), chart, QStringLiteral("--pdf"), pdf, app.dir.path()}),
              serial);
    QFile svg(chart);
    ASSERT_TRUE(svg.open(QIODevice::ReadOnly));
    const QString drawn = QString::fromUtf8(svg.readAll());
    const QString best = QFileInfo(files[2]).fileName();
    const QString bestSpacing = lines[1].section(u',', 1, 1) + QStringLiteral(" m");
    EXPECT_TRUE(drawn.contains(best) && drawn.contains(bestSpacing)) << bestSpacing.toStdString();
    EXPECT_TRUE(drawn.contains(QLatin1String("poles/km")));
    QFile printed(pdf);
    ASSERT_TRUE(printed.open(QIODevice::ReadOnly));
    EXPECT_TRUE(printed.read(5).startsWith("%PDF-"));

    const QString parallel = QStandardPaths::findExecutable(QStringLiteral("parallel"));
    if (parallel.isEmpty())
        GTEST_SKIP() << "GNU parallel is not installed (scripts/setup.sh installs it)";
    const QString parts = app.Path(QStringLiteral("parts"));
    QDir().mkpath(parts);
    const QString script = QStringLiteral(
        "parallel --will-cite -j4 '%1 --max-spacing --jobs 1 --shard {}/4 %2 %3 > %4/part{}.csv' ::: 1 2 3 4 && "
        "(head -n 1 %4/part1.csv; tail -q -n +2 %4/part*.csv | LC_ALL=C sort -t, -k2,2gr -k1,1)")
                               .arg(QStringLiteral(LUMIVIA_CALC_PATH),
                                    QStringLiteral("--itable ") + files.join(QStringLiteral(" --itable ")),
                                    app.dir.path(), parts);
    EXPECT_EQ(RunProgram(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), script}), serial);
}

} // namespace
} // namespace lumivia
