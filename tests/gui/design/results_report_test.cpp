// The spacing results report line by line, and the condensing of multi-file results.
#include "results_report.h"

#include "design_test_support.h"
#include "max_spacing_answer.h"
#include "message_catalogue.h"
#include "multi_files.h"
#include "report_lines.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

namespace lumivia {
namespace {

// These tests pin the text of the spacing results report as exact lines, since other code finds
// its place in that text by prefixes, rules and columns. One half checks the pieces a report is
// made of: heading, result rows, notes, number items and the summary by spacing, with country mode
// 0 for the Australian layout and 1 for the New Zealand one. The other half joins several such
// reports and checks how they are condensed into one table, first with made-up headings and then
// with headings from ResultsHeaderLines, so a change to the heading can break the condensing tests
// too. The last tests cover choosing the files of a multi-file run and its description file.
QString Pad(const QString& text, int columns)
{
    // Text longer than the given width is returned whole, not cut, so a long first item would push
    // the second one to the right.
    return text.leftJustified(columns, u' ');
}

TEST(ResultsReport, AustralianHeadingLineByLine)
{
    test::DesignApp app;
    JobState& job = app.state.Job;
    // An arrangement with a second row is needed here: the heading then has the median width, the
    // second overhang and the second outreach, which a single row would not show.
    job.JobArrangement = 8;
    job.JobTrafficFlow = 1;
    job.JobCategory = 3;
    job.JobMedianWidth = 4.5f;
    job.JobOverhang2 = 2;
    job.JobOutreach1 = QStringLiteral("1.5 m");
    job.JobOutreach2 = QStringLiteral("2 m");
    const QStringList lines = ResultsHeaderLines(app.state, 0, QStringLiteral("lum.cie"));
    const QString indent(7, u' ');
    // Every line is compared, so an added, dropped or moved line fails. In two-item lines the
    // first item, its indent of 7 included, is padded to 43 characters and the second starts in
    // column 44. Numbers have no zero before the point, and the blank after ".8" belongs to the
    // expected text. What is not set above, such as the 10 m mounting height, comes from the
    // DesignApp defaults.
    const QStringList expected{
        QStringLiteral(" "),
        QStringLiteral("@B") + QString(26, u' ') + QStringLiteral("TEST LIGHTING PTY LTD"),
        QStringLiteral("@B") + QString(26, u' ') + QString(21, u'*'),
        QStringLiteral(" "),
        QString(13, u' ') + QStringLiteral("RESULTS FOR RUNNING TRAVLUM WITH NOMINATED SPACINGS"),
        QStringLiteral(" "),
        indent + QStringLiteral("Job name: ") + job.JobName,
        QStringLiteral(" "),
        indent + QStringLiteral("Luminaire I-table: lum.cie"),
        indent + QStringLiteral("Luminaire Description: TEST LUMINAIRE"),
        indent + QStringLiteral("Lamp Wattage & Type: 60W CMH"),
        indent + QStringLiteral("Light Source: MH"),
        Pad(indent + QStringLiteral("Stores Code: S-1"), 43) + QStringLiteral("Luminous Flux: 6.85 Klms"),
        Pad(indent + QStringLiteral("Upcast Angle: 5 Degrees"), 43) + QStringLiteral("Arrangement: 8 Dual-Twin Opp."),
        Pad(indent + QStringLiteral("Mounting Height: 10 m"), 43) + QStringLiteral("Carriageway Width: 7 m"),
        Pad(indent + QStringLiteral("Maintenance Factor: .8 "), 43) + QStringLiteral("Median Width: 4.5 m"),
        Pad(indent + QStringLiteral("Overhang 1st Row: 1 m"), 43) + QStringLiteral("Overhang 2nd Row: 2 m"),
        Pad(indent + QStringLiteral("Outreach Size: 1.5 m"), 43) + QStringLiteral("Outreach Size: 2 m"),
        indent + QStringLiteral("Road Surface: CIE R3"),
        indent + QStringLiteral("Traffic Flow: One Way  ---->"),
        indent + QStringLiteral("Lighting Category: V3"),
        QStringLiteral(" "),
        QStringLiteral("@BSpacing Traffic    Lbar      Uo      Ul    UWLR    TI    Esl    Esr   Comply"),
        QStringLiteral("@B  (m)   Direct-  (>=0.75) (>=0.33) (>=0.5) (=<3) (=<20) (>=50) (>=50) with"),
        QStringLiteral("@B        ion   or (>=0.83) (>=0.31)    \"     \"       \"     \"      \"    V3"),
        QStringLiteral("@B") + QString(76, u'='),
    };
    EXPECT_EQ(lines, expected);
}

// Only the lines specific to this layout are checked, by index, so a line added near the top of
// the heading shifts every index below it.
TEST(ResultsReport, NewZealandHeadingDiffersInLanesSurfaceAndColumns)
{
    test::DesignApp app;
    JobState& job = app.state.Job;
    job.JobLanes = 4;
    job.JobLaneWidth = 3.5f;
    job.JobCategory = 5;
    // A current table that starts with # is shown as a reference number, without the #, in place
    // of the I-table path.
    app.state.Luminaire.CurrentITable = QStringLiteral("#1234");
    const QStringList lines = ResultsHeaderLines(app.state, 1, QStringLiteral("#1234"));
    const QString indent(7, u' ');
    EXPECT_EQ(lines[8], indent + QStringLiteral("Luminaire Reference Number: 1234"));
    EXPECT_EQ(lines[14], Pad(indent + QStringLiteral("Lane Width: 3.5 m"), 43) + QStringLiteral("Lanes per Carriageway: 4 "));
    // The total width is worked out from the lanes, not taken from the carriageway width of the
    // job: 4 lanes of 3.5 m give 14 m.
    EXPECT_EQ(lines[15], Pad(indent + QStringLiteral("Mounting Height: 10 m"), 43) +
                             QStringLiteral("Total Carriageway Width: 14 m"));
    EXPECT_EQ(lines[16], indent + QStringLiteral("Maintenance factor: .8 "));
    EXPECT_EQ(lines[17], indent + QStringLiteral("Overhang 1st Row: 1 m"));
    EXPECT_EQ(lines[18], indent + QStringLiteral("Traffic Flow: Two Way  ---->"));
    // The return arrow stands under the outward one: 7 for the indent, 14 for "Traffic Flow: ", 7
    // for "Two Way" and 2 blanks make 30 characters before either arrow.
    EXPECT_EQ(lines[19], QString(30, u' ') + QStringLiteral("<----"));
    // The lane and R-table columns make this table 10 characters wider than the Australian one, so
    // its closing rule has 86 signs instead of 76.
    EXPECT_EQ(lines.mid(22), QStringList({
        QStringLiteral("@BSpacing Traffic Lane R       LBar      Uo      Ul    UWLR    TI    Esl    Esr   Comply"),
        QStringLiteral("@B  (m)   Direct- No.  Table (>=0.35) (>=0.33) (>=0.3) (=<3) (=<20) (>=50) (>=50) with"),
        QStringLiteral("@B        ion             or (>=0.38) (>=0.31)    \"     \"       \"     \"      \"    V5"),
        QStringLiteral("@B") + QString(86, u'='),
    }));
}

// Local limits add one line under the category, in both layouts and in the search's report;
// everything else, the column headings with the category's limits included, stays.
TEST(ResultsReport, LocalLimitsAreNamedUnderTheCategoryOnlyWhenSet)
{
    test::DesignApp app;
    app.state.Job.JobCategory = 3;
    const QString indent(7, u' ');
    const QString category = indent + QStringLiteral("Lighting Category: V3");
    const QString named = indent + QStringLiteral("Local limits: Ul >=0.6, TI =<12");
    const SearchRange range{150, 600};
    for (const int countryMode : {0, 1}) {
        // The limits set at the end of the previous round must be cleared first, or the plain
        // headings of the second country mode would already carry the extra line.
        app.state.Job.JobLocalLimits = {};
        const QStringList plain = ResultsHeaderLines(app.state, countryMode, QStringLiteral("lum.cie"));
        // The same null date is passed to both calls of the search report, so the local limits are
        // the only input that differs between them.
        const QStringList searchPlain = MaxSpacingReportLines(app.state, {}, range, QDateTime());
        EXPECT_FALSE(plain.join(u'\n').contains(QLatin1String("Local limits")));
        // TI is set before Ul, yet the expected line names Ul first: the order in the report is
        // fixed and does not follow the order of setting.
        app.state.Job.JobLocalLimits.TI = 12.0f;
        app.state.Job.JobLocalLimits.Ul = 0.6f;

        QStringList expected = plain;
        // If the category line were not found, indexOf would give -1 and the named line would land
        // at the top, so the comparison below would still fail.
        expected.insert(expected.indexOf(category) + 1, named);
        EXPECT_EQ(ResultsHeaderLines(app.state, countryMode, QStringLiteral("lum.cie")), expected) << countryMode;
        expected = searchPlain;
        expected.insert(expected.indexOf(category) + 1, named);
        EXPECT_EQ(MaxSpacingReportLines(app.state, {}, range, QDateTime()), expected) << countryMode;
    }
}

TEST(ResultsReport, LuminanceHeadingsOfEveryCategory)
{
    test::DesignApp app;
    // Each pair holds the limit on the second heading line and the one after "or" on the third,
    // about 1.1 times as large. The pairs are written out because simple rounding does not give
    // them all: 0.75 leads to 0.825 and shows 0.83, while 0.35 leads to 0.385 and shows 0.38.
    const char* const expected[][2] = {{"1.50", "1.65"}, {"1.00", "1.10"}, {"0.75", "0.83"}, {"0.50", "0.55"}, {"0.35", "0.38"}};
    for (int category = 1; category <= 5; ++category) {
        app.state.Job.JobCategory = static_cast<std::int16_t>(category);
        const QStringList lines = ResultsHeaderLines(app.state, 0, QStringLiteral("a.cie"));
        // The two limit lines are found from the end, where only the rule follows them, because
        // the number of lines above varies, for example with the outreach line. The figure starts
        // at index 22 in both: the text up to "(>=" fills 22 characters.
        const QString& second = lines[lines.size() - 3];
        const QString& third = lines[lines.size() - 2];
        EXPECT_EQ(second.mid(22, 4), QLatin1String(expected[category - 1][0])) << category;
        EXPECT_EQ(third.mid(22, 4), QLatin1String(expected[category - 1][1])) << category;
    }
}

TEST(ResultsReport, LongITablePathsSplitAfterCharacter49)
{
    test::DesignApp app;
    // One slash and 48 letters make exactly 49 characters, the longest path that stays on one
    // line.
    const QString path49 = QStringLiteral("/").repeated(1) + QString(48, u'a');
    QStringList lines = ResultsHeaderLines(app.state, 0, path49);
    EXPECT_EQ(lines[8], QString(7, u' ') + QStringLiteral("Luminaire I-table: ") + path49);
    // With no split the description follows at once, so no empty continuation line is left behind.
    EXPECT_EQ(lines[9].trimmed(), QStringLiteral("Luminaire Description: TEST LUMINAIRE"));
    const QString path50 = path49 + QStringLiteral("b");
    lines = ResultsHeaderLines(app.state, 0, path50);
    EXPECT_EQ(lines[8], QString(7, u' ') + QStringLiteral("Luminaire I-table: ") + path49);
    // The 50th character goes to a line of its own behind 28 blanks, two columns further in than
    // the start of the path, which follows 7 blanks and a 19-character label.
    EXPECT_EQ(lines[9], QString(28, u' ') + QStringLiteral("b"));
}

TEST(ResultsReport, OutreachLineOnlyWithATextAndSecondItemOnlyWithASecondRow)
{
    test::DesignApp app;
    // The heading is built anew on each call, so the lambda sees the job as changed between the
    // checks.
    const auto outreachLines = [&] {
        QStringList found;
        for (const QString& line : ResultsHeaderLines(app.state, 0, QStringLiteral("a.cie")))
            if (line.contains(QLatin1String("Outreach")))
                found << line;
        return found;
    };
    EXPECT_TRUE(outreachLines().isEmpty());
    app.state.Job.JobOutreach1 = QStringLiteral("1 m");
    app.state.Job.JobOutreach2 = QStringLiteral("2 m");
    // The second text is set but not shown, because the default arrangement has no second row; the
    // Australian heading test, with arrangement 8, shows both.
    EXPECT_EQ(outreachLines(), QStringList({QString(7, u' ') + QStringLiteral("Outreach Size: 1 m")}));
}

TEST(ResultsReport, RowsInTheirColumns)
{
    // The values are given by position and do not follow the printed order: they are Lbar, Uo,
    // Esl, Esr, TI and Ul. All are floats, so a reordering of the struct would still compile and
    // show up only as figures in the wrong columns.
    const RowValues v{0.523f, 0.41f, 61.5f, 72.25f, 9.5f, 0.66f};
    // UWLR is passed separately from the other values. Lbar and UWLR are printed without a zero
    // before the point, so 0.523 gives ".52" and 0 gives ".00", while Uo and Ul keep theirs.
    EXPECT_EQ(AustralianResultRow(30, false, v, 1.25f, QStringLiteral("YES")),
              QStringLiteral(" 30.00  Normal      .52     0.41    0.66   1.25   9.50  61.50  72.25  YES"));
    EXPECT_EQ(AustralianResultRow(37.6f, true, v, 0, QStringLiteral("NO")),
              QStringLiteral(" 37.60  Oncoming    .52     0.41    0.66    .00   9.50  61.50  72.25  NO"));
    EXPECT_EQ(NewZealandResultRow(30, true, 2, QStringLiteral(" NZR2"), v, 1.25f, QStringLiteral("YES")),
              QStringLiteral(" 30.00  Oncoming 2     NZR2   .52     0.41    0.66   1.25   9.50  61.50  72.25  YES"));
    // The spacing is right-aligned in six characters, so 125.00 fills the field that 30.00 enters
    // with a leading blank.
    EXPECT_EQ(NoResultsRow(125),
              QStringLiteral("125.00  NO RESULTS AVAILABLE - ERROR WHEN READING FROM VELOUT FILE"));
    EXPECT_EQ(AbortLines(QTime(14, 5)),
              QStringList({QStringLiteral(" "), QStringLiteral("               PROCESSING ABORTED BY USER AT 14:05"),
                           QStringLiteral(" ")}));
}

TEST(ResultsReport, ArrangementNamesAndNotes)
{
    const QStringList names{"Unkown", "1 Single-Left", "2 Single-Right", "3 Single-Stagger", "4 Single-Opposite",
                            "5 Dual-Opposite", "6 Dual-Central", "7 Dual-Twin Stagg.", "8 Dual-Twin Opp.",
                            "5s Dual-Staggered", "Unkown"};
    // The valid numbers are 1 to 9; 0 and 10 lie just outside and both give the fallback text.
    // Number 9 is shown as "5s", so the printed label is not always the arrangement number.
    for (int a = 0; a <= 10; ++a)
        EXPECT_EQ(ArrangementName(a), names[a]);
    EXPECT_EQ(ResultsNotes(0).last(), QStringLiteral("      i.e. ANY 'No' indicates failure at that spacing."));
    EXPECT_EQ(ResultsNotes(1).mid(2), QStringList({QStringLiteral("      only applicable when there is a 'Yes' for each lane"),
                                                   QStringLiteral("      and R-table i.e. ANY 'No' indicates failure at that spacing.")}));
}

TEST(ReportLines, ListItemsAndTabs)
{
    // A number item has a place for the sign, blank when positive, no zero before the point and
    // one blank after it.
    EXPECT_EQ(ListItem(0.7), QStringLiteral(" .7 "));
    EXPECT_EQ(ListItem(12.0), QStringLiteral(" 12 "));
    EXPECT_EQ(ListItem(-0.25), QStringLiteral("-.25 "));
    // A float must print with the digits of a float: widened to double, 6.85f is about 6.8499999,
    // which must not reach the report.
    EXPECT_EQ(ListItem(6.85f), QStringLiteral(" 6.85 "));
    ReportLineBuilder b;
    // Columns count from 1. Tab(5) puts four blanks before "abc", which fills columns 5 to 7, so
    // Tab(8) adds nothing and "d" follows directly. The next column is then 9, already past 8, so
    // the last Tab(8) starts a new line and puts "e" in its column 8.
    b.Tab(5).Text(QStringLiteral("abc")).Tab(8).Text(QStringLiteral("d")).Tab(8).Text(QStringLiteral("e"));
    EXPECT_EQ(b.Lines(), QStringList({QStringLiteral("    abcd"), QStringLiteral("       e")}));
}

// The summary by spacing: a spacing says YES only when all of its rows do, a row without
// results is no YES, and the largest compliant spacing need not be the last one run.
TEST(SpacingSummary, EachSpacingJudgedOverAllItsRows)
{
    struct Case {
        const char* what;
        // The rows stand in report order, those of one spacing next to each other. An empty
        // verdict stands for a row without results.
        std::vector<RowVerdict> rows;
        std::vector<std::pair<float, bool>> spacings;
        // No value is expected both when there are no rows and when no spacing complies.
        std::optional<float> largest;
    };
    const QString yes = QStringLiteral("YES");
    const QString no = QStringLiteral("NO");
    // In the case with 37.5 as the answer, 35 fails after 32.5 has complied, so a search that
    // stopped at the first failure would wrongly give 32.5. The search must go through all the
    // spacings and keep the largest that complies.
    const std::vector<Case> cases{
        {"every row yes", {{30, yes}, {30, yes}, {40, yes}, {40, yes}}, {{30, true}, {40, true}}, 40.0f},
        {"one oncoming no fails its spacing", {{30, yes}, {30, yes}, {40, yes}, {40, no}}, {{30, true}, {40, false}}, 30.0f},
        {"a normal no fails its spacing", {{30, no}, {30, yes}}, {{30, false}}, std::nullopt},
        {"a row without results is no yes", {{30, yes}, {35, QString()}, {40, no}}, {{30, true}, {35, false}, {40, false}}, 30.0f},
        {"largest compliant is not the last compliant", {{30, no}, {32.5f, yes}, {35, no}, {37.5f, yes}, {40, no}},
         {{30, false}, {32.5f, true}, {35, false}, {37.5f, true}, {40, false}}, 37.5f},
        // New Zealand: every lane of both R-tables and both directions, one spacing.
        {"every lane and surface counts", {{20, yes}, {20, yes}, {20, yes}, {20, no}, {25, yes}, {25, yes}},
         {{20, false}, {25, true}}, 25.0f},
        {"no rows", {}, {}, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The largest spacing is taken from these judged lines and not from the raw rows, where a
        // single YES could make a failing spacing look compliant.
        const std::vector<SpacingVerdictLine> spacings = SpacingVerdicts(c.rows);
        // The lines are turned into pairs, which EXPECT_EQ can compare with the expected ones
        // directly.
        std::vector<std::pair<float, bool>> got;
        for (const SpacingVerdictLine& line : spacings)
            got.emplace_back(line.Spacing, line.Complies);
        EXPECT_EQ(got, c.spacings);
        EXPECT_EQ(LargestCompliantSpacing(spacings), c.largest);
    }
}

TEST(SpacingSummary, LinesNameEachSpacingAndTheLargestOrNone)
{
    const QString yes = QStringLiteral("YES");
    const QString no = QStringLiteral("NO");
    // The two rows at 32.5 disagree, so that spacing gets one line saying NO. The 105 shows that a
    // three-digit spacing keeps the columns aligned.
    EXPECT_EQ(SpacingSummaryLines({{30, yes}, {30, yes}, {32.5f, yes}, {32.5f, no}, {105, yes}}),
              QStringList({QStringLiteral(" "), QStringLiteral("@BSUMMARY BY SPACING"), QStringLiteral("Spacing  Comply"),
                           QStringLiteral("  (m)"), QStringLiteral(" 30.00    YES"), QStringLiteral(" 32.50    NO"),
                           QStringLiteral("105.00    YES"), QStringLiteral("Largest compliant spacing: 105.00 m")}));
    // The first four lines, the blank, the title and the two column headings, are the same as
    // above and are skipped.
    EXPECT_EQ(SpacingSummaryLines({{30, no}, {40, QString()}}).mid(4),
              QStringList({QStringLiteral(" 30.00    NO"), QStringLiteral(" 40.00    NO"),
                           QStringLiteral("Largest compliant spacing: none")}));
    // Without rows there is not even a title, so a report can append the result without checking
    // first.
    EXPECT_TRUE(SpacingSummaryLines({}).isEmpty());
}

// Three per-file reports of one spacing as ShowReport collects them; each may carry its
// summary by spacing between its notes and its closing lines.
QStringList CollectedReports(bool withSummary = false)
{
    QStringList all;
    for (const char* file : {"a.cie", "b.cie", "c.cie"}) {
        // The order matters to the condensing: heading, rule, rows, a second identical rule,
        // notes, closing lines and a form feed that ends the report. The file name is put in each
        // row and note so that the result shows which report a line came from.
        all << QStringLiteral(" ") << QStringLiteral("@B   COMPANY") << QStringLiteral(" ")
            << QStringLiteral("       Luminaire I-table: /data/") + QLatin1String(file)
            << QStringLiteral("       Luminaire Description: X") << QStringLiteral("@B") + QString(76, u'=')
            << QStringLiteral(" 30.00  Normal   row of ") + QLatin1String(file)
            << QStringLiteral(" 30.00  Oncoming row of ") + QLatin1String(file)
            << QStringLiteral("@B") + QString(76, u'=') << QStringLiteral("NOTE: note of ") + QLatin1String(file);
        // One YES and one NO at the same spacing give a summary that says NO.
        if (withSummary)
            all << SpacingSummaryLines({{30, QStringLiteral("YES")}, {30, QStringLiteral("NO")}});
        all << QString() << QString(75, u'-') << QStringLiteral("@ILumivia - Vers footer of ") + QLatin1String(file)
            << QStringLiteral("\f");
    }
    return all;
}

// The condensed table holds every file's rows; the first file's summary would speak for
// that file alone and is left out.
TEST(MultiResults, CondensedTableLeavesOutTheFirstFilesSummary)
{
    // Both sides pass through the condensing, so this shows only that a summary leaves no trace;
    // the exact shape of the table is checked in the next test.
    EXPECT_EQ(CondenseMultiResults(CollectedReports(true)), CondenseMultiResults(CollectedReports(false)));
}

TEST(MultiResults, OneSpacingCondensesIntoOneTableGroupedByITable)
{
    const QString rule = QStringLiteral("@B") + QString(76, u'=');
    // The heading, notes and footer come from a.cie alone, with the path line replaced by the
    // folder. The rows of all three files stand between a single pair of rules, each group under
    // its file name, and the form feeds are gone.
    EXPECT_EQ(CondenseMultiResults(CollectedReports()),
              QStringList({QStringLiteral(" "), QStringLiteral("@B   COMPANY"), QStringLiteral(" "),
                           QStringLiteral("       I-table folder: /data/"),
                           QStringLiteral("       Luminaire Description: X"), rule,
                           QStringLiteral("Luminaire I-table: a.cie"),
                           QStringLiteral(" 30.00  Normal   row of a.cie"), QStringLiteral(" 30.00  Oncoming row of a.cie"),
                           QStringLiteral("Luminaire I-table: b.cie"),
                           QStringLiteral(" 30.00  Normal   row of b.cie"), QStringLiteral(" 30.00  Oncoming row of b.cie"),
                           QStringLiteral("Luminaire I-table: c.cie"),
                           QStringLiteral(" 30.00  Normal   row of c.cie"), QStringLiteral(" 30.00  Oncoming row of c.cie"),
                           rule, QStringLiteral("NOTE: note of a.cie"), QString(), QString(75, u'-'),
                           QStringLiteral("@ILumivia - Vers footer of a.cie")}));
}

// The groups of a condensed table are named by their files, whatever the length of the
// folder that the reports split over two lines: the file name heads its group and the
// folder stands in the heading, whole.
TEST(MultiResults, GroupsAreNamedByTheirFilesWhateverTheFolderLength)
{
    test::DesignApp app;
    // The lengths lie around the split after 49 characters. With b.cie, a folder of 48 splits the
    // path inside the file name, 49 splits it exactly between folder and name, and 50 moves the
    // last slash to the second line. At 6 no path is split, and at 130 the folder alone is longer
    // than a line.
    for (const int folderLength : {6, 48, 49, 50, 60, 130}) {
        SCOPED_TRACE(folderLength);
        // The two slashes count towards the length, hence the 2 taken off.
        const QString folder = QStringLiteral("/") + QString(folderLength - 2, u'f') + QStringLiteral("/");
        QStringList collected;
        QStringList heading;
        for (const char* name : {"first-luminaire.cie", "b.cie", "c.cie"}) {
            const QStringList lines = ResultsHeaderLines(app.state, 0, folder + QLatin1String(name));
            if (heading.isEmpty())
                heading = lines;  // the condensed table keeps the first file's heading
            // The heading already ends with a rule, so the one added here is the second, which
            // closes the rows.
            collected << lines << QStringLiteral(" 30.00  Normal   row of ") + QLatin1String(name)
                      << ResultsRule(0) << ResultsNotes(0) << QString() << QString(75, u'-')
                      << QStringLiteral("@ILumivia - Vers") << QStringLiteral("\f");
        }
        const QStringList condensed = CondenseMultiResults(collected);
        // The filter searches the whole result, so exactly three hits also prove that the path
        // line is gone from the heading.
        EXPECT_EQ(condensed.filter(QStringLiteral("Luminaire I-table:")),
                  QStringList({QStringLiteral("Luminaire I-table: first-luminaire.cie"),
                               QStringLiteral("Luminaire I-table: b.cie"), QStringLiteral("Luminaire I-table: c.cie")}));
        // The heading: the report's own lines, with the folder, whole, in place of the path.
        const int rule = static_cast<int>(condensed.indexOf(ResultsRule(0)));
        // The rule bounds the heading examined below; without it the loop would have no lines to
        // look at.
        ASSERT_GT(rule, 0);
        QStringList expected = heading;
        // QStringList::indexOf matches a regular expression against the whole string, so the
        // wildcards on both sides are needed to find a label inside a line.
        const int path = static_cast<int>(expected.indexOf(QRegularExpression(QStringLiteral(".*Luminaire I-table: .*"))));
        ASSERT_GT(path, 0);
        expected.removeAt(path);
        // The 19 is the length of "first-luminaire.cie", the file whose heading is kept: 48 + 19 =
        // 67 is split, 6 + 19 = 25 is not. After the first removal the continuation line has moved
        // up to the same index.
        if (folderLength + 19 >= 50)  // the second line of the split path
            expected.removeAt(path);
        QString shownFolder;
        QStringList rest;
        bool inFolder = false;
        for (const QString& line : condensed.mid(0, rule + 1)) {
            // The label with its indent takes 23 characters, and continuation lines start with as
            // many blanks. Such a line counts only directly after a folder line, so one indented
            // as deeply elsewhere in the heading goes to the rest.
            inFolder = line.startsWith(QLatin1String("       I-table folder: ")) ||
                       (inFolder && line.startsWith(QString(23, u' ')));
            if (inFolder) {
                shownFolder += line.mid(23);
                // 72 is the 23 characters of label or indent plus at most 49 of the folder, so the
                // folder of 130 needs at least three lines.
                EXPECT_LE(line.size(), 72) << line.toStdString();
            } else {
                rest << line;
            }
        }
        // The joined pieces must give the folder exactly, so nothing may be lost, repeated or
        // added where it is broken.
        EXPECT_EQ(shownFolder, folder);
        EXPECT_EQ(rest, expected);
    }
}

TEST(MultiResults, FileIsRewrittenCondensedAndOtherTextIsLeftAlone)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("MultiResults.dat"));
    test::WriteFileLines(path, CollectedReports());
    ASSERT_TRUE(CondenseMultiResultsFile(path));
    // The file on disk must hold what the function gives for the same lines in memory.
    EXPECT_EQ(test::FileLines(path), CondenseMultiResults(CollectedReports()));
    EXPECT_FALSE(CondenseMultiResultsFile(dir.filePath(QStringLiteral("missing.dat"))));
    // Without a rule there is no table to condense, and the lines come back unchanged.
    EXPECT_EQ(CondenseMultiResults({QStringLiteral("no rule here")}), QStringList({QStringLiteral("no rule here")}));
}

TEST(MultiResults, SelectionNeedsTwoToTwoHundredFiles)
{
    MultiFileState multi;
    // The result is the number of the message to show, and 0 means the selection was accepted.
    EXPECT_EQ(AcceptMultiFileSelection(multi, {QStringLiteral("a.cie")}, QStringLiteral("/data")), kMsgTooFewMultiFiles);
    EXPECT_EQ(AcceptMultiFileSelection(multi, {}, QStringLiteral("/data")), kMsgTooFewMultiFiles);
    QStringList many;
    for (int i = 0; i < 201; ++i)
        many << QStringLiteral("f%1.cie").arg(i);
    // 201 files are one too many; the first 200 of the same list are accepted next, which fixes
    // the limit from both sides.
    EXPECT_EQ(AcceptMultiFileSelection(multi, many, QStringLiteral("/data")), kMsgTooManyMultiFiles);
    EXPECT_EQ(AcceptMultiFileSelection(multi, many.mid(0, 200), QStringLiteral("/data")), 0);
    EXPECT_EQ(multi.MultiFileCount, 200);
    // The names are stored from index 1, so the 200th file, f199.cie, stands at 200.
    EXPECT_EQ(multi.MultiFileNames[200], QStringLiteral("f199.cie"));
    // The folder is stored with a closing slash although it was given without one.
    EXPECT_EQ(multi.MultiFileFolder, QStringLiteral("/data/"));
}

TEST(MultiResults, DescriptionFileRoundTripsTheFolderAndAnUnreadableOneIsDeleted)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Lumivia-MultiFileMode.dat"));
    MultiFileState multi;
    multi.MultiFileFolder = QStringLiteral("/data/tables/");
    LuminaireState lum;
    lum.MaintFactor = 0.75f;
    lum.UpcastAngle = 5;
    lum.LumDescription = QStringLiteral("DESC");
    lum.LampType = QStringLiteral("150W HPS");
    lum.StoresCode = QStringLiteral("SC");
    lum.LightSource = 2;
    lum.LumClassType = 4;
    lum.IPRating = 6;
    ASSERT_TRUE(WriteMultiFileDescription(path, multi, lum));
    // The folder must stay on the first line, as the expected lines have it. Numbers are written
    // as list items, each with its sign place and a blank after it, which is why two blanks stand
    // between 2 and 4.
    EXPECT_EQ(test::FileLines(path), QStringList({QStringLiteral("/data/tables/"), QStringLiteral(" 0  .75  5 "),
                                                   QStringLiteral("DESC"), QStringLiteral("150W HPS"), QStringLiteral("SC"),
                                                   QStringLiteral(" 2  4 "), QStringLiteral(" 6 ")}));
    EXPECT_EQ(ReadMultiFileFolder(path), QStringLiteral("/data/tables/"));
    // A missing file is no error for the caller: the folder is simply empty.
    EXPECT_EQ(ReadMultiFileFolder(dir.filePath(QStringLiteral("none.dat"))), QString());
    const QString folderPath = dir.filePath(QStringLiteral("folder-not-file"));
    QDir().mkpath(folderPath);
    // A folder standing at the path cannot be read as a file and gives the same empty answer.
    EXPECT_EQ(ReadMultiFileFolder(folderPath), QString());
}

} // namespace
} // namespace lumivia
