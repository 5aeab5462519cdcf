#include "job_fields.h"

#include "job_lists.h"
#include "main_window_texts.h"
#include "rtable_block.h"
#include "text_fields.h"

#include <cmath>

namespace lumivia {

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

    f.MountingHeight = SignedSingleText(job.JobMountingHeight);
    f.Spacing = SignedSingleText(job.JobSpacingFrom);
    if (australia)
        f.CarriagewayWidth = SignedSingleText(job.JobCarriagewayWidth);
    else
        f.LaneWidth = SignedSingleText(job.JobLaneWidth);
    f.MedianWidth = SignedSingleText(job.JobMedianWidth);
    f.Overhang1 = SignedSingleText(job.JobOverhang1);
    f.Overhang2 = SignedSingleText(job.JobOverhang2);

    const bool noUpto = job.JobSpacingUpto < 0.1f || job.JobSpacingUpto == job.JobSpacingFrom;
    if (!noUpto)
        f.Upto = SignedSingleText(job.JobSpacingUpto);
    const float smallestStep = australia ? 1.0f : 0.1f;
    if (!noUpto && !(job.JobSpacingStep < smallestStep))
        f.Increment = SignedSingleText(job.JobSpacingStep);

    f.OneWay = job.JobTrafficFlow == 1;
    f.TwoWay = job.JobTrafficFlow == 2;
    if (!australia)
        f.Lanes = SignedSingleText(job.JobLanes);
    f.Outreach1 = job.JobOutreach1;
    f.Outreach2 = job.JobOutreach2;
    return f;
}

QString TotalCarriagewayWidthText(const QString& lanes, const QString& laneWidth)
{
    const float total = static_cast<float>(LeadingNumber(lanes) * LeadingNumber(laneWidth));
    return QStringLiteral("(Total Carriageway Width =") + SignedSingleText(total) + QStringLiteral(")");
}

} // namespace lumivia
