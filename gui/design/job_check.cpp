#include "job_check.h"

#include "job_lists.h"
#include "job_values.h"
#include "main_window_texts.h"
#include "rtable_block.h"
#include "settings_files.h"
#include "text_fields.h"

#include <cmath>

namespace lumivia {

namespace {

bool Empty(const QString& text) { return text.trimmed().isEmpty(); }
double Value(const QString& text) { return LeadingNumber(text); }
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
        return {8, JobField::JobName};
    if (ListPosition(CategoryList(), f.Category) < 0)
        return {16, JobField::Category};
    if (australia && ListPosition(RoadSurfaceList(), f.RoadSurface) < 0)
        return {16, JobField::RoadSurface};
    const int position = ListPosition(ArrangementList(), f.Arrangement);
    if (position < 0)
        return {16, JobField::Arrangement};
    const int arrangement = position + 1;
    job.JobArrangement = static_cast<float>(arrangement);

    if (Empty(f.MountingHeight))
        return {8, JobField::MountingHeight};
    if (const double v = Value(f.MountingHeight); v < 1.0 || v > 60.0)
        return {16, JobField::MountingHeight};

    if (Empty(f.Spacing))
        return {8, JobField::Spacing};
    const double spacing = Value(f.Spacing);
    if (australia ? spacing < 1.5 : !(spacing > 0.0))
        return {16, JobField::Spacing};
    const double longestSpacing = (arrangement == 3 || arrangement == 7) ? 100.0 : 200.0;
    if (spacing > longestSpacing)
        return {16, JobField::Spacing};
    job.JobSpacingFrom = static_cast<float>(spacing);

    if (australia) {
        if (Empty(f.CarriagewayWidth))
            return {8, JobField::CarriagewayWidth};
        if (const double v = Value(f.CarriagewayWidth); v < 1.0 || v > widestCarriageway)
            return {16, JobField::CarriagewayWidth};
    } else {
        if (Empty(f.LaneWidth))
            return {8, JobField::LaneWidth};
        if (const double v = Value(f.LaneWidth); !(v > 0.0) || v > widestCarriageway)
            return {16, JobField::LaneWidth};
    }

    if (IsDualCarriageway(arrangement)) {
        if (Empty(f.MedianWidth))
            return {8, JobField::MedianWidth};
        const double median = Value(f.MedianWidth);
        job.JobMedianWidth = static_cast<float>(median);
        if (!(median > 0.0) || median > 20.0)
            return {16, JobField::MedianWidth};
    } else {
        job.JobMedianWidth = 0.0f;
        f.MedianWidth = QStringLiteral(" ");
    }

    if (Empty(f.Overhang1))
        return {8, JobField::Overhang1};
    if (const double v = Value(f.Overhang1); v < -36.0 || v > 36.0)
        return {16, JobField::Overhang1};
    if (HasSecondRow(arrangement)) {
        if (Empty(f.Overhang2))
            return {8, JobField::Overhang2};
        if (const double v = Value(f.Overhang2); v < -36.0 || v > 36.0)
            return {16, JobField::Overhang2};
    } else {
        job.JobOverhang2 = 0.0f;
        f.Overhang2 = SignedSingleText(job.JobOverhang2);
    }

    const bool noUpto = Empty(f.Upto);
    const bool noIncrement = Empty(f.Increment);
    if (noUpto != noIncrement)
        return {41, JobField::Upto};

    double lanes = 0.0;
    if (!australia) {
        if (Empty(f.Lanes))
            return {8, JobField::Lanes};
        lanes = Value(f.Lanes);
        if (lanes < 1.0 || lanes > 10.0)
            return {16, JobField::Lanes};
        if (lanes * Value(f.LaneWidth) > widestCarriageway)
            return {59, JobField::LaneWidth};
    }

    if (noUpto) {
        job.JobSpacingUpto = job.JobSpacingFrom;
        job.JobSpacingStep = 1.0f;
    } else {
        const double upto = Value(f.Upto);
        if (upto > longestSpacing)
            return {16, JobField::Upto};
        if (spacing > upto)
            return {16, JobField::Upto};
        const double increment = Value(f.Increment);
        if (increment < 1.0 || increment > 30.0)
            return {16, JobField::Increment};
        job.JobSpacingUpto = static_cast<float>(upto);
        job.JobSpacingStep = static_cast<float>(increment);
        // Counted as the run counts them, so that the run does exactly the calculations allowed.
        const int count = SpacingCount(job);
        if (count < 1 || count > 99)
            return {42, JobField::Increment};
    }

    if (!f.OneWay && !f.TwoWay)
        return {57, JobField::Overhang1};
    if (f.TwoWay && IsDualCarriageway(arrangement))
        return {58, JobField::Arrangement};
    if (!australia) {
        if (f.OneWay && lanes > 5.0)
            return {60, JobField::Lanes};
        if (f.TwoWay && lanes != 2.0 && lanes != 4.0 && lanes != 6.0 && lanes != 8.0 && lanes != 10.0)
            return {61, JobField::Lanes};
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
        // Halves go to the even neighbour; the checks keep the value within 1-10.
        job.JobLanes = static_cast<std::int16_t>(std::nearbyint(Value(f.Lanes)));
    }
    job.JobOutreach1 = f.Outreach1.trimmed();
    job.JobOutreach2 = f.Outreach2.trimmed();
}

bool SaveJobInputs(const AppState& state)
{
    const bool inputs = WriteSavedInputs(state.Shell.FileNames[4], state.Luminaire, state.Job);
    const bool outreach = WriteOutreachTexts(state.Shell.OutreachPath, state.Job);
    return inputs && outreach;
}

} // namespace lumivia
