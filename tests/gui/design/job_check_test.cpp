// Calculate's checks in their fixed order for both forms, the globals they set on the
// way, storing, the spacing count, and the fields a form shows on load.
#include "design_test_support.h"
#include "job_check.h"
#include "message_catalogue.h"
#include "saved_job_check.h"

#include <gtest/gtest.h>

#include <functional>

namespace lumivia {
namespace {

using test::Arrangement;

// Runs the job checks on form texts and compares the message code, the field named and the job
// globals left behind. A form's entries travel as text in JobFormFields: JobFieldsOnLoad fills
// them from a JobState, CheckJobFields reads them and already sets some globals, and
// StoreJobFields writes the rest. Storing therefore comes after a check on the same pair of
// objects. The table tests spoil a valid set of fields one case at a time, with RunCases doing the
// work for the two order tests, while the later tests look at single values.
struct CheckCase {
    const char* what;
    // Edits a copy of the valid fields; an empty lambda leaves them valid.
    std::function<void(JobFormFields&)> change;
    // 0 means that the checks passed, and the field is then JobField::None.
    int code;
    JobField field;
    // Passed on to the check: 1 raises the limit of the total width from 25 m to 36 m. The default
    // lets a row leave it out.
    int legacyEngine = 0;
};

// Applies each case to its own copy of the valid fields, so a change never leaks into the next
// case. A mismatch is reported with the case's text and does not stop the loop, so one run shows
// all the rows that went wrong.
void RunCases(JobCountry country, const JobFormFields& valid, const std::vector<CheckCase>& cases)
{
    for (const CheckCase& c : cases) {
        JobFormFields fields = valid;
        c.change(fields);
        // A fresh job per case matters because CheckJobFields writes globals even when it fails.
        JobState job;
        const JobCheck check = CheckJobFields(fields, job, country, c.legacyEngine);
        EXPECT_EQ(check.Code, c.code) << c.what;
        EXPECT_EQ(check.Field, c.field) << c.what;
    }
}

// A case with two bad fields settles the order: with name and category both blank the answer is
// JobName, so the name is checked first. A case expected to pass has to satisfy the later checks
// too, which is why the dual carriageway rows that pass also switch from Two Way to One Way.
TEST(JobCheckTest, AustralianChecksRunInTheirOrder)
{
    using F = JobFormFields&;
    // The valid fields hold spacing 30, upto 40 and increment 5 for arrangement 4. Spacing 200
    // clears the other two, since a spacing above upto would be refused on Upto. The count
    // includes both ends where the step meets them: 2 to 100 by 1 gives 99, which is allowed, and
    // 1.5 to 100.5 gives 100, which is not. From 1.5 to 200 the last value reached is 199.5, so
    // the count is 199. Arrangements 3 and 7 have a spacing limit of 100 m in place of 200 m.
    const std::vector<CheckCase> cases = {
        {"valid", [](F) {}, 0, JobField::None},
        {"name blank", [](F f) { f.JobName = "   "; }, kMsgFieldEmpty, JobField::JobName},
        {"name before category", [](F f) { f.JobName = ""; f.Category = ""; }, kMsgFieldEmpty, JobField::JobName},
        {"no category", [](F f) { f.Category = ""; }, kMsgInvalidFieldData, JobField::Category},
        {"category in lower case", [](F f) { f.Category = " v3"; }, 0, JobField::None},
        {"category before surface", [](F f) { f.Category = "V9"; f.RoadSurface = ""; }, kMsgInvalidFieldData, JobField::Category},
        {"no road surface", [](F f) { f.RoadSurface = ""; }, kMsgInvalidFieldData, JobField::RoadSurface},
        {"surface before arrangement", [](F f) { f.RoadSurface = "R9"; f.Arrangement = ""; }, kMsgInvalidFieldData, JobField::RoadSurface},
        {"no arrangement", [](F f) { f.Arrangement = "x"; }, kMsgInvalidFieldData, JobField::Arrangement},
        {"height empty", [](F f) { f.MountingHeight = " "; }, kMsgFieldEmpty, JobField::MountingHeight},
        {"height below 1", [](F f) { f.MountingHeight = "0.99"; }, kMsgInvalidFieldData, JobField::MountingHeight},
        {"height 1", [](F f) { f.MountingHeight = "1"; }, 0, JobField::None},
        {"height 60", [](F f) { f.MountingHeight = "60"; }, 0, JobField::None},
        {"height above 60", [](F f) { f.MountingHeight = "60.01"; }, kMsgInvalidFieldData, JobField::MountingHeight},
        {"height before spacing", [](F f) { f.MountingHeight = "0"; f.Spacing = ""; }, kMsgInvalidFieldData, JobField::MountingHeight},
        {"spacing empty", [](F f) { f.Spacing = ""; }, kMsgFieldEmpty, JobField::Spacing},
        {"spacing letters", [](F f) { f.Spacing = "abc"; }, kMsgInvalidFieldData, JobField::Spacing},
        {"spacing 12abc", [](F f) { f.Spacing = "12abc"; }, kMsgInvalidFieldData, JobField::Spacing},
        {"spacing below 1.5", [](F f) { f.Spacing = "1.49"; f.Upto = ""; f.Increment = ""; }, kMsgInvalidFieldData, JobField::Spacing},
        {"spacing 1.5", [](F f) { f.Spacing = "1.5"; f.Upto = ""; f.Increment = ""; }, 0, JobField::None},
        {"spacing 200", [](F f) { f.Spacing = "200"; f.Upto = ""; f.Increment = ""; }, 0, JobField::None},
        {"spacing above 200", [](F f) { f.Spacing = "200.5"; }, kMsgInvalidFieldData, JobField::Spacing},
        {"arr 3 spacing 100", [](F f) { f.Arrangement = Arrangement(3); f.Spacing = "100"; f.Upto = ""; f.Increment = ""; }, 0, JobField::None},
        {"arr 3 spacing above 100", [](F f) { f.Arrangement = Arrangement(3); f.Spacing = "100.5"; }, kMsgInvalidFieldData, JobField::Spacing},
        {"arr 7 spacing above 100", [](F f) { f.Arrangement = Arrangement(7); f.Spacing = "101"; }, kMsgInvalidFieldData, JobField::Spacing},
        {"5s spacing 200", [](F f) { f.Arrangement = Arrangement(9); f.MedianWidth = "2"; f.Spacing = "200"; f.Upto = ""; f.Increment = ""; f.TwoWay = false; f.OneWay = true; }, 0, JobField::None},
        {"width empty", [](F f) { f.CarriagewayWidth = ""; }, kMsgFieldEmpty, JobField::CarriagewayWidth},
        {"width below 1", [](F f) { f.CarriagewayWidth = "0.9"; }, kMsgInvalidFieldData, JobField::CarriagewayWidth},
        {"width 1", [](F f) { f.CarriagewayWidth = "1"; }, 0, JobField::None},
        {"width 25", [](F f) { f.CarriagewayWidth = "25"; }, 0, JobField::None},
        {"width above 25", [](F f) { f.CarriagewayWidth = "25.5"; }, kMsgInvalidFieldData, JobField::CarriagewayWidth},
        {"legacy width 36", [](F f) { f.CarriagewayWidth = "36"; }, 0, JobField::None, 1},
        {"legacy width above 36", [](F f) { f.CarriagewayWidth = "36.5"; }, kMsgInvalidFieldData, JobField::CarriagewayWidth, 1},
        {"dual median empty", [](F f) { f.Arrangement = Arrangement(5); f.OneWay = true; f.TwoWay = false; }, kMsgFieldEmpty, JobField::MedianWidth},
        {"dual median 0", [](F f) { f.Arrangement = Arrangement(5); f.MedianWidth = "0"; }, kMsgInvalidFieldData, JobField::MedianWidth},
        {"dual median 20", [](F f) { f.Arrangement = Arrangement(5); f.MedianWidth = "20"; f.OneWay = true; f.TwoWay = false; }, 0, JobField::None},
        {"dual median above 20", [](F f) { f.Arrangement = Arrangement(8); f.MedianWidth = "20.5"; }, kMsgInvalidFieldData, JobField::MedianWidth},
        {"single median ignored", [](F f) { f.MedianWidth = "abc"; }, 0, JobField::None},
        {"overhang 1 empty", [](F f) { f.Overhang1 = ""; }, kMsgFieldEmpty, JobField::Overhang1},
        {"overhang 1 -36", [](F f) { f.Overhang1 = "-36"; }, 0, JobField::None},
        {"overhang 1 below -36", [](F f) { f.Overhang1 = "-36.5"; }, kMsgInvalidFieldData, JobField::Overhang1},
        {"overhang 1 36", [](F f) { f.Overhang1 = "36"; }, 0, JobField::None},
        {"overhang 2 empty", [](F f) { f.Overhang2 = ""; }, kMsgFieldEmpty, JobField::Overhang2},
        {"overhang 2 above 36", [](F f) { f.Overhang2 = "37"; }, kMsgInvalidFieldData, JobField::Overhang2},
        {"arr 1 overhang 2 ignored", [](F f) { f.Arrangement = Arrangement(1); f.Overhang2 = ""; }, 0, JobField::None},
        {"arr 6 overhang 2 ignored", [](F f) { f.Arrangement = Arrangement(6); f.MedianWidth = "3"; f.Overhang2 = "99"; f.OneWay = true; f.TwoWay = false; }, 0, JobField::None},
        {"upto without increment", [](F f) { f.Increment = ""; }, kMsgSpacingIncrementMisused, JobField::Upto},
        {"increment without upto", [](F f) { f.Upto = ""; }, kMsgSpacingIncrementMisused, JobField::Upto},
        {"overhang before pairing", [](F f) { f.Increment = ""; f.Overhang1 = "99"; }, kMsgInvalidFieldData, JobField::Overhang1},
        {"upto above 200", [](F f) { f.Upto = "200.5"; }, kMsgInvalidFieldData, JobField::Upto},
        {"upto 200", [](F f) { f.Upto = "200"; f.Increment = "5"; }, 0, JobField::None},
        {"arr 3 upto above 100", [](F f) { f.Arrangement = Arrangement(3); f.Upto = "100.5"; }, kMsgInvalidFieldData, JobField::Upto},
        {"spacing above upto", [](F f) { f.Upto = "20"; }, kMsgInvalidFieldData, JobField::Upto},
        {"increment below 1", [](F f) { f.Increment = "0.5"; }, kMsgInvalidFieldData, JobField::Increment},
        {"increment 1", [](F f) { f.Increment = "1"; }, 0, JobField::None},
        {"increment 30", [](F f) { f.Increment = "30"; }, 0, JobField::None},
        {"increment above 30", [](F f) { f.Increment = "30.5"; }, kMsgInvalidFieldData, JobField::Increment},
        {"199 spacings", [](F f) { f.Spacing = "1.5"; f.Upto = "200"; f.Increment = "1"; }, kMsgTooManyCalculations, JobField::Increment},
        {"99 spacings", [](F f) { f.Spacing = "2"; f.Upto = "100"; f.Increment = "1"; }, 0, JobField::None},
        {"100 spacings", [](F f) { f.Spacing = "1.5"; f.Upto = "100.5"; f.Increment = "1"; }, kMsgTooManyCalculations, JobField::Increment},
        {"no traffic flow", [](F f) { f.TwoWay = false; }, kMsgNoTrafficFlow, JobField::Overhang1},
        {"count before traffic", [](F f) { f.TwoWay = false; f.Spacing = "1.5"; f.Upto = "200"; f.Increment = "1"; }, kMsgTooManyCalculations, JobField::Increment},
        {"two way dual", [](F f) { f.Arrangement = Arrangement(7); f.MedianWidth = "4"; }, kMsgTwoWayOnDualCarriageway, JobField::Arrangement},
        {"traffic before two way dual", [](F f) { f.Arrangement = Arrangement(9); f.MedianWidth = "4"; f.TwoWay = false; }, kMsgNoTrafficFlow, JobField::Overhang1},
        {"one way dual", [](F f) { f.Arrangement = Arrangement(9); f.MedianWidth = "4"; f.TwoWay = false; f.OneWay = true; }, 0, JobField::None},
    };
    RunCases(JobCountry::Australia, test::ValidAustralianFields(), cases);
}

// A failed check's message keeps its catalogue text and adds the field's caption and what it
// takes, by the country, the arrangement and the engine in use.
TEST(JobCheckTest, MessagesNameTheFieldAndWhatItTakes)
{
    using F = JobFormFields&;
    struct HintCase {
        const char* what;
        JobCountry country;
        std::function<void(JobFormFields&)> change;
        // The text expected after the catalogue message: the field's caption, a colon and what it
        // accepts.
        const char* hint;
        int legacyEngine = 0;
    };
    const JobCountry au = JobCountry::Australia, nz = JobCountry::NewZealand;
    // The same field can give different hints: spacing ends at 200 m, or at 100 m for arrangement
    // 3, and it starts at 1.5 m in Australia but just above 0 in New Zealand. A blank height and a
    // height of 61 fail with different codes yet share one hint.
    const std::vector<HintCase> cases = {
        {"height", au, [](F f) { f.MountingHeight = "61"; }, "Mounting Height: 1 to 60 m"},
        {"height blank", au, [](F f) { f.MountingHeight = ""; }, "Mounting Height: 1 to 60 m"},
        {"name", au, [](F f) { f.JobName = ""; }, "Job Name: any text, not blank"},
        {"spacing", au, [](F f) { f.Spacing = "1"; }, "Luminaire Spacing: 1.5 to 200 m"},
        {"spacing arr 3", au, [](F f) { f.Arrangement = Arrangement(3); f.Spacing = "101"; }, "Luminaire Spacing: 1.5 to 100 m"},
        {"spacing nz", nz, [](F f) { f.Spacing = "0"; }, "Luminaire Spacing: more than 0 m up to 200 m"},
        {"width", au, [](F f) { f.CarriagewayWidth = "26"; }, "Carriageway Width: 1 to 25 m"},
        {"width legacy", au, [](F f) { f.CarriagewayWidth = "37"; }, "Carriageway Width: 1 to 36 m", 1},
        {"lane width nz", nz, [](F f) { f.LaneWidth = "0"; }, "Lane Width: more than 0 m, lanes x width up to 25 m"},
        {"lanes nz", nz, [](F f) { f.Lanes = "3.5"; }, "Lanes per Carriageway: a whole number, 1 to 10"},
        {"median", au, [](F f) { f.Arrangement = Arrangement(5); f.MedianWidth = "21"; }, "Median Width: more than 0 m up to 20 m"},
        {"overhang", au, [](F f) { f.Overhang1 = "40"; }, "Overhang - 1st Row: -36 to 36 m"},
        {"upto", au, [](F f) { f.Upto = "20"; }, "Luminaire Spacing upto: from the spacing up to 200 m"},
        {"pairing", au, [](F f) { f.Increment = ""; }, "Luminaire Spacing upto: both it and the increment, or neither"},
        {"increment", au, [](F f) { f.Increment = "31"; }, "Luminaire Spacing in increments of: 1 to 30 m, at most 99 spacings"},
        {"traffic", au, [](F f) { f.TwoWay = false; }, "Traffic Flow: One Way or Two Way"},
    };
    for (const HintCase& c : cases) {
        // The base set follows the country, since each form has fields that the other leaves
        // empty, such as LaneWidth and CarriagewayWidth.
        JobFormFields fields = c.country == au ? test::ValidAustralianFields() : test::ValidNewZealandFields();
        c.change(fields);
        JobState job;
        const JobCheck check = CheckJobFields(fields, job, c.country, c.legacyEngine);
        // A passed check has no hint to compare, so a case that fails to provoke a refusal ends
        // the test here.
        ASSERT_FALSE(check.Passed()) << c.what;
        // JobCheckHint gets nothing but the check, so a JobCheck has to carry more than its code
        // and field: the limits of 200 m and 100 m both come with the same code on Spacing.
        EXPECT_EQ(JobCheckHint(check), QString::fromUtf8(c.hint)) << c.what;
        const Notice notice = JobCheckNotice(check);
        // The notice is the plain catalogue text, a blank line and the hint, while its title stays
        // that of the notice without a hint.
        EXPECT_EQ(notice.text, ErrorMessageText(check.Code, 0, {}) + QStringLiteral("\n\n") + QString::fromUtf8(c.hint)) << c.what;
        EXPECT_EQ(notice.title, ErrorNotice(check.Code).title);
    }
    EXPECT_EQ(JobCheckHint(JobCheck{}), QString());
}

// New Zealand has no road surface check and builds the carriageway from lanes times lane width,
// which brings checks of its own. The rows with two faults fix their place: first the pairing of
// upto and increment, then the lanes, then the product, and only then the range of upto.
TEST(JobCheckTest, NewZealandChecksRunInTheirOrder)
{
    using F = JobFormFields&;
    // The valid fields have 4 lanes, so a lane width of 6.25 m gives 25 m, just allowed, and 6.5 m
    // gives 26 m, too wide unless the legacy limit of 36 m applies; 9.25 m gives 37 m, too wide
    // even then. A single lane of 25.5 m is refused as invalid data in LaneWidth, not as a
    // product. Two Way needs an even lane count and One Way allows at most 5 lanes, so 3 lanes
    // pass only as One Way.
    const std::vector<CheckCase> cases = {
        {"valid", [](F) {}, 0, JobField::None},
        {"no road surface list", [](F f) { f.RoadSurface = "x"; }, 0, JobField::None},
        {"spacing 1 allowed", [](F f) { f.Spacing = "1"; f.Upto = ""; f.Increment = ""; }, 0, JobField::None},
        {"spacing 0", [](F f) { f.Spacing = "0"; }, kMsgInvalidFieldData, JobField::Spacing},
        {"lane width empty", [](F f) { f.LaneWidth = ""; }, kMsgFieldEmpty, JobField::LaneWidth},
        {"lane width 0", [](F f) { f.LaneWidth = "0"; }, kMsgInvalidFieldData, JobField::LaneWidth},
        {"lane width above 25", [](F f) { f.LaneWidth = "25.5"; f.Lanes = "1"; }, kMsgInvalidFieldData, JobField::LaneWidth},
        {"lane width 25, one lane", [](F f) { f.LaneWidth = "25"; f.Lanes = "1"; f.TwoWay = false; f.OneWay = true; }, 0, JobField::None},
        {"pairing before lanes", [](F f) { f.Increment = ""; f.Lanes = ""; }, kMsgSpacingIncrementMisused, JobField::Upto},
        {"lanes empty", [](F f) { f.Lanes = ""; }, kMsgFieldEmpty, JobField::Lanes},
        {"lanes before upto range", [](F f) { f.Lanes = ""; f.Upto = "300"; }, kMsgFieldEmpty, JobField::Lanes},
        {"lanes below 1", [](F f) { f.Lanes = "0.5"; }, kMsgInvalidFieldData, JobField::Lanes},
        {"lanes above 10", [](F f) { f.Lanes = "11"; }, kMsgInvalidFieldData, JobField::Lanes},
        {"4 x 6.25 = 25", [](F f) { f.LaneWidth = "6.25"; }, 0, JobField::None},
        {"4 x 6.5 = 26", [](F f) { f.LaneWidth = "6.5"; }, kMsgCarriagewayTooWide, JobField::LaneWidth},
        {"legacy 4 x 6.5", [](F f) { f.LaneWidth = "6.5"; }, 0, JobField::None, 1},
        {"legacy 4 x 9.25 = 37", [](F f) { f.LaneWidth = "9.25"; }, kMsgCarriagewayTooWide, JobField::LaneWidth, 1},
        {"product before upto range", [](F f) { f.LaneWidth = "6.5"; f.Upto = "300"; }, kMsgCarriagewayTooWide, JobField::LaneWidth},
        {"upto above 200", [](F f) { f.Upto = "201"; }, kMsgInvalidFieldData, JobField::Upto},
        {"199 spacings", [](F f) { f.Spacing = "1.5"; f.Upto = "200"; f.Increment = "1"; }, kMsgTooManyCalculations, JobField::Increment},
        {"no traffic flow", [](F f) { f.TwoWay = false; }, kMsgNoTrafficFlow, JobField::Overhang1},
        {"3 lanes one way", [](F f) { f.Lanes = "3"; f.TwoWay = false; f.OneWay = true; }, 0, JobField::None},
        {"3 lanes two way", [](F f) { f.Lanes = "3"; }, kMsgTwoWayLanesUneven, JobField::Lanes},
        {"6 lanes one way", [](F f) { f.Lanes = "6"; f.LaneWidth = "3"; f.TwoWay = false; f.OneWay = true; }, kMsgTooManyOneWayLanes, JobField::Lanes},
        {"5 lanes one way", [](F f) { f.Lanes = "5"; f.TwoWay = false; f.OneWay = true; }, 0, JobField::None},
        // A lane count is a whole number: 2.5 lanes are refused either way, and 3.5 lanes of
        // 7 m (24.5 m) never become a 28 m road of 4 lanes.
        {"2.5 lanes two way", [](F f) { f.Lanes = "2.5"; }, kMsgInvalidFieldData, JobField::Lanes},
        {"2.5 lanes one way", [](F f) { f.Lanes = "2.5"; f.TwoWay = false; f.OneWay = true; }, kMsgInvalidFieldData, JobField::Lanes},
        {"3.5 lanes of 7 m one way", [](F f) { f.Lanes = "3.5"; f.LaneWidth = "7"; f.TwoWay = false; f.OneWay = true; }, kMsgInvalidFieldData, JobField::Lanes},
        {"4.0 lanes", [](F f) { f.Lanes = "4.0"; }, 0, JobField::None},
        {"10 lanes two way", [](F f) { f.Lanes = "10"; f.LaneWidth = "2.5"; }, 0, JobField::None},
        {"two way dual before lanes", [](F f) { f.Arrangement = Arrangement(5); f.MedianWidth = "2"; f.Lanes = "3"; }, kMsgTwoWayOnDualCarriageway, JobField::Arrangement},
    };
    RunCases(JobCountry::NewZealand, test::ValidNewZealandFields(), cases);
}

// Every number field of both forms takes its whole text as one number: a valid value
// followed by letters, a decimal comma or a letter O in place of a zero is refused with 16
// on that field, never read as its leading part.
TEST(JobCheckTest, NumberFieldsRefuseTextThatIsNotOneWholeNumber)
{
    // Ties one text of a form to the field that a refusal of it must name.
    struct Field {
        const char* name;
        // A pointer to member, so that one loop can read and write whichever text the row names
        // through the .* operator.
        QString JobFormFields::*text;
        JobField field;
        // Has to be in range and fit the other base values, because it is first checked without
        // any added characters.
        const char* valid;
        bool newZealand;
    };
    const Field fields[] = {
        {"mounting height", &JobFormFields::MountingHeight, JobField::MountingHeight, "10", false},
        {"spacing", &JobFormFields::Spacing, JobField::Spacing, "30", false},
        {"upto", &JobFormFields::Upto, JobField::Upto, "40", false},
        {"increment", &JobFormFields::Increment, JobField::Increment, "5", false},
        {"carriageway width", &JobFormFields::CarriagewayWidth, JobField::CarriagewayWidth, "12", false},
        {"median width", &JobFormFields::MedianWidth, JobField::MedianWidth, "4", false},
        {"overhang 1st row", &JobFormFields::Overhang1, JobField::Overhang1, "1", false},
        {"overhang 2nd row", &JobFormFields::Overhang2, JobField::Overhang2, "1", false},
        {"NZ mounting height", &JobFormFields::MountingHeight, JobField::MountingHeight, "10", true},
        {"NZ spacing", &JobFormFields::Spacing, JobField::Spacing, "30", true},
        {"NZ upto", &JobFormFields::Upto, JobField::Upto, "40", true},
        {"NZ increment", &JobFormFields::Increment, JobField::Increment, "5", true},
        {"NZ lane width", &JobFormFields::LaneWidth, JobField::LaneWidth, "3", true},
        {"NZ lanes", &JobFormFields::Lanes, JobField::Lanes, "4", true},
        {"NZ median width", &JobFormFields::MedianWidth, JobField::MedianWidth, "4", true},
        {"NZ overhang 1st row", &JobFormFields::Overhang1, JobField::Overhang1, "1", true},
        {"NZ overhang 2nd row", &JobFormFields::Overhang2, JobField::Overhang2, "1", true},
    };
    // The valid value goes in at %1: a height of 10 gives 10abc, 10,5, 10O, 10 m, 10.5.5, O10 and
    // 10-. Except for O10 they begin with a number inside the height's range, so a reader that
    // stopped at the first odd character would accept them.
    const char* const junk[] = {"%1abc", "%1,5", "%1O", "%1 m", "%1.5.5", "O%1", "%1-"};
    for (const Field& f : fields) {
        const JobCountry country = f.newZealand ? JobCountry::NewZealand : JobCountry::Australia;
        JobFormFields valid = f.newZealand ? test::ValidNewZealandFields() : test::ValidAustralianFields();
        // A dual carriageway with a second row, one way: every field is checked.
        valid.Arrangement = Arrangement(8);
        valid.MedianWidth = QStringLiteral("4");
        // Two Way has to be off, because a dual carriageway with it on is refused and the base set
        // would never pass.
        valid.OneWay = true;
        valid.TwoWay = false;
        valid.*f.text = QString::fromLatin1(f.valid);
        {
            // The check rewrites texts in the form it is given, so it works on a copy and the
            // valid set stays as it is for the patterns below.
            JobFormFields form = valid;
            JobState job;
            // Without this proof that the value passes on its own, a later refusal could come from
            // the base set and not from the added characters.
            ASSERT_TRUE(CheckJobFields(form, job, country, 0).Passed()) << f.name;
        }
        for (const char* pattern : junk) {
            JobFormFields form = valid;
            form.*f.text = QString::fromLatin1(pattern).arg(QString::fromLatin1(f.valid));
            // The brackets make the concatenation start from a std::string; f.name plus a literal
            // would add two pointers and not compile.
            const std::string shown = f.name + (" '" + (form.*f.text).toStdString() + "'");
            JobState job;
            const JobCheck check = CheckJobFields(form, job, country, 0);
            EXPECT_EQ(check.Code, kMsgInvalidFieldData) << shown;
            EXPECT_EQ(check.Field, f.field) << shown;
        }
    }
    // A decimal comma and a letter O in the mounting height: not 10 m, not 1 m.
    for (const char* text : {"10,5", "1O.5"}) {
        // Read only up to the odd character, these texts would be 10 and 1. Both lie within 1 to
        // 60 m, so the wrong height would pass without notice.
        JobFormFields form = test::ValidAustralianFields();
        form.MountingHeight = QString::fromLatin1(text);
        JobState job;
        const JobCheck check = CheckJobFields(form, job, JobCountry::Australia, 0);
        EXPECT_EQ(check.Code, kMsgInvalidFieldData) << text;
        EXPECT_EQ(check.Field, JobField::MountingHeight) << text;
    }
}

// CheckJobFields sets the arrangement, the spacing, the median, the second-row overhang and the
// range in the job as it goes, and a failure does not undo them. A caller that needs the old
// values after a refusal has to keep its own copy of the job.
TEST(JobCheckTest, GlobalsSetOnTheWayKeepTheirValuesAfterAFailure)
{
    // An untouched job: the globals compared with it must still hold their start-up values.
    const JobState start;
    {
        // Arrangement 7, spacing 35, a median of 25 that its range test rejects.
        JobFormFields f = test::ValidAustralianFields();
        f.Arrangement = Arrangement(7);
        f.Spacing = " 35 ";
        f.MedianWidth = "25";
        JobState job;
        EXPECT_EQ(CheckJobFields(f, job, JobCountry::Australia, 0).Code, kMsgInvalidFieldData);
        EXPECT_EQ(job.JobArrangement, 7.0f);
        EXPECT_EQ(job.JobSpacingFrom, 35.0f);
        // The median is stored before its limit of 20 m is tested, so the refused 25 stays in the
        // job.
        EXPECT_EQ(job.JobMedianWidth, 25.0f);
        EXPECT_EQ(job.JobOverhang2, start.JobOverhang2);  // its check was not reached
        // The check also rewrites the text it has read: the space after 35 is gone and one in
        // front stays.
        EXPECT_EQ(f.Spacing, " 35");
    }
    {
        // Arrangement 1 without traffic flow: median 0, second-row overhang 0, range set.
        JobFormFields f = test::ValidAustralianFields();
        f.Arrangement = Arrangement(1);
        // Arrangement 1 has no median, so this 7 is not used: the global becomes 0 and the text a
        // single space.
        f.MedianWidth = "7";
        f.TwoWay = false;
        JobState job;
        EXPECT_EQ(CheckJobFields(f, job, JobCountry::Australia, 0).Code, kMsgNoTrafficFlow);
        EXPECT_EQ(job.JobMedianWidth, 0.0f);
        // The second-row overhang does not apply to arrangement 1 either, so the value in the
        // valid fields gives way to 0, both in the job and in the text.
        EXPECT_EQ(job.JobOverhang2, 0.0f);
        EXPECT_EQ(job.JobSpacingUpto, 40.0f);
        EXPECT_EQ(job.JobSpacingStep, 5.0f);
        EXPECT_EQ(f.MedianWidth, " ");
        EXPECT_EQ(f.Overhang2, " 0");
        // Nothing else is stored before every check has passed.
        EXPECT_EQ(job.JobName, start.JobName);
        EXPECT_EQ(job.JobCategory, start.JobCategory);
        // The height has already passed its check by now, yet it reaches the job only through
        // StoreJobFields.
        EXPECT_EQ(job.JobMountingHeight, start.JobMountingHeight);
        EXPECT_EQ(job.JobCarriagewayWidth, start.JobCarriagewayWidth);
        EXPECT_EQ(job.JobOverhang1, start.JobOverhang1);
        EXPECT_EQ(job.JobTrafficFlow, start.JobTrafficFlow);
    }
    {
        // One spacing: upto = spacing and a step of 1, set even though 58 follows.
        JobFormFields f = test::ValidAustralianFields();
        f.Arrangement = Arrangement(5);
        f.MedianWidth = "3";
        f.Upto = f.Increment = "";
        JobState job;
        // Two Way is still on from the valid fields, which arrangement 5 does not allow. That
        // check comes after the range has been set, so the range can be read from the refused job.
        EXPECT_EQ(CheckJobFields(f, job, JobCountry::Australia, 0).Code, kMsgTwoWayOnDualCarriageway);
        EXPECT_EQ(job.JobSpacingUpto, 30.0f);
        EXPECT_EQ(job.JobSpacingStep, 1.0f);
    }
    {
        // The range is set before its count is refused.
        JobFormFields f = test::ValidNewZealandFields();
        f.Spacing = "1.5";
        f.Upto = "200";
        f.Increment = "1";
        JobState job;
        EXPECT_EQ(CheckJobFields(f, job, JobCountry::NewZealand, 0).Code, kMsgTooManyCalculations);
        EXPECT_EQ(job.JobSpacingFrom, 1.5f);
        EXPECT_EQ(job.JobSpacingUpto, 200.0f);
        EXPECT_EQ(job.JobSpacingStep, 1.0f);
        // Lanes and lane width are checked before the range, yet neither is in the job: they wait
        // for StoreJobFields.
        EXPECT_EQ(job.JobLanes, start.JobLanes);
        EXPECT_EQ(job.JobLaneWidth, start.JobLaneWidth);
    }
}

// Check and store work as a pair on the same f and job. Arrangement, spacing and range are in the
// job from the check; name, category, height, width and traffic flow arrive with the store. The
// fractions used, such as 10.5 and -1.25, are exact in binary, so plain equality is enough for
// them.
TEST(JobCheckTest, StoringFillsTheJobGlobals)
{
    JobFormFields f = test::ValidAustralianFields();
    f.JobName = "  Main Street  ";
    f.Category = " V2";
    f.RoadSurface = " NZ N4";
    f.MountingHeight = "10.5";
    f.CarriagewayWidth = "7.5";
    f.Overhang1 = "-1.25";
    f.Outreach1 = "  1.5 m ";
    f.Outreach2 = " 2 m";
    f.TwoWay = false;
    f.OneWay = true;
    JobState job;
    ASSERT_TRUE(CheckJobFields(f, job, JobCountry::Australia, 0).Passed());
    StoreJobFields(f, job, JobCountry::Australia);
    // The name is trimmed to 11 characters and then filled up with 60 spaces, since a stored name
    // has a fixed width of 71.
    EXPECT_EQ(job.JobName, "Main Street" + QString(60, u' '));
    EXPECT_EQ(job.JobName.size(), 71);
    // The list entries are stored as numbers: V2 becomes 2, and NZ N4 becomes 10 in the next line.
    EXPECT_EQ(job.JobCategory, 2);
    EXPECT_EQ(job.JobRTable, 10.0f);
    EXPECT_EQ(job.JobArrangement, 4.0f);
    EXPECT_EQ(job.JobMountingHeight, 10.5f);
    EXPECT_EQ(job.JobCarriagewayWidth, 7.5f);
    EXPECT_EQ(job.JobOverhang1, -1.25f);
    // Not set above: 1.5 comes from the valid fields, and it counts because arrangement 4 has a
    // second row.
    EXPECT_EQ(job.JobOverhang2, 1.5f);
    EXPECT_EQ(job.JobSpacingFrom, 30.0f);
    EXPECT_EQ(job.JobSpacingUpto, 40.0f);
    EXPECT_EQ(job.JobSpacingStep, 5.0f);
    // 1 stands for One Way.
    EXPECT_EQ(job.JobTrafficFlow, 1);
    // The outreach stays a text with its unit; only the outer spaces go.
    EXPECT_EQ(job.JobOutreach1, "1.5 m");
    EXPECT_EQ(job.JobOutreach2, "2 m");
    // The New Zealand entries stay as they were.
    EXPECT_EQ(job.JobLaneWidth, JobState{}.JobLaneWidth);
    // Compared with a fresh JobState, so the test does not depend on what the start-up values are.
    EXPECT_EQ(job.JobLanes, JobState{}.JobLanes);

    // A 72-character name keeps its first 71.
    f.JobName = QString(72, u'N');
    // The store can run again without a new check, as only the name differs. It cuts a name that
    // is too long and does not refuse it.
    StoreJobFields(f, job, JobCountry::Australia);
    EXPECT_EQ(job.JobName, QString(71, u'N'));

    // New Zealand: lane width and lanes; no road surface.
    for (const auto& [lanes, stored] : {std::pair{"2", 2}, {" 3 ", 3}, {"4.0", 4}}) {
        JobFormFields nz = test::ValidNewZealandFields();
        nz.Lanes = lanes;
        // One Way is needed here, because 3 lanes with Two Way on would be refused as uneven.
        nz.TwoWay = false;
        nz.OneWay = true;
        JobState j;
        ASSERT_TRUE(CheckJobFields(nz, j, JobCountry::NewZealand, 0).Passed()) << lanes;
        StoreJobFields(nz, j, JobCountry::NewZealand);
        // The stored count is a number however it was typed: a 3 between spaces gives 3, and 4.0
        // gives 4.
        EXPECT_EQ(j.JobLanes, stored) << lanes;
        EXPECT_EQ(j.JobLaneWidth, 3.5f);
        EXPECT_EQ(j.JobRTable, JobState{}.JobRTable);
        EXPECT_EQ(j.JobCarriagewayWidth, JobState{}.JobCarriagewayWidth);
    }
}

// JobFieldsOnLoad works in both directions: it turns the job into form texts, and it replaces some
// numbers that have no entry in their list, writing the replacement back into the job. Numbers are
// shown with a leading space and without a zero before the point, so 0.75 becomes .75 after a
// space.
TEST(JobFieldsTest, LoadShowsTheGlobalsAndCorrectsTheOutOfRangeOnes)
{
    JobState job;  // the start-up defaults
    JobFormFields f = JobFieldsOnLoad(job, JobCountry::Australia);
    EXPECT_EQ(f.JobName, " DEFAULT VALUES");
    EXPECT_EQ(f.Category, " V5");
    EXPECT_EQ(f.RoadSurface, " CIE R3");
    EXPECT_EQ(f.Arrangement, Arrangement(4));
    EXPECT_EQ(f.MountingHeight, " 12");
    EXPECT_EQ(f.Spacing, " 65");
    // The defaults hold no range to show, so both texts stay empty and the form stands for the
    // single spacing of 65.
    EXPECT_EQ(f.Upto, "");
    EXPECT_EQ(f.Increment, "");
    EXPECT_EQ(f.CarriagewayWidth, " 24");
    EXPECT_EQ(f.MedianWidth, " 0");
    EXPECT_EQ(f.Overhang1, " 3");
    EXPECT_EQ(f.Overhang2, " 3");
    EXPECT_TRUE(f.TwoWay);
    EXPECT_FALSE(f.OneWay);
    EXPECT_EQ(f.LaneWidth, "");

    // Category 0, road table 15 and arrangement 0 have no entry in their lists; all three come
    // back as 3.
    job.JobCategory = 0;
    job.JobRTable = 15;
    job.JobArrangement = 0;
    job.JobSpacingFrom = 30;
    job.JobSpacingUpto = 40;
    job.JobSpacingStep = 0.5f;
    // Matches neither One Way nor Two Way, so the form opens with both options off.
    job.JobTrafficFlow = 3;
    job.JobOverhang1 = 0.75f;
    f = JobFieldsOnLoad(job, JobCountry::Australia);
    EXPECT_EQ(f.Category, " V3");
    // The correction reaches the job as well as the text, so later code that reads the job agrees
    // with what the form shows.
    EXPECT_EQ(job.JobCategory, 3);
    EXPECT_EQ(f.RoadSurface, " CIE R3");
    EXPECT_EQ(job.JobRTable, 3.0f);
    EXPECT_EQ(f.Arrangement, Arrangement(3));
    EXPECT_EQ(job.JobArrangement, 3.0f);
    EXPECT_EQ(f.Upto, " 40");
    EXPECT_EQ(f.Increment, "");  // below 1 in Australia
    EXPECT_EQ(f.Overhang1, " .75");
    EXPECT_FALSE(f.OneWay || f.TwoWay);

    // Copied after the corrections above, so its road table is already 3. The New Zealand load
    // shows no surface and has to leave that number alone.
    JobState nz = job;
    nz.JobLaneWidth = 3.5f;
    nz.JobLanes = 4;
    f = JobFieldsOnLoad(nz, JobCountry::NewZealand);
    EXPECT_EQ(f.Increment, " .5");  // New Zealand shows steps from 0.1
    EXPECT_EQ(f.LaneWidth, " 3.5");
    EXPECT_EQ(f.Lanes, " 4");
    EXPECT_EQ(f.RoadSurface, "");
    EXPECT_EQ(f.CarriagewayWidth, "");
    EXPECT_EQ(nz.JobRTable, 3.0f);

    // Upto equal to the spacing (one spacing) shows no range at all.
    job.JobSpacingUpto = 30;
    // A step of 5 would be shown on its own merits, which leaves the equal ends of 30 as the
    // reason why both texts are empty.
    job.JobSpacingStep = 5;
    f = JobFieldsOnLoad(job, JobCountry::Australia);
    EXPECT_EQ(f.Upto, "");
    EXPECT_EQ(f.Increment, "");
    // An arrangement beyond the list selects nothing.
    job.JobArrangement = 10;
    // Arrangement 0 was turned into 3 above, but 10 is not replaced and gives an empty text.
    EXPECT_EQ(JobFieldsOnLoad(job, JobCountry::Australia).Arrangement, "");

    // 4 lanes of 3.5 m make 14. An empty text counts as 0, so a half-filled form shows a total of
    // 0.
    EXPECT_EQ(TotalCarriagewayWidthText(" 4", " 3.5"), "(Total Carriageway Width = 14)");
    EXPECT_EQ(TotalCarriagewayWidthText("", " 3.5"), "(Total Carriageway Width = 0)");
}

// A saved job is first loaded into form texts and then checked, so it meets the same rules as
// typed entries. The same job object goes through both calls, because each of them may write to
// it.
TEST(JobFieldsTest, SavedJobIsCheckedAsTheFormWouldCheckIt)
{
    // The start-up defaults form a valid Australian job...
    JobState job;
    JobFormFields f = JobFieldsOnLoad(job, JobCountry::Australia);
    EXPECT_TRUE(CheckJobFields(f, job, JobCountry::Australia, 0).Passed());
    // The upto text was empty after loading, so the check closes the range at the spacing itself:
    // 65 to 65 by 1.
    EXPECT_EQ(job.JobSpacingUpto, 65.0f);
    EXPECT_EQ(job.JobSpacingStep, 1.0f);

    // ...but not a New Zealand one: no lanes.
    JobState nz;
    f = JobFieldsOnLoad(nz, JobCountry::NewZealand);
    const JobCheck check = CheckJobFields(f, nz, JobCountry::NewZealand, 0);
    // The code is that of invalid data and not of an empty field, so loading does put a text into
    // Lanes, one that fails the test for a whole number from 1 to 10.
    EXPECT_EQ(check.Code, kMsgInvalidFieldData);
    EXPECT_EQ(check.Field, JobField::Lanes);

    // A saved range of 199 spacings is refused as the form refuses it.
    JobState wide;
    // Loading passes this range on as it is; its count is tested only by the check.
    wide.JobSpacingFrom = 1.5f;
    wide.JobSpacingUpto = 200;
    wide.JobSpacingStep = 1;
    f = JobFieldsOnLoad(wide, JobCountry::Australia);
    EXPECT_EQ(CheckJobFields(f, wide, JobCountry::Australia, 0).Code, kMsgTooManyCalculations);
}

// The Australian form shows no increment below 1, so a saved one reaches the pairing check
// (41) with an empty field: the refusal names the value saved, the real cause.
TEST(JobFieldsTest, SavedJobRefusalNamesAHiddenIncrementByItsValue)
{
    // Both steps lie below 1, the smallest increment the Australian form shows. Upto is shown as
    // 40 beside an empty increment, so the pairing check fails although the job does hold a step.
    for (const auto& [step, shown] : {std::pair{0.0f, "0"}, {0.5f, ".5"}}) {
        JobState job;
        job.JobSpacingFrom = 30;
        job.JobSpacingUpto = 40;
        job.JobSpacingStep = step;
        // Loads and checks in one call. The result has to keep the saved step besides the failed
        // check, since the refusal below prints it and the form text for it was empty.
        const SavedJobCheck checked = CheckSavedJob(LuminaireState{}, job, JobCountry::Australia, 0);
        EXPECT_EQ(checked.Check.Code, kMsgSpacingIncrementMisused);
        // The refusal gives its numbers without the leading space of the form texts: 40, and 0 or
        // .5 for the step.
        EXPECT_EQ(SavedJobRefusal(checked),
                  QStringLiteral("Maximum Spacing & Increment field used incorrectly (Luminaire Spacing upto: 40, "
                                 "in increments of: ") + QLatin1String(shown) + u')');
    }
}

} // namespace
} // namespace lumivia
