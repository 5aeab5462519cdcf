#include "job_check.h"

#include "job_lists.h"
#include "job_values.h"
#include "local_limits.h"
#include "message_catalogue.h"
#include "rtable_block.h"
#include "saved_inputs.h"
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
bool Outside(const std::optional<double>& value, double lowest, double highest)
{
    return !value || *value < lowest || *value > highest;
}
void Tidy(QString& text) { text = QStringLiteral(" ") + text.trimmed(); }

} // namespace

JobCheck CheckJobFields(JobFormFields& f, JobState& job, JobCountry country, int legacyEngine)
{
    const bool australia = country == JobCountry::Australia;
    for (QString* text : {&f.JobName, &f.MountingHeight, &f.Spacing, &f.Upto, &f.Increment,
                          &f.CarriagewayWidth, &f.LaneWidth, &f.Lanes, &f.MedianWidth, &f.Overhang1,
                          &f.Overhang2, &f.Outreach1, &f.Outreach2})
        Tidy(*text);
    const double widestCarriageway = legacyEngine == 1 ? 36.0 : 25.0;

    if (Empty(f.JobName))
        return {kMsgFieldEmpty, JobField::JobName};
    if (ListPosition(CategoryList(), f.Category) < 0)
        return {kMsgInvalidFieldData, JobField::Category};
    if (australia && ListPosition(RoadSurfaceList(), f.RoadSurface) < 0)
        return {kMsgInvalidFieldData, JobField::RoadSurface};
    const int position = ListPosition(ArrangementList(), f.Arrangement);
    if (position < 0)
        return {kMsgInvalidFieldData, JobField::Arrangement};
    const int arrangement = position + 1;
    job.JobArrangement = static_cast<float>(arrangement);

    if (Empty(f.MountingHeight))
        return {kMsgFieldEmpty, JobField::MountingHeight};
    if (Outside(Number(f.MountingHeight), 1.0, 60.0))
        return {kMsgInvalidFieldData, JobField::MountingHeight};

    if (Empty(f.Spacing))
        return {kMsgFieldEmpty, JobField::Spacing};
    const std::optional<double> typedSpacing = Number(f.Spacing);
    if (!typedSpacing)
        return {kMsgInvalidFieldData, JobField::Spacing};
    const double spacing = *typedSpacing;
    if (australia ? spacing < 1.5 : !(spacing > 0.0))
        return {kMsgInvalidFieldData, JobField::Spacing};
    const double longestSpacing = (arrangement == 3 || arrangement == 7) ? 100.0 : 200.0;
    if (spacing > longestSpacing)
        return {kMsgInvalidFieldData, JobField::Spacing};
    job.JobSpacingFrom = static_cast<float>(spacing);

    if (australia) {
        if (Empty(f.CarriagewayWidth))
            return {kMsgFieldEmpty, JobField::CarriagewayWidth};
        if (Outside(Number(f.CarriagewayWidth), 1.0, widestCarriageway))
            return {kMsgInvalidFieldData, JobField::CarriagewayWidth};
    } else {
        if (Empty(f.LaneWidth))
            return {kMsgFieldEmpty, JobField::LaneWidth};
        if (const std::optional<double> v = Number(f.LaneWidth); !v || !(*v > 0.0) || *v > widestCarriageway)
            return {kMsgInvalidFieldData, JobField::LaneWidth};
    }

    if (IsDualCarriageway(arrangement)) {
        if (Empty(f.MedianWidth))
            return {kMsgFieldEmpty, JobField::MedianWidth};
        const std::optional<double> median = Number(f.MedianWidth);
        if (!median)
            return {kMsgInvalidFieldData, JobField::MedianWidth};
        job.JobMedianWidth = static_cast<float>(*median);
        if (!(*median > 0.0) || *median > 20.0)
            return {kMsgInvalidFieldData, JobField::MedianWidth};
    } else {
        job.JobMedianWidth = 0.0f;
        f.MedianWidth = QStringLiteral(" ");
    }

    if (Empty(f.Overhang1))
        return {kMsgFieldEmpty, JobField::Overhang1};
    if (Outside(Number(f.Overhang1), -36.0, 36.0))
        return {kMsgInvalidFieldData, JobField::Overhang1};
    if (HasSecondRow(arrangement)) {
        if (Empty(f.Overhang2))
            return {kMsgFieldEmpty, JobField::Overhang2};
        if (Outside(Number(f.Overhang2), -36.0, 36.0))
            return {kMsgInvalidFieldData, JobField::Overhang2};
    } else {
        job.JobOverhang2 = 0.0f;
        f.Overhang2 = JobFieldText(job.JobOverhang2);
    }

    const bool noUpto = Empty(f.Upto);
    const bool noIncrement = Empty(f.Increment);
    if (noUpto != noIncrement)
        return {kMsgSpacingIncrementMisused, JobField::Upto};

    double lanes = 0.0;
    if (!australia) {
        if (Empty(f.Lanes))
            return {kMsgFieldEmpty, JobField::Lanes};
        // A lane count is a whole number: 3.5 lanes would pass the width check as 3.5 and
        // then run as 4.
        const std::optional<double> typedLanes = Number(f.Lanes);
        if (Outside(typedLanes, 1.0, 10.0) || *typedLanes != std::floor(*typedLanes))
            return {kMsgInvalidFieldData, JobField::Lanes};
        lanes = *typedLanes;
        if (lanes * Value(f.LaneWidth) > widestCarriageway)
            return {kMsgCarriagewayTooWide, JobField::LaneWidth};
    }

    if (noUpto) {
        job.JobSpacingUpto = job.JobSpacingFrom;
        job.JobSpacingStep = 1.0f;
    } else {
        const std::optional<double> upto = Number(f.Upto);
        if (!upto || *upto > longestSpacing)
            return {kMsgInvalidFieldData, JobField::Upto};
        if (spacing > *upto)
            return {kMsgInvalidFieldData, JobField::Upto};
        const std::optional<double> increment = Number(f.Increment);
        if (Outside(increment, 1.0, 30.0))
            return {kMsgInvalidFieldData, JobField::Increment};
        job.JobSpacingUpto = static_cast<float>(*upto);
        job.JobSpacingStep = static_cast<float>(*increment);
        // Counted as the run counts them, so that the run does exactly the calculations allowed.
        const int count = SpacingCount(job);
        if (count < 1 || count > 99)
            return {kMsgTooManyCalculations, JobField::Increment};
    }

    if (!f.OneWay && !f.TwoWay)
        return {kMsgNoTrafficFlow, JobField::Overhang1};
    if (f.TwoWay && IsDualCarriageway(arrangement))
        return {kMsgTwoWayOnDualCarriageway, JobField::Arrangement};
    if (!australia) {
        if (f.OneWay && lanes > 5.0)
            return {kMsgTooManyOneWayLanes, JobField::Lanes};
        if (f.TwoWay && lanes != 2.0 && lanes != 4.0 && lanes != 6.0 && lanes != 8.0 && lanes != 10.0)
            return {kMsgTwoWayLanesUneven, JobField::Lanes};
    }
    return {};
}

void StoreJobFields(const JobFormFields& f, JobState& job, JobCountry country)
{
    const bool australia = country == JobCountry::Australia;
    job.JobTrafficFlow = f.OneWay ? 1 : 2;
    job.JobName = (f.JobName.trimmed() + QString(72, u' ')).left(71);
    job.JobCategory = static_cast<std::int16_t>(ListPosition(CategoryList(), f.Category) + 1);
    if (australia)
        job.JobRTable = static_cast<float>(ListPosition(RoadSurfaceList(), f.RoadSurface));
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
    job.JobOutreach1 = f.Outreach1.trimmed();
    job.JobOutreach2 = f.Outreach2.trimmed();
    job.JobLocalLimits = f.Limits;
}

QString CheckJobLimits(const JobFormFields& f, JobCountry country)
{
    const int category = ListPosition(CategoryList(), f.Category) + 1;
    return LooserLimitProblem(f.Limits, category, country == JobCountry::NewZealand ? 1 : 0);
}

bool SaveJobInputs(const AppState& state)
{
    const bool inputs = WriteSavedInputs(state.Shell.FileNames[kSavedInputsFile], state.Luminaire, state.Job);
    const bool outreach = WriteOutreachTexts(state.Shell.OutreachPath, state.Job);
    return inputs && outreach;
}

} // namespace lumivia
