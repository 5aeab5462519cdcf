// A designer's local limits: reading one from its text, the refusal of one looser than the
// category's, a row judged against both, the form's fields, and the saved-inputs line.
#include "local_limits.h"

#include "design_test_support.h"
#include "saved_inputs.h"

#include <gtest/gtest.h>

namespace lumivia {
namespace {

// Follows a designer's own limits from text to verdict and to disk. ParseLocalLimit turns a text
// into a name and a value, SetLimitValue stores it in a LocalLimits, and LooserLimitProblem and
// CheckLimitFields compare limits with the category for a country. A job carries the limits, so
// CheckJobCompliance can judge a row by them besides the category, and the saved inputs keep them
// as quoted texts. Failed criteria are compared as sets of CriterionBit flags, such as this one.
constexpr unsigned kTI = CriterionBit(Criterion::TI);

TEST(LocalLimits, TextsThatReadAsALimit)
{
    const struct {
        const char* text;
        LimitName name;
        float value;
        // The normal form of the text: "  ul >= .6 " loses its blanks, gets the usual letter case
        // and a leading zero, and becomes "Ul>=0.6".
        const char* written;
    } cases[] = {
        {"TI<=12", LimitName::TI, 12.0f, "TI<=12"},
        {"  ul >= .6 ", LimitName::Ul, 0.6f, "Ul>=0.6"},
        {"LAV>=1.25", LimitName::Lav, 1.25f, "Lav>=1.25"},
        {"Uo>=0.4", LimitName::Uo, 0.4f, "Uo>=0.4"},
        {"SR>=60", LimitName::SR, 60.0f, "SR>=60"},
        {"UWLR<=0", LimitName::UWLR, 0.0f, "UWLR<=0"},
        {"Uo>=1", LimitName::Uo, 1.0f, "Uo>=1"},
    };
    for (const auto& c : cases) {
        QString error;
        const std::optional<LocalLimit> limit = ParseLocalLimit(QLatin1String(c.text), &error);
        // Stops the test on an empty result, which the lines below dereference.
        ASSERT_TRUE(limit) << c.text << ": " << error.toStdString();
        EXPECT_EQ(limit->Name, c.name) << c.text;
        EXPECT_EQ(limit->Value, c.value) << c.text;
        EXPECT_EQ(LocalLimitText(*limit), QLatin1String(c.written));
    }
}

TEST(LocalLimits, TextsThatDoNotReadAsALimitSayWhy)
{
    // An operator is refused even when its meaning is plain: "=<" is not taken for "<=", though
    // the column heading prints it that way. A decimal comma is refused too, not read as a point
    // or cut off at 12.
    const struct {
        const char* text;
        const char* error;
    } cases[] = {
        {"TI>=12", "TI takes <= (the highest value allowed), not >="},
        {"Ul<=0.6", "Ul takes >= (the lowest value allowed), not <="},
        {"TI<12", "TI takes <= (the highest value allowed), not <"},
        {"TI=<12", "TI takes <= (the highest value allowed), not =<"},
        {"SR 60", "SR takes >= (the lowest value allowed)"},
        {"Es>=50", "unknown criterion 'Es' (Lav, Uo, Ul, TI, SR or UWLR)"},
        {">=50", "no criterion named (Lav, Uo, Ul, TI, SR or UWLR)"},
        {"TI<=abc", "'abc' is not a number"},
        {"TI<=12,5", "'12,5' is not a number"},
        {"TI<=", "no number after TI<="},
        {"Uo>=1.2", "Uo is a ratio of at most 1"},
        {"TI<=-1", "TI cannot be below 0"},
    };
    for (const auto& c : cases) {
        QString error;
        EXPECT_FALSE(ParseLocalLimit(QLatin1String(c.text), &error)) << c.text;
        EXPECT_EQ(error, QLatin1String(c.error)) << c.text;
    }
}

TEST(LocalLimits, HeadingNamesTheLimitsInTheColumnHeadingsStyle)
{
    LocalLimits limits;
    EXPECT_FALSE(limits.Any());
    EXPECT_EQ(LocalLimitsHeading(limits), QString());
    // UWLR is set first but comes last in both results, so the order is that of the criteria and
    // not of setting.
    limits.UWLR = 2.5f;
    limits.Ul = 0.6f;
    limits.TI = 12.0f;
    EXPECT_EQ(LocalLimitsHeading(limits), QStringLiteral("Ul >=0.6, TI =<12, UWLR =<2.5"));
    // These texts use "<=", which ParseLocalLimit reads back; the heading's "=<" would be refused.
    EXPECT_EQ(LocalLimitTexts(limits), QStringList({"Ul>=0.6", "TI<=12", "UWLR<=2.5"}));
}

// Each criterion against V3 in both countries: the category's own value is accepted, one
// looser is refused naming the limit and the category's value.
TEST(LocalLimits, ALimitLooserThanTheCategoryIsRefused)
{
    const struct {
        LimitName name;
        float same;
        // Looser means lower for Lav, Uo, Ul and SR, but higher for TI and UWLR.
        float looser;
        int countryMode;
        const char* message;
    } cases[] = {
        {LimitName::Lav, 0.75f, 0.7f, 0,
         "The local limit Lav>=0.7 is looser than the V3 category's Lav>=0.75: a local limit can only make the "
         "category stricter."},
        {LimitName::Uo, 0.33f, 0.31f, 0, "Uo>=0.31 is looser than the V3 category's Uo>=0.33"},
        {LimitName::Ul, 0.5f, 0.45f, 0, "Ul>=0.45 is looser than the V3 category's Ul>=0.5"},
        {LimitName::Ul, 0.3f, 0.25f, 1, "Ul>=0.25 is looser than the V3 category's Ul>=0.3"},
        {LimitName::TI, 20.0f, 25.0f, 0, "TI<=25 is looser than the V3 category's TI<=20"},
        {LimitName::SR, 50.0f, 40.0f, 1, "SR>=40 is looser than the V3 category's SR>=50"},
        {LimitName::UWLR, 3.0f, 3.5f, 0, "UWLR<=3.5 is looser than the V3 category's UWLR<=3"},
    };
    for (const auto& c : cases) {
        LocalLimits limits;
        SetLimitValue(limits, c.name, c.same);
        EXPECT_EQ(LooserLimitProblem(limits, 3, c.countryMode), QString()) << c.message;
        SetLimitValue(limits, c.name, c.looser);
        // Looking for a part of the message lets most rows name just the two limits; the Lav row
        // holds the whole sentence.
        EXPECT_TRUE(LooserLimitProblem(limits, 3, c.countryMode).contains(QLatin1String(c.message)))
            << LooserLimitProblem(limits, 3, c.countryMode).toStdString();
    }
    // Ul 0.4 is stricter than New Zealand's 0.3 and looser than Australia's 0.5.
    LocalLimits ul;
    ul.Ul = 0.4f;
    EXPECT_EQ(LooserLimitProblem(ul, 3, 1), QString());
    EXPECT_FALSE(LooserLimitProblem(ul, 3, 0).isEmpty());
    // Lav follows the category: 0.5 is V4's own, looser than V1's 1.5.
    LocalLimits lav;
    lav.Lav = 0.5f;
    EXPECT_EQ(LooserLimitProblem(lav, 4, 0), QString());
    EXPECT_TRUE(LooserLimitProblem(lav, 1, 0).contains(QLatin1String("the V1 category's Lav>=1.5")));
}

TEST(LocalLimits, ARowMeetsBothTheCategoryAndTheLocalLimits)
{
    JobState job;
    job.JobCategory = 5;
    // The values go by position: Lav 0.52, Uo 0.41, left and right SR 61.5 and 72.25, TI 9.5, Ul
    // 0.66. UWLR is not among them and is passed separately as 1.0.
    const RowValues row{0.52f, 0.41f, 61.5f, 72.25f, 9.5f, 0.66f};
    // The row must pass category 5 by itself, or a NO below would not show that the local limit
    // caused it.
    ASSERT_EQ(CheckJobCompliance(job, row, 1.0f, 0)->Verdict, QStringLiteral("YES"));

    const struct {
        const char* limit;
        // One SR limit can set two flags: 62 fails the left 61.5 but not the right 72.25, while 73
        // fails both.
        unsigned failed;
    } cases[] = {
        {"TI<=9", kTI},
        {"TI<=9.5", 0u},
        {"Lav>=0.53", CriterionBit(Criterion::Lav)},
        {"Uo>=0.42", CriterionBit(Criterion::Uo)},
        {"Ul>=0.7", CriterionBit(Criterion::Ul)},
        {"SR>=62", CriterionBit(Criterion::SRLeft)},
        {"SR>=73", CriterionBit(Criterion::SRLeft) | CriterionBit(Criterion::SRRight)},
        {"UWLR<=0.99", CriterionBit(Criterion::UWLR)},
    };
    for (const auto& c : cases) {
        // Cleared in each round, so a limit from the round before cannot fail the row as well.
        job.JobLocalLimits = {};
        const std::optional<LocalLimit> limit = ParseLocalLimit(QLatin1String(c.limit));
        ASSERT_TRUE(limit) << c.limit;
        SetLimitValue(job.JobLocalLimits, limit->Name, limit->Value);
        EXPECT_EQ(FailedLocalLimits(job.JobLocalLimits, row, 1.0f), c.failed) << c.limit;
        // The same set as from the local limits alone, because the category fails nothing in this
        // row.
        EXPECT_EQ(FailedJobCriteria(job, row, 1.0f, 0), c.failed) << c.limit;
        EXPECT_EQ(CheckJobCompliance(job, row, 1.0f, 0)->Verdict,
                  c.failed == 0 ? QStringLiteral("YES") : QStringLiteral("NO"))
            << c.limit;
    }

    // The figures are rounded to two decimals, as for the category: 9.004 is 9.00.
    job.JobLocalLimits = {};
    job.JobLocalLimits.TI = 9.0f;
    RowValues rounded = row;
    rounded.TI = 9.004f;
    EXPECT_EQ(CheckJobCompliance(job, rounded, 1.0f, 0)->Verdict, QStringLiteral("YES"));
    // 9.006 rounds to 9.01, which is over the limit of 9.
    rounded.TI = 9.006f;
    EXPECT_EQ(CheckJobCompliance(job, rounded, 1.0f, 0)->Verdict, QStringLiteral("NO"));

    // A criterion the category fails already is one failure, the local limit besides.
    RowValues glaring = row;
    // 21 is over the local limit of 9 still set above and over the category's own, yet TI is one
    // criterion and counts once.
    glaring.TI = 21.0f;
    EXPECT_EQ(CheckComplianceAUS(5, glaring, 1.0f, 0)->Failures, 1);
    EXPECT_EQ(CheckJobCompliance(job, glaring, 1.0f, 0)->Failures, 1);
    // The row's Ul of 0.66 meets the category but not 0.7, so it adds a second failure.
    job.JobLocalLimits.Ul = 0.7f;
    EXPECT_EQ(CheckJobCompliance(job, glaring, 1.0f, 0)->Failures, 2);
    // Category 0 gives no result at all, even though local limits are still set.
    job.JobCategory = 0;
    EXPECT_FALSE(CheckJobCompliance(job, row, 1.0f, 0));
}

TEST(LocalLimits, FormFieldsAreCheckedInOrder)
{
    using Texts = std::array<QString, 6>;
    LimitFieldsCheck check = CheckLimitFields(Texts{}, 3, 0);
    EXPECT_TRUE(check.Passed());
    EXPECT_FALSE(check.Limits.Any());

    // The fields hold bare numbers, and position gives the criterion: Lav, Uo, Ul, TI, SR, UWLR.
    // An empty or blank field sets no limit, and " .4" is read as 0.4.
    check = CheckLimitFields(Texts{"", " .4", "0.6", "12", "", " "}, 3, 0);
    ASSERT_TRUE(check.Passed()) << check.Problem.toStdString();
    LocalLimits expected;
    expected.Uo = 0.4f;
    expected.Ul = 0.6f;
    expected.TI = 12.0f;
    EXPECT_EQ(check.Limits, expected);

    // The first field that cannot be used, in the form's order, whatever comes after it.
    check = CheckLimitFields(Texts{"", "0.4", "x", "25", "", ""}, 3, 0);
    // Field counts from 0, so 2 is Ul. The TI of 25 is too loose as well, but is reported only
    // once Ul can be used, as the next call shows.
    EXPECT_EQ(check.Field, 2);
    EXPECT_EQ(check.Problem, QStringLiteral("The local limit of Ul cannot be used: 'x' is not a number."));
    check = CheckLimitFields(Texts{"", "0.4", "0.6", "25", "", ""}, 3, 0);
    EXPECT_EQ(check.Field, 3);
    EXPECT_EQ(check.Problem, QStringLiteral("The local limit TI<=25 is looser than the V3 category's TI<=20: a local "
                                            "limit can only make the category stricter."));
    check = CheckLimitFields(Texts{"", "", "", "", "", "-1"}, 3, 0);
    EXPECT_EQ(check.Field, 5);
    EXPECT_EQ(check.Problem, QStringLiteral("The local limit of UWLR cannot be used: UWLR cannot be below 0."));
}

// The saved inputs: a job without limits is the three lines it always was; one with
// limits has a fourth line and reads back the same; the three-line file of an older
// version reads as a job without limits.
TEST(LocalLimits, SavedInputsKeepTheLimitsOnAFourthLineOnlyWhenThereAreSome)
{
    test::TempApp app;
    const QString path = app.Path("Lumivia-Inputs.dat");
    LuminaireState lum;
    JobState job;
    // The default job gives the three lines that the later files are compared with.
    ASSERT_TRUE(WriteSavedInputs(path, lum, job));
    const QByteArray threeLines = test::ReadBytes(path);
    EXPECT_EQ(threeLines.count("\r\n"), 3);
    EXPECT_FALSE(threeLines.contains("LIMITS"));

    job.JobLocalLimits.TI = 12.0f;
    job.JobLocalLimits.Ul = 0.6f;
    job.JobLocalLimits.SR = 62.5f;
    ASSERT_TRUE(WriteSavedInputs(path, lum, job));
    // The whole file is compared, so the first three lines must stay byte for byte the same. The
    // limits follow the criteria's order, although TI was set before Ul.
    EXPECT_EQ(test::ReadBytes(path), threeLines + "\"LIMITS\",\"Ul>=0.6\",\"TI<=12\",\"SR>=62.5\"\r\n");
    LuminaireState readLum;
    JobState readJob;
    ASSERT_TRUE(ReadSavedInputs(path, readLum, readJob));
    EXPECT_EQ(readJob.JobLocalLimits, job.JobLocalLimits);
    // Written again, the same bytes.
    const QByteArray withLimits = test::ReadBytes(path);
    // Fails if a value such as 0.6 changes its text on the way through a float and back.
    ASSERT_TRUE(WriteSavedInputs(path, readLum, readJob));
    EXPECT_EQ(test::ReadBytes(path), withLimits);

    // The older file, over a job that had limits: none are left.
    test::WriteFileLines(path, QString::fromLatin1(threeLines).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts));
    ASSERT_TRUE(ReadSavedInputs(path, readLum, readJob));
    EXPECT_FALSE(readJob.JobLocalLimits.Any());
    EXPECT_EQ(readJob.JobName, job.JobName);

    // A line after the third that is not the limits' is left alone.
    test::WriteFileLines(path, QString::fromLatin1(withLimits).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts)
                                   .mid(0, 3) << QStringLiteral("\"SOMETHING ELSE\",1"));
    // An unknown fourth line neither makes the read fail nor sets a limit.
    ASSERT_TRUE(ReadSavedInputs(path, readLum, readJob));
    EXPECT_FALSE(readJob.JobLocalLimits.Any());
}

TEST(LocalLimits, ALimitsLineThatCannotBeReadRefusesTheSavedJob)
{
    test::TempApp app;
    const QString path = app.Path("Lumivia-Inputs.dat");
    LuminaireState lum;
    JobState job;
    ASSERT_TRUE(WriteSavedInputs(path, lum, job));
    const QStringList lines = test::FileLines(path);
    // The line can fail through an operator the criterion does not take, a criterion given twice,
    // or an open quote. The first two messages quote the limit at fault, the third gives the line
    // number.
    for (const auto& [line, problem] :
         {std::pair{"\"LIMITS\",\"TI>=12\"", "Local limits: TI>=12 (TI takes <= (the highest value allowed), not >=)"},
          {"\"LIMITS\",\"TI<=12\",\"TI<=10\"", "Local limits: TI<=10 (TI comes twice)"},
          {"\"LIMITS\",\"Ul>=0.6", "line 4: a quote is not closed"}}) {
        // Appending to a copy keeps the three good lines unchanged for the next round.
        test::WriteFileLines(path, QStringList(lines) << QLatin1String(line));
        LuminaireState readLum;
        JobState readJob;
        // Stands for a job already loaded, so the last check can see it replaced. That works as
        // long as the default category is not 1.
        readJob.JobCategory = 1;
        QString why;
        EXPECT_FALSE(ReadSavedInputs(path, readLum, readJob, &why)) << line;
        EXPECT_EQ(why, QLatin1String(problem));
        EXPECT_EQ(readJob.JobCategory, JobState{}.JobCategory);  // the defaults, as for any unreadable field
    }
}

} // namespace
} // namespace lumivia
