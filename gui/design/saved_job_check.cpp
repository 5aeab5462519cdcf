#include "saved_job_check.h"

#include "local_limits.h"
#include "message_catalogue.h"
#include "saved_inputs.h"

namespace lumivia {

SavedJobCheck CheckSavedJob(const LuminaireState& luminaire, const JobState& saved, JobCountry country,
                            int legacyEngine)
{
    SavedJobCheck result;
    result.Job = saved;
    result.OutOfRange = OutOfRangeSavedValue(luminaire, saved);
    result.Fields = JobFieldsOnLoad(result.Job, country);
    if (!result.OutOfRange.isEmpty()) {
        result.Check = {16, JobField::None};
        return result;
    }
    result.Check = CheckJobFields(result.Fields, result.Job, country, legacyEngine);
    if (result.Check.Passed()) {
        result.LooserLimit = CheckJobLimits(result.Fields, country);
        if (!result.LooserLimit.isEmpty())
            result.Check = {16, JobField::LocalLimits};
    }
    if (result.Check.Passed())
        StoreJobFields(result.Fields, result.Job, country);
    return result;
}

QString JobFieldName(JobField field)
{
    switch (field) {
    case JobField::None: return {};
    case JobField::JobName: return QStringLiteral("Job Name");
    case JobField::Category: return QStringLiteral("Lighting Category");
    case JobField::RoadSurface: return QStringLiteral("Road Surface");
    case JobField::Arrangement: return QStringLiteral("Arrangement No.");
    case JobField::MountingHeight: return QStringLiteral("Mounting Height");
    case JobField::Spacing: return QStringLiteral("Luminaire Spacing");
    case JobField::Upto: return QStringLiteral("Luminaire Spacing upto");
    case JobField::Increment: return QStringLiteral("Luminaire Spacing in increments of");
    case JobField::CarriagewayWidth: return QStringLiteral("Carriageway Width");
    case JobField::LaneWidth: return QStringLiteral("Lane Width");
    case JobField::Lanes: return QStringLiteral("Lanes per Carriageway");
    case JobField::MedianWidth: return QStringLiteral("Median Width");
    case JobField::Overhang1: return QStringLiteral("Overhang - 1st Row");
    case JobField::Overhang2: return QStringLiteral("Overhang - 2nd Row");
    case JobField::LocalLimits: return QStringLiteral("Local limits");
    }
    return {};
}

namespace {

QString FieldText(const JobFormFields& f, JobField field)
{
    switch (field) {
    case JobField::None: return {};
    case JobField::JobName: return f.JobName;
    case JobField::Category: return f.Category;
    case JobField::RoadSurface: return f.RoadSurface;
    case JobField::Arrangement: return f.Arrangement;
    case JobField::MountingHeight: return f.MountingHeight;
    case JobField::Spacing: return f.Spacing;
    case JobField::Upto: return f.Upto;
    case JobField::Increment: return f.Increment;
    case JobField::CarriagewayWidth: return f.CarriagewayWidth;
    case JobField::LaneWidth: return f.LaneWidth;
    case JobField::Lanes: return f.Lanes;
    case JobField::MedianWidth: return f.MedianWidth;
    case JobField::Overhang1: return f.Overhang1;
    case JobField::Overhang2: return f.Overhang2;
    case JobField::LocalLimits: return LocalLimitsHeading(f.Limits);
    }
    return {};
}

QString Shown(const QString& text)
{
    const QString trimmed = text.trimmed();
    return trimmed.isEmpty() ? QStringLiteral("empty") : trimmed;
}

} // namespace

QString SavedJobRefusal(const SavedJobCheck& result)
{
    const JobCheck& check = result.Check;
    const QString message = ErrorMessageText(check.Code, 0, {});
    if (!result.OutOfRange.isEmpty())
        return message + QStringLiteral(" (") + result.OutOfRange + u')';
    // The limit and the category's value, in words of their own.
    if (!result.LooserLimit.isEmpty())
        return result.LooserLimit;
    // The form puts the focus on a neighbour for these two; name what is actually wrong.
    if (check.Code == kMsgNoTrafficFlow)
        return message + QStringLiteral(" (Carriageway Traffic Flow: none)");
    // The form shows no increment below its smallest one, so an empty field here stands
    // for the increment saved: name that, the real cause, not "empty".
    if (check.Code == kMsgSpacingIncrementMisused) {
        const QString increment = result.Fields.Increment.trimmed().isEmpty()
                                      ? JobFieldText(result.Job.JobSpacingStep)
                                      : result.Fields.Increment;
        return message + QStringLiteral(" (Luminaire Spacing upto: ") + Shown(result.Fields.Upto) +
               QStringLiteral(", in increments of: ") + Shown(increment) + u')';
    }
    if (check.Code == kMsgCarriagewayTooWide)
        return message + QStringLiteral(" (Lane Width: ") + Shown(result.Fields.LaneWidth) +
               QStringLiteral(", Lanes per Carriageway: ") + Shown(result.Fields.Lanes) + u')';
    if (check.Field == JobField::None)
        return message;
    return message + QStringLiteral(" (") + JobFieldName(check.Field) + QStringLiteral(": ") +
           Shown(FieldText(result.Fields, check.Field)) + u')';
}

} // namespace lumivia
