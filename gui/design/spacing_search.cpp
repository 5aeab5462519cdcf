#include "spacing_search.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace lumivia {

SearchRange JobSearchRange(const JobState& job)
{
    // A small tolerance keeps a spacing stored as 15.1 (single precision) on its grid point.
    constexpr double kTolerance = 1e-3;
    SearchRange range;
    range.From = static_cast<int>(std::ceil(static_cast<double>(job.JobSpacingFrom) * 10.0 - kTolerance));
    const int count = SpacingCount(job);
    const double upto = count <= 1 ? 10.0 * static_cast<double>(job.JobMountingHeight)
                                   : static_cast<double>(SpacingAt(job, count - 1));
    range.Upto = std::max(range.From, static_cast<int>(std::floor(upto * 10.0 + kTolerance)));
    return range;
}

SpacingSearch::SpacingSearch(SearchRange range) : range_(range)
{
    range_.Upto = std::max(range_.From, range_.Upto);
    firstOpen_ = range_.Upto;
}

int SpacingSearch::FirstOpen() const
{
    for (auto it = seen_.find(firstOpen_); firstOpen_ >= range_.From && it != seen_.end() && !it->second.Complies();
         it = seen_.find(firstOpen_))
        --firstOpen_;
    return firstOpen_;
}

SpacingSearch::Scan SpacingSearch::ScanFromTop() const
{
    for (int p = FirstOpen(); p >= range_.From; --p) {
        const auto it = seen_.find(p);
        if (it == seen_.end())
            return {};
        if (it->second.Complies())
            return {true, p};
    }
    return {true, std::nullopt};
}

std::vector<int> SpacingSearch::Wanted(int count) const
{
    std::vector<int> wanted;
    for (int p = FirstOpen(); p >= range_.From && static_cast<int>(wanted.size()) < count; --p) {
        const auto it = seen_.find(p);
        if (it == seen_.end())
            wanted.push_back(p);
        else if (it->second.Complies())
            break;  // nothing below a compliant step can be the answer
    }
    return wanted;
}

void SpacingSearch::Feed(const SpacingVerdict& verdict)
{
    seen_[verdict.Tenths] = verdict;
    if (verdict.Tenths > firstOpen_)
        firstOpen_ = range_.Upto;  // a step above the cursor judged again: walk from the top
}

bool SpacingSearch::Done() const
{
    return ScanFromTop().done;
}

SearchAnswer SpacingSearch::Answer() const
{
    SearchAnswer answer;
    answer.Evaluations = static_cast<int>(seen_.size());
    const Scan scan = ScanFromTop();
    if (!scan.done)
        return answer;
    if (!scan.found) {
        if (const auto it = seen_.find(range_.From); it != seen_.end())
            answer.Limiting = it->second;
        return answer;
    }
    answer.Best = seen_.at(*scan.found);
    if (const auto it = seen_.find(*scan.found + 1); it != seen_.end())
        answer.Limiting = it->second;
    return answer;
}

int SpacingSearch::MostEvaluations() const
{
    return range_.Upto - range_.From + 1;
}

int PointsPerRound(int parallel, int jobsPerSpacing, int searches)
{
    const int perSpacing = std::max(1, jobsPerSpacing);
    const int points = std::max(1, parallel / perSpacing);
    // Several searches at once fill the engines without spacings a serial scan would skip;
    // a round of every search's next spacing also spares the batch its start for each one.
    return std::max(points, searches);
}

SearchEnd RunSearches(std::vector<SearchTask>& tasks, EngineBatch& pool, int pointsPerRound,
                      RunProgress* progress, QString* fault)
{
    for (;;) {
        // One spacing from each search in turn, so that each search's own top-down order
        // decides what it calculates and the engines stay busy across luminaires.
        std::vector<std::vector<int>> wanted(tasks.size());
        for (std::size_t t = 0; t < tasks.size(); ++t)
            wanted[t] = tasks[t].Search.Wanted(pointsPerRound);
        std::vector<std::pair<std::size_t, int>> round;
        for (std::size_t depth = 0; static_cast<int>(round.size()) < pointsPerRound; ++depth) {
            bool any = false;
            for (std::size_t t = 0; t < tasks.size() && static_cast<int>(round.size()) < pointsPerRound; ++t) {
                if (depth < wanted[t].size()) {
                    round.emplace_back(t, wanted[t][depth]);
                    any = true;
                }
            }
            if (!any)
                break;
        }
        if (round.empty())
            return SearchEnd::Done;

        // Each spacing's jobs are written where they run, in the workers of an in-process engine.
        std::vector<EngineBatch::JobWriter> writers;
        writers.reserve(round.size());
        for (const auto& [t, tenths] : round)
            writers.emplace_back([&spacings = std::as_const(tasks[t].Spacings), tenths = tenths] { return spacings.EncodedJobs(tenths); });
        const std::vector<std::vector<EngineJobResult>> results = pool.RunWritten(writers, progress, [&] {
            if (progress)
                progress->SetValue(pool.EngineRuns());
        });
        // A time-out stops the pool's batch, so the jobs after it come back not run: it is
        // looked for first.
        const auto has = [](const std::vector<EngineJobResult>& part, EngineJobStatus status) {
            return std::any_of(part.begin(), part.end(), [status](const EngineJobResult& r) { return r.Status == status; });
        };
        if (std::any_of(results.begin(), results.end(),
                        [&](const std::vector<EngineJobResult>& part) { return has(part, EngineJobStatus::TimedOut); }))
            return SearchEnd::TimedOut;
        bool notRun = false;
        for (std::size_t i = 0; i < round.size(); ++i) {
            const std::vector<EngineJobResult>& part = results[i];
            if (has(part, EngineJobStatus::NotRun)) {
                notRun = true;
                continue;
            }
            SearchTask& task = tasks[round[i].first];
            for (const EngineJobResult& r : part) {
                if (r.Fault.isEmpty())
                    continue;
                if (fault)
                    *fault = task.Name + QStringLiteral(", spacing ") +
                             QString::number(round[i].second / 10.0, 'f', 2) + QStringLiteral(" m: ") + r.Fault;
                return SearchEnd::Failed;
            }
            task.Search.Feed(task.Spacings.Judge(round[i].second, part));
        }
        if (notRun || (progress && progress->CancelRequested()))
            return SearchEnd::Cancelled;
    }
}

} // namespace lumivia
