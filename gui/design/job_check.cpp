/*
 * Turns the text of the job form into job values, or into the first reason why it can't.
 * CheckJobFields goes through the fields in a fixed order and stops at the first failure, giving a
 * message code, the field and what it accepts; JobCheckNotice makes the message from that. Some
 * values, such as arrangement and spacing, are written to the job during the checks, and
 * StoreJobFields adds the rest, so it has to follow a passed check on the same fields.
 * CheckJobLimits judges the local limits separately, and SaveJobInputs writes out the job once
 * stored.
 */
#include "job_check.h"

#include "job_lists.h"
#include "job_values.h"
#include "local_limits.h"
#include "message_catalogue.h"
#include "rtable_block.h"
#include "saved_inputs.h"
#include "saved_job_check.h"
#include "text_fields.h"

#include <cmath>
#include <optional>

namespace lumivia {

namespace {

bool Empty(const QString& text) { return text.trimmed().isEmpty(); }
// A number field holds one plain number filling the field, or nothing usable: "10,5" and
// "1O.5" are refused, never read as their leading 10 or 1.
std::optional<double> Number(const QString& text) { return PlainNumber(text); }
// The value of a field that has passed its checks.
double Value(const QString& text) { return PlainNumber(text).value_or(0.0); }
// Both ends are allowed, and text that is no number counts as outside: for 1 to 60, both 1 and 60
// pass while 60.5 and "abc" fail. After a false result the value can therefore be dereferenced.
bool Outside(const std::optional<double>& value, double lowest, double highest)
{
    return !value || *value < lowest || *value > highest;
}
// Trimming first keeps a repeated check from piling up blanks: "12 " becomes " 12" and stays so. A
// blank field ends as a single blank, which is why Empty trims too.
void Tidy(QString& text) { text = QStringLiteral(" ") + text.trimmed(); }

// What the fields take, as the hints under their messages say it.
const QString kHeights = QStringLiteral("1 to 60 m");
// These texts only describe the ranges. The numbers enforced are written again in CheckJobFields,
// so a changed range has to be changed in both places.
const QString kMedians = QStringLiteral("more than 0 m up to 20 m");
const QString kOverhangs = QStringLiteral("-36 to 36 m");
const QString kLaneCounts = QStringLiteral("a whole number, 1 to 10");
const QString kIncrements = QStringLiteral("1 to 30 m, at most 99 spacings");

} // namespace

// Changes its arguments even when it fails: the texts are tidied before the first check, and
// values put into the job ahead of the failing check stay there.
JobCheck CheckJobFields(JobFormFields& f, JobState& job, JobCountry country, int legacyEngine)
{
    const bool australia = country == JobCountry::Australia;
    for (QString* text : {&f.JobName, &f.MountingHeight, &f.Spacing, &f.Upto, &f.Increment,
                          &f.CarriagewayWidth, &f.LaneWidth, &f.Lanes, &f.MedianWidth, &f.Overhang1,
                          &f.Overhang2, &f.Outreach1, &f.Outreach2})
        Tidy(*text);
    const double widestCarriageway = legacyEngine == 1 ? 36.0 : 25.0;
    const QString widths = QStringLiteral("1 to %1 m").arg(widestCarriageway);
    const QString laneWidths = australia ? widths
                                         : QStringLiteral("more than 0 m, lanes x width up to %1 m").arg(widestCarriageway);

    if (Empty(f.JobName))
        return {kMsgFieldEmpty, JobField::JobName, QStringLiteral("any text, not blank")};
    if (ListPosition(CategoryList(), f.Category) < 0)
        return {kMsgInvalidFieldData, JobField::Category, QStringLiteral("a category of the list")};
    if (australia && ListPosition(RoadSurfaceList(), f.RoadSurface) < 0)
        return {kMsgInvalidFieldData, JobField::RoadSurface, QStringLiteral("a road surface of the list")};
    const int position = ListPosition(ArrangementList(), f.Arrangement);
    if (position < 0)
        return {kMsgInvalidFieldData, JobField::Arrangement, QStringLiteral("an arrangement of the list")};
    // Arrangements count from 1 while list positions count from 0, so the third entry, position 2,
    // is arrangement 3 and gets the shorter 100 m limit.
    const int arrangement = position + 1;
    const double longest = (arrangement == 3 || arrangement == 7) ? 100.0 : 200.0;
    const QString spacings = (australia ? QStringLiteral("1.5 to %1 m") : QStringLiteral("more than 0 m up to %1 m")).arg(longest);
    const QString uptos = QStringLiteral("from the spacing up to %1 m").arg(longest);
    job.JobArrangement = static_cast<float>(arrangement);

    if (Empty(f.MountingHeight))
        return {kMsgFieldEmpty, JobField::MountingHeight, kHeights};
    if (Outside(Number(f.MountingHeight), 1.0, 60.0))
        return {kMsgInvalidFieldData, JobField::MountingHeight, kHeights};

    if (Empty(f.Spacing))
        return {kMsgFieldEmpty, JobField::Spacing, spacings};
    const std::optional<double> typedSpacing = Number(f.Spacing);
    if (!typedSpacing)
        return {kMsgInvalidFieldData, JobField::Spacing, spacings};
    const double spacing = *typedSpacing;
    // The lower limit differs by country: 1.5 itself passes for Australia, while New Zealand takes
    // anything above zero, so 0.5 passes there and 0 does not.
    if (australia ? spacing < 1.5 : !(spacing > 0.0))
        return {kMsgInvalidFieldData, JobField::Spacing, spacings};
    if (spacing > longest)
        return {kMsgInvalidFieldData, JobField::Spacing, spacings};
    // Stored this early because the single-spacing case and the count of calculations further down
    // work from the job, not from the text.
    job.JobSpacingFrom = static_cast<float>(spacing);

    if (australia) {
        if (Empty(f.CarriagewayWidth))
            return {kMsgFieldEmpty, JobField::CarriagewayWidth, widths};
        if (Outside(Number(f.CarriagewayWidth), 1.0, widestCarriageway))
            return {kMsgInvalidFieldData, JobField::CarriagewayWidth, widths};
    } else {
        if (Empty(f.LaneWidth))
            return {kMsgFieldEmpty, JobField::LaneWidth, laneWidths};
        // Only the single lane is judged here; the width of all lanes together waits until the
        // lane count has been read.
        if (const std::optional<double> v = Number(f.LaneWidth); !v || !(*v > 0.0) || *v > widestCarriageway)
            return {kMsgInvalidFieldData, JobField::LaneWidth, laneWidths};
    }

    if (IsDualCarriageway(arrangement)) {
        if (Empty(f.MedianWidth))
            return {kMsgFieldEmpty, JobField::MedianWidth, kMedians};
        const std::optional<double> median = Number(f.MedianWidth);
        if (!median)
            return {kMsgInvalidFieldData, JobField::MedianWidth, kMedians};
        job.JobMedianWidth = static_cast<float>(*median);
        if (!(*median > 0.0) || *median > 20.0)
            return {kMsgInvalidFieldData, JobField::MedianWidth, kMedians};
    } else {
        // Without a second carriageway a typed median has no meaning, so it is dropped from both
        // the job and the field instead of being refused.
        job.JobMedianWidth = 0.0f;
        f.MedianWidth = QStringLiteral(" ");
    }

    if (Empty(f.Overhang1))
        return {kMsgFieldEmpty, JobField::Overhang1, kOverhangs};
    if (Outside(Number(f.Overhang1), -36.0, 36.0))
        return {kMsgInvalidFieldData, JobField::Overhang1, kOverhangs};
    if (HasSecondRow(arrangement)) {
        if (Empty(f.Overhang2))
            return {kMsgFieldEmpty, JobField::Overhang2, kOverhangs};
        if (Outside(Number(f.Overhang2), -36.0, 36.0))
            return {kMsgInvalidFieldData, JobField::Overhang2, kOverhangs};
    } else {
        job.JobOverhang2 = 0.0f;
        // The text has to be replaced as well, because StoreJobFields reads the second overhang
        // from it whatever the arrangement; a leftover 2.5 would otherwise return to the job.
        f.Overhang2 = JobFieldText(job.JobOverhang2);
    }

    const bool noUpto = Empty(f.Upto);
    const bool noIncrement = Empty(f.Increment);
    // One filled without the other is refused, and the message goes to the upto field whichever of
    // the two is blank.
    if (noUpto != noIncrement)
        return {kMsgSpacingIncrementMisused, JobField::Upto, QStringLiteral("both it and the increment, or neither")};

    double lanes = 0.0;
    if (!australia) {
        if (Empty(f.Lanes))
            return {kMsgFieldEmpty, JobField::Lanes, kLaneCounts};
        // A lane count is a whole number: 3.5 lanes would pass the width check as 3.5 and
        // then run as 4.
        const std::optional<double> typedLanes = Number(f.Lanes);
        // The range test comes first because it also catches a missing value, which the comparison
        // after it would dereference.
        if (Outside(typedLanes, 1.0, 10.0) || *typedLanes != std::floor(*typedLanes))
            return {kMsgInvalidFieldData, JobField::Lanes, kLaneCounts};
        lanes = *typedLanes;
        // With a limit of 25 m, 4 lanes of 6 m make 24 and pass, while 4 lanes of 7 m make 28 and
        // are refused, though 7 m alone was accepted.
        if (lanes * Value(f.LaneWidth) > widestCarriageway)
            return {kMsgCarriagewayTooWide, JobField::LaneWidth, laneWidths};
    }

    // Neither field filled means one spacing: a spacing of 30 gives a range from 30 to 30, with a
    // step of 1 rather than zero.
    if (noUpto) {
        job.JobSpacingUpto = job.JobSpacingFrom;
        job.JobSpacingStep = 1.0f;
    } else {
        const std::optional<double> upto = Number(f.Upto);
        if (!upto || *upto > longest)
            return {kMsgInvalidFieldData, JobField::Upto, uptos};
        // An upto equal to the spacing is allowed.
        if (spacing > *upto)
            return {kMsgInvalidFieldData, JobField::Upto, uptos};
        const std::optional<double> increment = Number(f.Increment);
        if (Outside(increment, 1.0, 30.0))
            return {kMsgInvalidFieldData, JobField::Increment, kIncrements};
        job.JobSpacingUpto = static_cast<float>(*upto);
        job.JobSpacingStep = static_cast<float>(*increment);
        // Counted as the run counts them, so that the run does exactly the calculations allowed.
        const int count = SpacingCount(job);
        // Going from 10 to 200 m by 1 m takes about 190 calculations and is refused; by 2 m it
        // takes about 95 and passes.
        if (count < 1 || count > 99)
            return {kMsgTooManyCalculations, JobField::Increment, kIncrements};
    }

    if (!f.OneWay && !f.TwoWay)
        return {kMsgNoTrafficFlow, JobField::Overhang1, QStringLiteral("Traffic Flow: One Way or Two Way")};
    if (f.TwoWay && IsDualCarriageway(arrangement))
        return {kMsgTwoWayOnDualCarriageway, JobField::Arrangement, QStringLiteral("1 to 4 with two-way traffic")};
    if (!australia) {
        if (f.OneWay && lanes > 5.0)
            return {kMsgTooManyOneWayLanes, JobField::Lanes, QStringLiteral("1 to 5 with one-way traffic")};
        // Exact comparison of doubles works here because the lane count has already been held to a
        // whole number.
        if (f.TwoWay && lanes != 2.0 && lanes != 4.0 && lanes != 6.0 && lanes != 8.0 && lanes != 10.0)
            return {kMsgTwoWayLanesUneven, JobField::Lanes, QStringLiteral("2, 4, 6, 8 or 10 with two-way traffic")};
    }
    return {};
}

QString JobCheckHint(const JobCheck& check)
{
    if (check.Passed() || check.Accepts.isEmpty())
        return {};
    // The traffic flow has no field of its own: its hint names it.
    if (check.Code == kMsgNoTrafficFlow)
        return check.Accepts;
    const QString name = JobFieldName(check.Field);
    return name.isEmpty() ? check.Accepts : name + QStringLiteral(": ") + check.Accepts;
}

Notice JobCheckNotice(const JobCheck& check)
{
    Notice notice = ErrorNotice(check.Code);
    if (const QString hint = JobCheckHint(check); !hint.isEmpty())
        notice.text += kLineBreak + kLineBreak + hint;
    return notice;
}

// Relies on a passed check: a name not in its list would be stored as category 0 or road surface
// -1, an unreadable number as 0, and an unchosen traffic flow as 2.
void StoreJobFields(const JobFormFields& f, JobState& job, JobCountry country)
{
    const bool australia = country == JobCountry::Australia;
    job.JobTrafficFlow = f.OneWay ? 1 : 2;
    // The stored name is always 71 characters: a 10-character name is padded to 82 and cut back,
    // and a longer one loses its end.
    job.JobName = (f.JobName.trimmed() + QString(72, u' ')).left(71);
    job.JobCategory = static_cast<std::int16_t>(ListPosition(CategoryList(), f.Category) + 1);
    if (australia)
        job.JobRTable = static_cast<float>(ListPosition(RoadSurfaceList(), f.RoadSurface));
    // Unlike the category, the road surface above keeps its position from 0, so the first surface
    // is stored as 0.
    job.JobMountingHeight = static_cast<float>(Value(f.MountingHeight));
    job.JobOverhang1 = static_cast<float>(Value(f.Overhang1));
    job.JobOverhang2 = static_cast<float>(Value(f.Overhang2));
    if (australia) {
        job.JobCarriagewayWidth = static_cast<float>(Value(f.CarriagewayWidth));
    } else {
        job.JobLaneWidth = static_cast<float>(Value(f.LaneWidth));
        // The checks keep it a whole number within 1-10.
        job.JobLanes = static_cast<std::int16_t>(std::nearbyint(Value(f.Lanes)));
    }
    // The outreaches stay text and no check judges them; trimming removes the blank put in front
    // by Tidy.
    job.JobOutreach1 = f.Outreach1.trimmed();
    job.JobOutreach2 = f.Outreach2.trimmed();
    job.JobLocalLimits = f.Limits;
}

// CheckJobFields does not call this, so the caller has to ask for it as well. A category not in
// the list is passed on as 0.
QString CheckJobLimits(const JobFormFields& f, JobCountry country)
{
    const int category = ListPosition(CategoryList(), f.Category) + 1;
    return LooserLimitProblem(f.Limits, category, country == JobCountry::NewZealand ? 1 : 0);
}

bool SaveJobInputs(const AppState& state)
{
    // Both files are attempted before the results are combined; joining the calls directly with &&
    // would skip the outreach texts whenever the first write failed.
    const bool inputs = WriteSavedInputs(state.Shell.FileNames[kSavedInputsFile], state.Luminaire, state.Job);
    const bool outreach = WriteOutreachTexts(state.Shell.OutreachPath, state.Job);
    return inputs && outreach;
}

} // namespace lumivia
