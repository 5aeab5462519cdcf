#include "spacing_verdict.h"

#include "engine_job_runner.h"
#include "job_tables.h"

#include <algorithm>
#include <cmath>

namespace lumivia {

namespace {

// New Zealand mode calculates both NZ surfaces: NZ N4, then NZ R2.
constexpr int kNzSurfaces[] = {10, 5};

void TakeWorst(RowValues& worst, const RowValues& row, bool first)
{
    if (first) {
        worst = row;
        return;
    }
    worst.Lbar = std::min(worst.Lbar, row.Lbar);
    worst.Uo = std::min(worst.Uo, row.Uo);
    worst.Ul = std::min(worst.Ul, row.Ul);
    worst.Esl = std::min(worst.Esl, row.Esl);
    worst.Esr = std::min(worst.Esr, row.Esr);
    worst.TI = std::max(worst.TI, row.TI);
}

} // namespace

JobSpacings::JobSpacings(const AppState& state, QString iTablePath, int lumNumber, float uwlr)
    : countryMode_(state.Shell.CountryMode), job_(state.Job), luminaire_(state.Luminaire), shell_(state.Shell),
      iTablePath_(std::move(iTablePath)), uwlr_(uwlr)
{
    luminaire_.ITableLumNumber = static_cast<std::int16_t>(lumNumber);
    job_.JobMode = 3;
    // The ordinary runs set these before their first job.
    if (countryMode_ == 1) {
        job_.JobCarriagewayWidth = static_cast<float>(job_.JobLanes) * job_.JobLaneWidth;
    } else {
        job_.JobLaneWidth = job_.JobCarriagewayWidth;
        job_.JobLanes = 1;
    }
    std::vector<int> tables;
    if (countryMode_ == 1)
        tables.assign(std::begin(kNzSurfaces), std::end(kNzSurfaces));
    else
        tables.push_back(static_cast<int>(std::lrint(job_.JobRTable)));
    const QString path = PathInAppFolder(shell_.AppPath, iTablePath_);
    for (const int table : tables) {
        Surface surface{table, {}};
        switch (AppendJobTables(surface.blocks, static_cast<float>(table), shell_.RTablePath, path,
                                luminaire_.ITableLumNumber)) {
        case JobTablesStatus::Written:
            break;
        case JobTablesStatus::RTableMissing:
            problem_ = QStringLiteral("Cannot find file '") + shell_.RTablePath + QStringLiteral("'");
            return;
        case JobTablesStatus::ITableUnreadable:
            problem_ = QStringLiteral("Cannot find file '") + iTablePath_ + QStringLiteral("'");
            return;
        }
        surfaces_.push_back(std::move(surface));
    }
}

std::vector<Pass> JobSpacings::Passes() const
{
    if (OncomingPassApplies(job_))
        return {Pass::Normal, Pass::Oncoming};
    return {Pass::Normal};
}

int JobSpacings::JobsPerSpacing() const
{
    const int passes = static_cast<int>(Passes().size());
    return countryMode_ == 1 ? passes * 2 * static_cast<int>(surfaces_.size()) : passes;
}

std::vector<QStringList> JobSpacings::Jobs(int tenths) const
{
    const float s = static_cast<float>(tenths) / 10.0f;
    std::vector<QStringList> jobs;
    for (const Surface& surface : surfaces_) {
        for (const Pass pass : Passes()) {
            const RoadAndInstallation road =
                JobRoadValues(job_, countryMode_, static_cast<float>(surface.table), s, pass);
            std::vector<std::vector<ObserverLine>> layouts;
            if (countryMode_ == 1)
                layouts = {NewZealandObservers(job_, ObserverLayout::FullWidth),
                           NewZealandObservers(job_, ObserverLayout::LaneCentre)};
            else
                layouts = {AustralianObservers(CalculationWidth(job_, 0), job_.JobTrafficFlow)};
            for (const auto& observers : layouts)
                jobs.push_back(EngineJobRecords(job_, luminaire_, shell_, road, observers) + surface.blocks);
        }
    }
    return jobs;
}

SpacingVerdict JobSpacings::Judge(int tenths, const std::vector<PoolJobResult>& results) const
{
    SpacingVerdict verdict;
    verdict.Tenths = tenths;
    verdict.Uwlr = uwlr_;
    verdict.HasResults = true;
    for (const PoolJobResult& r : results) {
        if (r.Status == PoolJobStatus::TimedOut)
            verdict.TimedOut = true;
        if (r.Status == PoolJobStatus::NotRun || r.Results.Status != EngineResultStatus::Read)
            verdict.HasResults = false;
    }
    if (!verdict.HasResults || verdict.TimedOut || static_cast<int>(results.size()) != JobsPerSpacing())
        return SpacingVerdict{tenths, false, verdict.TimedOut, 0, {}, uwlr_};

    bool first = true;
    const auto row = [&](const RowValues& values) {
        verdict.Failed |= FailedCriteria(job_.JobCategory, values, uwlr_, countryMode_);
        TakeWorst(verdict.Worst, values, first);
        first = false;
    };
    if (countryMode_ == 1) {
        // Pairs of runs: A (observers across the carriageway), B (on their lane centres).
        for (std::size_t i = 0; i + 1 < results.size(); i += 2) {
            const EngineResults& a = results[i].Results;
            const EngineResults& b = results[i + 1].Results;
            for (int lane = 1; lane <= ObserverLaneCount(job_); ++lane)
                row({ResultEntry(a.Lbar, lane), ResultEntry(a.Uo, lane), ResultEntry(a.Esl, lane),
                     ResultEntry(a.Esr, lane), ResultEntry(a.TI, lane), ResultEntry(b.Ul, lane)});
        }
    } else {
        for (const PoolJobResult& r : results) {
            const EngineResults& e = r.Results;
            row({ResultEntry(e.Lbar, 1), ResultEntry(e.Uo, 1), ResultEntry(e.Esl, 1), ResultEntry(e.Esr, 1),
                 ResultEntry(e.TI, 1), ResultEntry(e.Ul, 1)});
        }
    }
    return verdict;
}

} // namespace lumivia
