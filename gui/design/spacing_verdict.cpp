/*
 * Builds the complete engine jobs of a spacing and folds their results into one verdict. The
 * constructor settles the job and loads the tables once; EachJob then joins them to the records
 * that change with the spacing. Judge walks the same SpacingPlan as the jobs did, so results are
 * matched by position alone. Jobs may be asked for only while Problem is empty, because EachJob
 * expects a stored surface for every planned table.
 */
#include "spacing_verdict.h"

#include "design_job_runner.h"
#include "job_tables.h"
#include "local_limits.h"
#include "scratch_files.h"
#include "spacing_plan.h"

#include <algorithm>
#include <cmath>

namespace lumivia {

namespace {

// Each figure is compared on its own, so the outcome can mix values of several rows: TI 8 and 12
// keep 12, while Uo 0.40 and 0.35 keep 0.35. The first row is copied whole, so what worst held
// before never takes part.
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

// Works on copies of the job, luminaire and shell state, so the settings made here do not reach
// the caller's state.
JobSpacings::JobSpacings(const AppState& state, QString iTablePath, int lumNumber, float uwlr, float lumFlux)
    : countryMode_(state.Shell.CountryMode), job_(state.Job), luminaire_(state.Luminaire), shell_(state.Shell),
      iTablePath_(std::move(iTablePath)), uwlr_(uwlr)
{
    luminaire_.ITableLumNumber = static_cast<std::int16_t>(lumNumber);
    luminaire_.LumFlux = lumFlux;
    job_.JobMode = 3;
    // The ordinary runs set these before their first job.
    if (countryMode_ == 1) {
        // The carriageway follows from its lanes here, 2 lanes of 3.5 m giving 7 m; in the other
        // mode the whole carriageway becomes a single lane.
        job_.JobCarriagewayWidth = static_cast<float>(job_.JobLanes) * job_.JobLaneWidth;
    } else {
        job_.JobLaneWidth = job_.JobCarriagewayWidth;
        job_.JobLanes = 1;
    }
    const std::vector<int> tables = PlannedRTables(job_, countryMode_);
    // The resolved path serves only to read the table; the plan and the message below keep the
    // path as given.
    const QString path = PathInAppFolder(shell_.AppPath, iTablePath_);
    for (const int table : tables) {
        Surface surface{table, {}, {}};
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
        // The tables are the same at every spacing, so their bytes are made once and reused by
        // EncodedJobs.
        surface.encoded = ScratchLineBytes(surface.blocks);
        surfaces_.push_back(std::move(surface));
    }
}

int JobSpacings::JobsPerSpacing() const
{
    return SpacingPlan(job_, countryMode_, iTablePath_).JobsPerSpacing();
}

template <typename Take>
void JobSpacings::EachJob(int tenths, Take take) const
{
    for (const PlannedJob& planned : SpacingPlan(job_, countryMode_, iTablePath_).Jobs(static_cast<float>(tenths) / 10.0f)) {
        // Rounded as in PlannedRTables, so that the number matches the one its surface was stored
        // under.
        const int table = static_cast<int>(std::lrint(planned.road.RTable));
        const auto surface = std::find_if(surfaces_.begin(), surfaces_.end(),
                                          [table](const Surface& s) { return s.table == table; });
        take(EngineJobRecords(job_, luminaire_, shell_, planned.road, planned.observers), *surface);
    }
}

std::vector<QStringList> JobSpacings::Jobs(int tenths) const
{
    std::vector<QStringList> jobs;
    EachJob(tenths, [&](const QStringList& records, const Surface& surface) { jobs.push_back(records + surface.blocks); });
    return jobs;
}

std::vector<QByteArray> JobSpacings::EncodedJobs(int tenths) const
{
    std::vector<QByteArray> jobs;
    EachJob(tenths, [&](const QStringList& records, const Surface& surface) {
        // Every line is encoded by itself with its own CR LF, so joining the two byte runs gives
        // the same as encoding the joined lines.
        jobs.push_back(ScratchLineBytes(records) + surface.encoded);
    });
    return jobs;
}

SpacingVerdict JobSpacings::Judge(int tenths, const std::vector<EngineJobResult>& results) const
{
    SpacingVerdict verdict;
    verdict.Tenths = tenths;
    verdict.Uwlr = uwlr_;
    verdict.HasResults = true;
    for (const EngineJobResult& r : results) {
        if (r.Status == EngineJobStatus::TimedOut)
            verdict.TimedOut = true;
        if (r.Status == EngineJobStatus::NotRun || r.Results.Status != EngineResultStatus::Read)
            verdict.HasResults = false;
    }
    // The count test also catches an empty list, which the loop above lets through, and keeps the
    // indexing below within the results. The verdict returned has no failed criteria, but
    // HasResults false or TimedOut true keeps it from complying.
    if (!verdict.HasResults || verdict.TimedOut || static_cast<int>(results.size()) != JobsPerSpacing())
        return SpacingVerdict{tenths, false, verdict.TimedOut, 0, {}, uwlr_};

    bool first = true;
    std::size_t next = 0;
    for (const auto& passes : SpacingPlan(job_, countryMode_, iTablePath_).Surfaces(verdict.Spacing())) {
        for (const PlannedPass& pass : passes) {
            std::vector<EngineResults> passResults;
            // The index runs on across passes and surfaces: in New Zealand mode the first pass
            // takes results 0 and 1, the next 2 and 3.
            for (std::size_t i = 0; i < pass.jobs.size(); ++i)
                passResults.push_back(results[next++].Results);
            for (const RowValues& values : PassRows(job_, countryMode_, passResults)) {
                // Criterion bits add up over the rows, so one failing row is enough to fail the
                // spacing.
                verdict.Failed |= FailedJobCriteria(job_, values, uwlr_, countryMode_);
                TakeWorst(verdict.Worst, values, first);
                first = false;
            }
        }
    }
    return verdict;
}

} // namespace lumivia
