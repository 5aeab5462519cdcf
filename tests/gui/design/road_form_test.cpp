// File > EN 13201 Road...: the form's field checks, a road file through the form and back,
// Calculate and the search against lumivia-calc --road, the results chart of M, C and P
// classes and the luminance map of a calculated spacing.
#include "forms/frm_road.h"

#include "charts/road_pictures.h"
#include "design_test_support.h"
#include "platform/fake_desktop.h"
#include "road_form.h"

#include <QAbstractSeries>
#include <QChart>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>

namespace lumivia {
namespace {

namespace en = engine::en13201;

// A file that cannot be opened gives an empty array, the same as an empty file, so a caller that
// needs the file to exist has to show that in another way.
QByteArray Bytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Splits a report or program output into lines that can be compared one by one. Carriage returns
// are removed first, so CRLF and LF text give the same list, and empty lines at the end are
// dropped: "a\r\nb\r\n\r\n" becomes "a", "b". Empty lines in the middle stay, so line positions
// remain meaningful.
QStringList Lines(const QString& text)
{
    // remove() edits in place, hence the copy of the const argument.
    QStringList lines = QString(text).remove(u'\r').split(u'\n');
    while (!lines.isEmpty() && lines.back().isEmpty())
        lines.removeLast();
    return lines;
}

// Each case puts one unusable text into an otherwise valid road, so the field and message that
// come back can only belong to that text.
TEST(RoadFormFields, AFieldThatCannotBeUsedIsNamedWithWhatItTakes)
{
    struct Case {
        RoadField Field;
        QString Text;
        QString Problem;
    };
    // A text that is not a number and a number out of range give the same message, since it states
    // what the field takes. Several cases sit exactly on an excluded bound: height 1.5, tilt 90,
    // factor 0. Upto 20 fails only because the example's Spacing is 25. "3,5", "1 m" and "+10"
    // show that a decimal comma, a unit and a leading plus are refused, though +10 as a value
    // would be high enough.
    const std::vector<Case> cases{
        {RoadField::Lanes, "0", "Number of Lanes: a whole number from 1 to 20"},
        {RoadField::Lanes, "2.5", "Number of Lanes: a whole number from 1 to 20"},
        {RoadField::LaneWidth, "3,5", "Lane Width: above 0 m"},
        {RoadField::LaneWidth, "0", "Lane Width: above 0 m"},
        {RoadField::Verge, "-1", "Verge: 0 m or more"},
        {RoadField::Spacing, "", "Spacing: above 0 m"},
        {RoadField::Spacing, "-5", "Spacing: above 0 m"},
        {RoadField::Upto, "20", "Spacing Upto: empty for one spacing, or not below the Spacing"},
        {RoadField::Upto, "fifty", "Spacing Upto: empty for one spacing, or not below the Spacing"},
        {RoadField::Increment, "0", "Spacing Increment: above 0 m, with a Spacing Upto"},
        {RoadField::Increment, "", "Spacing Increment: above 0 m, with a Spacing Upto"},
        {RoadField::Height, "1.5", "Mounting Height: above 1.5 m (the observer's eye)"},
        {RoadField::Height, "+10", "Mounting Height: above 1.5 m (the observer's eye)"},
        {RoadField::Overhang, "1 m", "Overhang: a number of m"},
        {RoadField::Tilt, "90", "Tilt: above -90 and below 90 degrees"},
        {RoadField::ITable, "", "I-Table: the name of an I-table file"},
        {RoadField::Flux, "0", "Lamp Flux: above 0 klm"},
        {RoadField::MaintenanceFactor, "1.01", "Maintenance Factor: above 0 and at most 1"},
        {RoadField::MaintenanceFactor, "0", "Maintenance Factor: above 0 and at most 1"},
    };
    for (const Case& c : cases) {
        // Rebuilt for every case; a bad text left over from an earlier case could otherwise be the
        // one reported.
        RoadFieldTexts fields = FieldsOfRoad(ExampleRoad());
        fields[c.Field] = c.Text;
        const RoadFieldsCheck check = CheckRoadFields(fields);
        // The expected message is streamed out to tell which row of the table failed, as the loop
        // goes on after a failed EXPECT.
        EXPECT_FALSE(check.Passed) << c.Problem.toStdString();
        EXPECT_EQ(check.Field, c.Field) << c.Problem.toStdString();
        EXPECT_EQ(check.Problem, c.Problem);
    }

    // The first field in the form's order is named.
    RoadFieldTexts two = FieldsOfRoad(ExampleRoad());
    // Flux is spoiled before Lanes, so a check that reported in the order of assignment would name
    // Flux and fail here.
    two[RoadField::Flux] = QStringLiteral("0");
    two[RoadField::Lanes] = QStringLiteral("0");
    EXPECT_EQ(CheckRoadFields(two).Field, RoadField::Lanes);
}

TEST(RoadFormFields, TheFieldsMakeTheRoadTheFileWouldHold)
{
    // The example's range of 25 to 50 m by 5 m fills the three spacing fields; the texts carry no
    // trailing decimals.
    RoadFieldTexts fields = FieldsOfRoad(ExampleRoad());
    EXPECT_EQ(fields[RoadField::Spacing], QStringLiteral("25"));
    EXPECT_EQ(fields[RoadField::Upto], QStringLiteral("50"));
    EXPECT_EQ(fields[RoadField::Increment], QStringLiteral("5"));
    const RoadFieldsCheck example = CheckRoadFields(fields);
    ASSERT_TRUE(example.Passed) << example.Problem.toStdString();
    // The roads are compared through their written text, which covers what a road file would hold
    // without a field-by-field comparison here.
    EXPECT_EQ(en::WriteRoadText(example.Road), en::WriteRoadText(ExampleRoad()));

    // Spacing Upto empty: one spacing, whatever the increment holds; blanks around a value
    // do not count; a verge of 0 is no verge.
    fields[RoadField::Upto] = QString();
    // Accepted only because Upto is empty. With Upto at 50, an unusable increment is refused, as
    // the table of cases above shows.
    fields[RoadField::Increment] = QStringLiteral("anything");
    fields[RoadField::Spacing] = QStringLiteral(" 32.5 ");
    fields[RoadField::Verge] = QStringLiteral("0");
    fields[RoadField::Class] = QStringLiteral("P2");
    fields[RoadField::Arrangement] = QStringLiteral("staggered");
    const RoadFieldsCheck one = CheckRoadFields(fields);
    ASSERT_TRUE(one.Passed) << one.Problem.toStdString();
    EXPECT_EQ(en::RangeSpacings(one.Road.Spacing), std::vector<double>{32.5});
    EXPECT_EQ(one.Road.Verge, 0.0);
    EXPECT_EQ(one.Road.Class.Family, en::ClassFamily::P);
    EXPECT_EQ(one.Road.Layout, en::Arrangement::Staggered);
    // The way back matters too: a single spacing has to return as an empty Upto, not as 32.5
    // repeated, or the form would show a range the user never typed.
    EXPECT_EQ(FieldsOfRoad(one.Road)[RoadField::Upto], QString());
}

TEST(RoadFormFields, AnITableKeepsPointingAtItsFileFromAnotherFolder)
{
    // The arguments are the table's name, the folder it is relative to now and the folder it shall
    // be relative to. Lum3.cie in /a/app, seen from /a/roads, is one step up and down into app.
    EXPECT_EQ(RebasedITable(QStringLiteral("Lum3.cie"), QStringLiteral("/a/app"), QStringLiteral("/a/roads")),
              QStringLiteral("../app/Lum3.cie"));
    // The name is resolved before it is made relative again: from /r/examples/en13201 two steps up
    // lead to /r, so the table is /r/build/app/Lum3.cie, which is plain Lum3.cie inside
    // /r/build/app.
    EXPECT_EQ(RebasedITable(QStringLiteral("../../build/app/Lum3.cie"), QStringLiteral("/r/examples/en13201"),
                            QStringLiteral("/r/build/app")),
              QStringLiteral("Lum3.cie"));
    // An absolute name ignores the first folder and still becomes relative to the second.
    EXPECT_EQ(RebasedITable(QStringLiteral("/lamps/x.ies"), QStringLiteral("/a"), QStringLiteral("/lamps")),
              QStringLiteral("x.ies"));
    // The form names a table outside the application folder by its full path.
    EXPECT_EQ(ShownITable(QStringLiteral("../lamps/x.ies"), QStringLiteral("/a/roads"), QStringLiteral("/a/app")),
              QStringLiteral("/a/lamps/x.ies"));
    // A table in a subfolder of the application folder counts as inside it and keeps a short
    // relative name.
    EXPECT_EQ(ShownITable(QStringLiteral("../app/tables/x.cie"), QStringLiteral("/a/roads"), QStringLiteral("/a/app")),
              QStringLiteral("tables/x.cie"));
}

// Every test gets fresh temporary folders and a fresh fake desktop. The form keeps its last road
// in the application folder, so a shared folder would let one test's road become the starting road
// of the next.
struct RoadFormTest : ::testing::Test {
    QTemporaryDir app;    // the application folder: RTables2005.DAT and Lum3.cie
    QTemporaryDir roads;  // road files of the user
    FakeDesktop fake;
    ShellState shell;

    void SetUp() override
    {
        // A failed ASSERT in SetUp keeps the test body from running, so a missing table shows up
        // here and not as an odd calculation result.
        ASSERT_TRUE(QFile::copy(QStringLiteral(RTABLE_FILE), app.filePath(QStringLiteral("RTables2005.DAT"))));
        ASSERT_TRUE(QFile::copy(QStringLiteral(SAMPLE_LUMINAIRE_FILE), app.filePath(QStringLiteral("Lum3.cie"))));
        // AppPath ends with a separator and uses the platform's own kind of slash.
        shell.AppPath = QDir::toNativeSeparators(app.path() + u'/');
    }
    // The road file the form writes for itself. Tests hand it to lumivia-calc after a calculation,
    // so that both work from the same road.
    QString Remembered() const { return app.filePath(kRememberedRoadName); }
    QString Field(FrmRoad& form, RoadField field) const { return form.Fields()[field]; }
    void Type(FrmRoad& form, RoadField field, const QString& text) const
    {
        // Only for fields whose widget is a QLineEdit: the cast yields null for any other widget
        // type.
        qobject_cast<QLineEdit*>(form.FieldWidget(field))->setText(text);
    }
    void Click(FrmRoad& form, const char* button) const
    {
        // The button is found by its object name, so renaming it in the form means changing the
        // tests as well.
        form.findChild<QPushButton*>(QLatin1String(button))->click();
    }
};

TEST_F(RoadFormTest, ARefusedFieldIsNamedOverTheFormAndGetsTheFocus)
{
    FrmRoad form(fake.desktop(), shell);
    form.show();
    Type(form, RoadField::Height, QStringLiteral("1"));
    Click(form, "CommandCalculate");
    // ASSERT rather than EXPECT, because back() on an empty list is undefined.
    ASSERT_FALSE(fake.messages().empty());
    EXPECT_EQ(fake.messages().back().text, QStringLiteral("Mounting Height: above 1.5 m (the observer's eye)"));
    EXPECT_EQ(fake.messages().back().title, QStringLiteral("EN 13201 Road"));
    // focusWidget() gives the form's own focus child, which does not depend on the test window
    // being the active one on the desktop.
    EXPECT_EQ(form.focusWidget(), form.FieldWidget(RoadField::Height));
    // The refusal has to stop the calculation, not merely announce the problem.
    EXPECT_TRUE(fake.shownReports().empty());
}

// Opens a road, saves it beside the original, saves it two folders deeper and finally opens a
// broken copy. The road differs from the example in class, arrangement, spacing, overhang and
// table, so values left over from the form's starting road would be noticed.
TEST_F(RoadFormTest, ARoadFileOpensIntoTheFieldsAndIsSavedAsTheSameFile)
{
    // A road whose I-table lies in a folder of its own beside the road.
    ASSERT_TRUE(QDir(roads.path()).mkpath(QStringLiteral("lamps")));
    ASSERT_TRUE(QFile::copy(QStringLiteral(SAMPLE_LUMINAIRE_FILE), roads.filePath(QStringLiteral("lamps/Lum3.cie"))));
    en::Road road = ExampleRoad();
    road.Class = {en::ClassFamily::C, 2};
    road.Layout = en::Arrangement::Opposite;
    // Start and end are equal with a step of 0: a single spacing, which the form shows with an
    // empty Upto.
    road.Spacing = {32.5, 32.5, 0.0};
    road.Overhang = -0.5;
    road.ITable = "lamps/Lum3.cie";
    const QString first = roads.filePath(QStringLiteral("first.road"));
    {
        // The inner block closes the file, and so flushes it, before the form reads it.
        QFile file(first);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QByteArray::fromStdString(en::WriteRoadText(road)));
    }

    FrmRoad form(fake.desktop(), shell);
    // The answer to the file dialog has to be queued before the call that asks for it.
    fake.QueueFile(first);
    form.OpenRoad();
    EXPECT_EQ(Field(form, RoadField::Class), QStringLiteral("C2"));
    EXPECT_EQ(Field(form, RoadField::Arrangement), QStringLiteral("opposite"));
    EXPECT_EQ(Field(form, RoadField::Spacing), QStringLiteral("32.5"));
    EXPECT_EQ(Field(form, RoadField::Upto), QString());
    EXPECT_EQ(Field(form, RoadField::Overhang), QStringLiteral("-0.5"));
    // The field names the I-table from the application folder.
    EXPECT_EQ(QFileInfo(QDir(app.path()).filePath(Field(form, RoadField::ITable))).canonicalFilePath(),
              QFileInfo(roads.filePath(QStringLiteral("lamps/Lum3.cie"))).canonicalFilePath());

    const QString second = roads.filePath(QStringLiteral("second.road"));
    fake.QueueFile(second);
    form.SaveRoadAs();
    // Compared byte for byte. The second file lies in the same folder as the first, so even the
    // relative I-table name, turned into the form's own naming and back, has to come out as
    // lamps/Lum3.cie.
    EXPECT_EQ(Bytes(second), Bytes(first));

    // Saved elsewhere, the file names the same I-table from its own folder.
    ASSERT_TRUE(QDir(roads.path()).mkpath(QStringLiteral("deeper/still")));
    // Given without an extension; the form adds .road, which is why the result is read from
    // another name below.
    const QString third = roads.filePath(QStringLiteral("deeper/still/third"));
    fake.QueueFile(third);
    form.SaveRoadAs();
    const QString saved = third + QStringLiteral(".road");
    const en::RoadRead back = en::ReadRoadText(Bytes(saved).toStdString());
    ASSERT_TRUE(back.Ok) << back.Error;
    // The file lies in deeper/still, two levels below the folder that holds lamps, hence two steps
    // up.
    EXPECT_EQ(back.Value.ITable, "../../lamps/Lum3.cie");
    // Zero means that no dialog came up for which the test had queued no answer.
    EXPECT_EQ(fake.unscriptedAnswers(), 0);

    // A file the reader refuses is named; the fields stay as they were.
    const QString bad = roads.filePath(QStringLiteral("bad.road"));
    {
        QFile file(bad);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // Depends on the writer's exact text for the example's flux. If that text changed,
        // replace() would find nothing, the file would stay valid and the message check below
        // would fail.
        file.write(Bytes(first).replace("flux = 2.07", "flux = lots"));
    }
    fake.QueueFile(bad);
    form.OpenRoad();
    EXPECT_TRUE(fake.messages().back().text.contains(QStringLiteral("flux: \"lots\" is not a number"))) << fake.messages().back().text.toStdString();
    EXPECT_EQ(Field(form, RoadField::Class), QStringLiteral("C2"));
}

// Three forms follow one another on the same application folder, each destroyed before the next is
// built, so only the remembered file can carry the height across.
TEST_F(RoadFormTest, TheFormRemembersItsRoadInTheApplicationFolder)
{
    {
        FrmRoad form(fake.desktop(), shell);
        EXPECT_EQ(form.Fields(), FieldsOfRoad(ExampleRoad()));  // the first start
        Type(form, RoadField::Height, QStringLiteral("12"));
        // Close is what writes the remembered road here; no calculation is run in this test.
        Click(form, "CommandClose");
    }
    ASSERT_TRUE(QFile::exists(Remembered()));
    {
        FrmRoad form(fake.desktop(), shell);
        EXPECT_EQ(Field(form, RoadField::Height), QStringLiteral("12"));
        // 1 m is not above the 1.5 m limit, so the fields make no valid road. Writing them would
        // lose the 12 m stored before.
        Type(form, RoadField::Height, QStringLiteral("1"));  // not kept: the last good road stays
        form.reject();
    }
    FrmRoad form(fake.desktop(), shell);
    EXPECT_EQ(Field(form, RoadField::Height), QStringLiteral("12"));
}

// The example road of the source tree, in a folder where its I-table is where it names it.
QString ExampleRoadCopy(const QTemporaryDir& tree)
{
    // The folders come first because QFile::copy does not create them. Both sit two levels below
    // the root, so a relative name such as ../../build/app/Lum3.cie leads from the road to its
    // table. The caller's QTemporaryDir must outlive the use of the returned path, as it deletes
    // the tree when destroyed.
    QDir(tree.path()).mkpath(QStringLiteral("examples/en13201"));
    QDir(tree.path()).mkpath(QStringLiteral("build/app"));
    QFile::copy(QStringLiteral(SAMPLE_LUMINAIRE_FILE), tree.filePath(QStringLiteral("build/app/Lum3.cie")));
    const QString road = tree.filePath(QStringLiteral("examples/en13201/m3-two-lanes.road"));
    QFile::copy(QStringLiteral(EXAMPLES_DIR "/en13201/m3-two-lanes.road"), road);
    return road;
}

// Checks the report in two ways: in full against lumivia-calc run on the remembered road, then
// without the path lines against a run on the opened file. The second would catch an error made
// while the road passed through the fields, which the first cannot see because both sides start
// from the form's road.
TEST_F(RoadFormTest, CalculateShowsTheReportOfLumiviaCalcWithItsChart)
{
    QTemporaryDir tree;
    const QString example = ExampleRoadCopy(tree);
    FrmRoad form(fake.desktop(), shell);
    fake.QueueFile(example);
    form.OpenRoad();
    Click(form, "CommandCalculate");
    // If no report appeared, the form's last message is printed as the likely reason.
    ASSERT_EQ(fake.shownReports().size(), 1u) << (fake.messages().empty() ? std::string() : fake.messages().back().text.toStdString());
    const FakeShownReport& shown = fake.shownReports().back();
    EXPECT_EQ(QFileInfo(shown.path).fileName(), kRoadReportName);
    EXPECT_EQ(shown.helpContext, kRoadHelpContext);
    EXPECT_TRUE(shown.picture.IsSet());
    EXPECT_EQ(shown.picture.caption, QStringLiteral("C&hart..."));
    const QStringList report = Lines(QString::fromLatin1(shown.content));

    // The very lines lumivia-calc prints for the road the form calculated.
    const test::CalcRun remembered = test::RunCalc(app.path(), {QStringLiteral("--road"), Remembered()});
    ASSERT_EQ(remembered.exitCode, 0) << remembered.err.toStdString();
    EXPECT_EQ(report, Lines(remembered.out));

    // And, but for the paths, the lines of the example road itself: every spacing's figures.
    const test::CalcRun direct = test::RunCalc(app.path(), {QStringLiteral("--road"), example});
    ASSERT_EQ(direct.exitCode, 0) << direct.err.toStdString();
    const QStringList expected = Lines(direct.out);
    ASSERT_EQ(report.size(), expected.size());
    // Counts the compared lines so that the path filter cannot hide differences: exactly two
    // lines, the road file and the I-table, may be left out.
    int compared = 0;
    for (int i = 0; i < report.size(); ++i)
        if (!expected[i].startsWith(QStringLiteral("Road file:")) && !expected[i].startsWith(QStringLiteral("I-table:"))) {
            EXPECT_EQ(report[i], expected[i]);
            ++compared;
        }
    EXPECT_EQ(compared, report.size() - 2);
    EXPECT_TRUE(report.contains(QStringLiteral(" Spacing     Lav      Uo      Ul     fTI     REI  Complies")));

    // The map offers every spacing of the run.
    EXPECT_EQ(form.MapSpacings(), (QStringList{"25.0", "30.0", "35.0", "40.0", "45.0", "50.0"}));
}

// Runs the search twice on the same form, first with a flux that gives no answer, then with one
// that does, and checks the second against the CSV of lumivia-calc.
TEST_F(RoadFormTest, TheSearchShowsItsAnswerWithTheFiguresAroundIt)
{
    FrmRoad form(fake.desktop(), shell);
    Type(form, RoadField::Spacing, QStringLiteral("20"));
    Type(form, RoadField::Upto, QStringLiteral("45"));
    // The example's 2.07 klm lights no spacing of the range to M3.
    Click(form, "CommandMaxSpacing");
    ASSERT_EQ(fake.shownReports().size(), 1u);
    const QStringList none = Lines(QString::fromLatin1(fake.shownReports().back().content));
    // The report's head has fixed places: title, searched range, answer, limiting quantity. The
    // tests below index it by these positions.
    EXPECT_EQ(none.at(2), QStringLiteral("Largest compliant:   none: no spacing of the range complies with M3"));
    EXPECT_TRUE(none.at(3).startsWith(QStringLiteral("Limited by:          Lav"))) << none.at(3).toStdString();
    // Even without an answer the report gives figures, here for 20 m, the start of the range: 10
    // points over 20 m are 2 m apart.
    EXPECT_TRUE(none.contains(QStringLiteral("Spacing 20.0 m: field 20.00 m, 10 points 2.000 m apart")));

    // Luminance grows in proportion to flux, so 8 klm in place of 2.07 gives nearly four times as
    // much, enough for part of the range to comply.
    Type(form, RoadField::Flux, QStringLiteral("8"));
    Click(form, "CommandMaxSpacing");
    ASSERT_EQ(fake.shownReports().size(), 2u);
    const QStringList report = Lines(QString::fromLatin1(fake.shownReports().back().content));
    EXPECT_TRUE(fake.shownReports().back().picture.IsSet());

    // The answer of lumivia-calc --max-spacing for the same road.
    const test::CalcRun calc =
        test::RunCalc(app.path(), {QStringLiteral("--road"), Remembered(), QStringLiteral("--max-spacing"), QStringLiteral("--csv")});
    ASSERT_EQ(calc.exitCode, 0) << calc.err.toStdString();
    const QStringList row = Lines(calc.out).at(1).split(u',');
    ASSERT_FALSE(row.at(1).isEmpty()) << calc.out.toStdString();
    EXPECT_EQ(report.at(0), QStringLiteral("EN 13201 LARGEST COMPLIANT SPACING - CLASS M3"));
    // The first 38 characters end after "by", so the step of the search is left unchecked.
    EXPECT_EQ(report.at(1).left(38), QStringLiteral("Searched:            20.0 to 45.0 m by"));
    EXPECT_EQ(report.at(2), QStringLiteral("Largest compliant:   ") + row.at(1) + QStringLiteral(" m"));
    EXPECT_EQ(report.at(3), QStringLiteral("Limited by:          ") + row.at(2));
    // The figures at the answer and 0.1 m above it, in the report's own lines.
    const double answer = row.at(1).toDouble();
    // Formatted to one decimal because the binary sum may not be exact; an answer of 36.2 has to
    // give "36.3" to match the report's heading.
    const QString above = QString::number(answer + 0.1, 'f', 1);
    EXPECT_TRUE(report.contains(QStringLiteral("  Complies with M3")));
    // Only the start of the heading is matched, since the field length and point count after it
    // depend on the answer.
    EXPECT_TRUE(std::any_of(report.begin(), report.end(), [&](const QString& l) {
        return l.startsWith(QStringLiteral("Spacing ") + above + QStringLiteral(" m: field"));
    }));
}

TEST(RoadPictures, TheChartCarriesEverySpacingAndTheClassLimits)
{
    // Builds the figures of one spacing as either kind of class would have them. Ul and Fti are
    // present only with a Lav, Emin only with an Eav and then as half of it; Uo is set for both.
    const auto figures = [](std::optional<double> lav, std::optional<double> eav, bool complies, double spacing) {
        en::SpacingFigures f;
        f.Spacing = spacing;
        f.Lav = lav;
        f.Uo = 0.45;
        f.Ul = lav ? std::optional<double>(0.7) : std::nullopt;
        f.Fti = lav ? std::optional<double>(9.0) : std::nullopt;
        f.Eav = eav;
        f.Emin = eav ? std::optional<double>(*eav / 2) : std::nullopt;
        f.Complies = complies;
        return f;
    };
    en::Road road = ExampleRoad();
    // Two spacings on either side of M3's 1.0 cd/m² minimum, one complying and one not, to see
    // that order and verdict are kept.
    const SpacingChartData m = RoadChartData(road, {figures(1.2, {}, true, 25), figures(0.9, {}, false, 30)});
    ASSERT_EQ(m.series.size(), 1u);
    ASSERT_EQ(m.series[0].points.size(), 2u);
    EXPECT_EQ(m.series[0].points[1].spacing, 30.0);
    EXPECT_EQ(m.series[0].points[0].lav, 1.2);
    EXPECT_EQ(m.series[0].points[0].ti, 9.0);
    EXPECT_TRUE(m.series[0].points[0].compliant);
    EXPECT_FALSE(m.series[0].points[1].compliant);
    EXPECT_EQ(m.category, QStringLiteral("M3"));
    EXPECT_EQ((std::array<double, 4>{m.lavLimit, m.uoLimit, m.ulLimit, m.tiLimit}), (std::array<double, 4>{1.0, 0.4, 0.6, 15}));
    // One flag per panel, in the order Lav, Uo, Ul, TI, saying whether its limit applies.
    EXPECT_EQ(m.limited, (std::array<bool, 4>{true, true, true, true}));

    // An illuminance class: Eav, Uo, Emin and Eav against its ceiling, each limit where the
    // class sets one.
    road.Class = {en::ClassFamily::P, 2};
    // The four slots named for luminance quantities are reused: Eav goes into lav, Emin into ul
    // and Eav once more into ti. An Eav of 12 therefore appears twice, with an Emin of 6 between.
    const SpacingChartData p = RoadChartData(road, {figures({}, 12.0, true, 25)});
    EXPECT_EQ(p.series[0].points[0].lav, 12.0);
    EXPECT_EQ(p.series[0].points[0].uo, 0.45);
    EXPECT_EQ(p.series[0].points[0].ul, 6.0);
    EXPECT_EQ(p.series[0].points[0].ti, 12.0);
    // P classes set no uniformity limit, so the Uo panel shows its values without one.
    EXPECT_EQ(p.limited, (std::array<bool, 4>{true, false, true, true}));
    EXPECT_EQ(p.lavLimit, 10.0);
    EXPECT_EQ(p.ulLimit, 2.0);
    // Unlike the first three limits this one is a maximum: P2 asks for at least 10 lx on average
    // but no more than 15 lx.
    EXPECT_EQ(p.tiLimit, 15.0);
    EXPECT_TRUE(p.titles[3].startsWith(QStringLiteral("Average illuminance Eav (lx), maximum 15.00")));
    road.Class = {en::ClassFamily::C, 1};
    const SpacingChartData c = RoadChartData(road, {figures({}, 40.0, true, 25)});
    // C classes limit only the average illuminance and its uniformity, so the last two panels have
    // nothing to compare with.
    EXPECT_EQ(c.limited, (std::array<bool, 4>{true, true, false, false}));
    EXPECT_EQ(c.lavLimit, 30.0);
    EXPECT_EQ(c.uoLimit, 0.4);

    // The chart draws a limit line only in the panels that have one.
    const ResultsChart chart(c);
    // Recognises a limit line by its series name, the one mark that tells it from the plotted
    // values.
    const auto hasLimit = [&chart](ChartQuantity q) {
        const auto series = chart.chart(q)->series();
        return std::any_of(series.begin(), series.end(), [](auto* s) { return s->name() == kLimitSeriesName; });
    };
    EXPECT_TRUE(hasLimit(ChartQuantity::Lav));
    EXPECT_TRUE(hasLimit(ChartQuantity::Uo));
    EXPECT_FALSE(hasLimit(ChartQuantity::Ul));
    EXPECT_FALSE(hasLimit(ChartQuantity::TI));
    EXPECT_EQ(chart.chart(ChartQuantity::TI)->title(), c.titles[3]);
}

// Ties the map to the calculation behind the report: its values must average to the reported Lav,
// and its geometry must match the example road.
TEST_F(RoadFormTest, TheMapHoldsTheFirstObserversLuminanceOfTheChosenSpacing)
{
    const RoadCalculation run = CalculateRoad(ExampleRoad(), shell.AppPath, 2);
    ASSERT_TRUE(run.Ok) << run.Error.toStdString();
    const en::SpacingFigures& f = run.Figures.at(1);  // 30 m
    const LuminanceMap map = RoadLuminanceMap(run.Inputs, f);
    ASSERT_EQ(map.values.size(), 6u);  // 3 lines per lane
    ASSERT_EQ(map.xs.size(), static_cast<std::size_t>(f.Grid.Count));
    // Distances along the road start the field at 60 m, and grid points lie in the middle of their
    // steps. At 30 m with 10 points the step is 3 m, so the first point is at 61.5 m.
    EXPECT_DOUBLE_EQ(map.xs.front(), 60.0 + f.Grid.Step / 2);
    double sum = 0;
    for (const auto& line : map.values)
        sum += std::accumulate(line.begin(), line.end(), 0.0);
    // The mean over 6 lines of grid points is the first observer's Lav. Values of another
    // observer, or a missing or doubled line, would shift it; the tolerance only allows for
    // rounding in the order of summing.
    EXPECT_NEAR(sum / (6.0 * map.xs.size()), f.Observers.at(0).Lav, 1e-12);
    // The middle of the first 3.5 m lane.
    EXPECT_EQ(map.observerR, 1.75);
    // One row on the right, 1 m in from the kerb, a luminaire at the field's start.
    ASSERT_EQ(map.rows.size(), 1u);
    // Measured from the far edge of the 7 m carriageway: 7 m less the 1 m overhang.
    EXPECT_EQ(map.rows[0].offset, 6.0);
    EXPECT_EQ(map.rows[0].start, 60.0);
    EXPECT_EQ(map.rowSpacing, 30.0);
}

} // namespace
} // namespace lumivia
