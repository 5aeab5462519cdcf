#include "job_fields.h"

#include "format_right.h"
#include "job_lists.h"
#include "rtable_block.h"
#include "text_fields.h"

#include <charconv>
#include <cmath>
#include <system_error>

namespace lumivia {

QString JobFieldText(float value)
{
    // Seven digits are not always enough (12.345678 would come back as 12.34568), and an
    // exponent ("1e-05") is no plain number.
    char text[64];
    const std::to_chars_result written = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed);
    if (written.ec != std::errc())
        return SignedSingleText(value);
    QString digits = QString::fromLatin1(text, static_cast<int>(written.ptr - text));
    if (digits.startsWith(QLatin1String("0.")))
        digits.remove(0, 1);
    else if (digits.startsWith(QLatin1String("-0.")))
        digits.remove(1, 1);
    return digits.startsWith(QLatin1Char('-')) ? digits : QStringLiteral(" ") + digits;
}

namespace {

QString ListEntry(const QStringList& list, double position)
{
    const double index = std::nearbyint(position);
    if (!(index >= 0.0 && index < list.size()))
        return {};
    return list[static_cast<int>(index)];
}

} // namespace

JobFormFields JobFieldsOnLoad(JobState& job, JobCountry country)
{
    const bool australia = country == JobCountry::Australia;
    JobFormFields f;
    f.JobName = QStringLiteral(" ") + job.JobName.left(71).trimmed();

    if (job.JobCategory < 1 || job.JobCategory > 5)
        job.JobCategory = 3;
    f.Category = ListEntry(CategoryList(), job.JobCategory - 1);
    if (australia) {
        if (job.JobRTable < 0.0f || job.JobRTable > 14.0f)
            job.JobRTable = 3.0f;
        f.RoadSurface = ListEntry(RoadSurfaceList(), job.JobRTable);
    }
    if (!(job.JobArrangement > 0.0f))
        job.JobArrangement = 3.0f;
    f.Arrangement = ListEntry(ArrangementList(), job.JobArrangement - 1.0);

    f.MountingHeight = JobFieldText(job.JobMountingHeight);
    f.Spacing = JobFieldText(job.JobSpacingFrom);
    if (australia)
        f.CarriagewayWidth = JobFieldText(job.JobCarriagewayWidth);
    else
        f.LaneWidth = JobFieldText(job.JobLaneWidth);
    f.MedianWidth = JobFieldText(job.JobMedianWidth);
    f.Overhang1 = JobFieldText(job.JobOverhang1);
    f.Overhang2 = JobFieldText(job.JobOverhang2);

    const bool noUpto = job.JobSpacingUpto < 0.1f || job.JobSpacingUpto == job.JobSpacingFrom;
    if (!noUpto)
        f.Upto = JobFieldText(job.JobSpacingUpto);
    const float smallestStep = australia ? 1.0f : 0.1f;
    if (!noUpto && !(job.JobSpacingStep < smallestStep))
        f.Increment = JobFieldText(job.JobSpacingStep);

    f.OneWay = job.JobTrafficFlow == 1;
    f.TwoWay = job.JobTrafficFlow == 2;
    if (!australia)
        f.Lanes = JobFieldText(job.JobLanes);
    f.Outreach1 = job.JobOutreach1;
    f.Outreach2 = job.JobOutreach2;
    f.Limits = job.JobLocalLimits;
    return f;
}

QString TotalCarriagewayWidthText(const QString& lanes, const QString& laneWidth)
{
    const float total = static_cast<float>(LeadingNumber(lanes) * LeadingNumber(laneWidth));
    return QStringLiteral("(Total Carriageway Width =") + SignedSingleText(total) + QStringLiteral(")");
}

} // namespace lumivia
