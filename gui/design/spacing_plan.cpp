/*
 * Plans the engine jobs of one spacing and turns their results back into report rows. Surfaces
 * sets the order (surface, then pass, then observer layout), Jobs flattens it, and PassRows relies
 * on results coming back in that order. Country mode 1 plans for New Zealand, any other value for
 * Australia.
 */
#include "spacing_plan.h"

#include <cmath>

namespace lumivia {

// Country mode 1 ignores the job's own table and gives 10, then 5. Otherwise the job's table, held
// as a floating-point number, is rounded to the nearest whole one.
std::vector<int> PlannedRTables(const JobState& job, int countryMode)
{
    std::vector<int> tables;
    if (countryMode == 1) {
        for (const NzSurface& surface : kNzSurfaces)
            tables.push_back(surface.table);
    } else {
        tables.push_back(static_cast<int>(std::lrint(job.JobRTable)));
    }
    return tables;
}

// Only a reference to the job is kept, so the job must outlive the plan.
SpacingPlan::SpacingPlan(const JobState& job, int countryMode, QString iTablePath)
    : job_(job), countryMode_(countryMode), iTablePath_(std::move(iTablePath))
{
}

std::vector<Pass> SpacingPlan::Passes() const
{
    if (OncomingPassApplies(job_))
        return {Pass::Normal, Pass::Oncoming};
    return {Pass::Normal};
}

int SpacingPlan::JobsPerSpacing() const
{
    const int passes = static_cast<int>(Passes().size());
    // The 2 is the number of observer layouts in Surfaces and must change with it. With an
    // oncoming pass New Zealand gives 2 x 2 x 2 = 8 jobs, Australia 2.
    return countryMode_ == 1 ? passes * 2 * static_cast<int>(std::size(kNzSurfaces)) : passes;
}

std::vector<std::vector<PlannedPass>> SpacingPlan::Surfaces(float spacing) const
{
    std::vector<std::vector<PlannedPass>> surfaces;
    if (countryMode_ != 1) {
        std::vector<PlannedPass> passes;
        // The observers do not depend on the pass, so both passes share one list.
        const std::vector<ObserverLine> observers =
            AustralianObservers(CalculationWidth(job_, 0), job_.JobTrafficFlow);
        for (const Pass pass : Passes())
            passes.push_back({pass, QString(), {{iTablePath_, JobRoadValues(job_, 0, job_.JobRTable, spacing, pass),
                                                 observers}}});
        surfaces.push_back(std::move(passes));
        return surfaces;
    }
    for (const NzSurface& surface : kNzSurfaces) {
        std::vector<PlannedPass> passes;
        for (const Pass pass : Passes()) {
            const RoadAndInstallation road = JobRoadValues(job_, 1, static_cast<float>(surface.table), spacing, pass);
            PlannedPass planned{pass, QString::fromLatin1(surface.label), {}};
            // PassRows takes the first result as full width and the second as lane centre, so this
            // order must stay.
            for (const ObserverLayout layout : {ObserverLayout::FullWidth, ObserverLayout::LaneCentre})
                planned.jobs.push_back({iTablePath_, road, NewZealandObservers(job_, layout)});
            passes.push_back(std::move(planned));
        }
        surfaces.push_back(std::move(passes));
    }
    return surfaces;
}

std::vector<PlannedJob> SpacingPlan::Jobs(float spacing) const
{
    std::vector<PlannedJob> jobs;
    for (const auto& passes : Surfaces(spacing))
        for (const PlannedPass& pass : passes)
            jobs.insert(jobs.end(), pass.jobs.begin(), pass.jobs.end());
    return jobs;
}

// Results are those of a single pass: at least one in Australian mode, two in New Zealand mode;
// with fewer, at() throws.
std::vector<RowValues> PassRows(const JobState& job, int countryMode, const std::vector<EngineResults>& results)
{
    std::vector<RowValues> rows;
    if (countryMode != 1) {
        const EngineResults& e = results.at(0);
        rows.push_back({ResultEntry(e.Lbar, 1), ResultEntry(e.Uo, 1), ResultEntry(e.Esl, 1), ResultEntry(e.Esr, 1),
                        ResultEntry(e.TI, 1), ResultEntry(e.Ul, 1)});
        return rows;
    }
    const EngineResults& a = results.at(0);
    const EngineResults& b = results.at(1);
    // Lanes count from 1, and each row joins the same lane's entry from both jobs.
    for (int lane = 1; lane <= ObserverLaneCount(job); ++lane)
        rows.push_back({ResultEntry(a.Lbar, lane), ResultEntry(a.Uo, lane), ResultEntry(a.Esl, lane),
                        ResultEntry(a.Esr, lane), ResultEntry(a.TI, lane), ResultEntry(b.Ul, lane)});
    return rows;
}

} // namespace lumivia
