#include "spacing_search.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <set>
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
    // Every unit handed out is one spacing of one search: (search, tenths), by unit number.
    std::vector<std::pair<std::size_t, int>> units;
    std::vector<std::set<int>> out(tasks.size());  // spacings handed out and not yet judged
    int outstanding = 0;
    std::optional<SearchEnd> stopped;
    std::size_t turn = 0;  // where the next look for a search to serve starts

    // The next spacing to calculate: of the searches that want one not yet handed out, the one
    // with the fewest out, the next in turn among equals, so that each search's own top-down
    // order decides what it calculates and the engines stay busy across luminaires.
    const auto nextUnit = [&]() -> std::optional<std::pair<std::size_t, int>> {
        std::optional<std::pair<std::size_t, int>> best;
        std::size_t fewest = 0;
        for (std::size_t k = 0; k < tasks.size(); ++k) {
            const std::size_t t = (turn + k) % tasks.size();
            if (best && out[t].size() >= fewest)
                continue;
            for (const int tenths : tasks[t].Search.Wanted(static_cast<int>(out[t].size()) + 1)) {
                if (!out[t].count(tenths)) {
                    best = std::pair{t, tenths};
                    fewest = out[t].size();
                    break;
                }
            }
        }
        if (best)
            turn = best->first + 1;
        return best;
    };
    const auto has = [](const std::vector<EngineJobResult>& part, EngineJobStatus status) {
        return std::any_of(part.begin(), part.end(), [status](const EngineJobResult& r) { return r.Status == status; });
    };

    // Up to `pointsPerRound` spacings are out at once; each spacing's jobs are written where
    // they run, in the workers of an in-process engine.
    const EngineBatch::UnitFeeder feed = [&](const EngineBatch::EndedUnit* ended) {
        std::vector<EngineBatch::JobWriter> writers;
        if (ended) {
            --outstanding;
            const auto [t, tenths] = units[ended->unit];
            out[t].erase(tenths);
            if (stopped)
                return writers;
            const std::vector<EngineJobResult>& part = ended->results;
            // A time-out stops the batch, so the jobs after it come back not run: it is looked
            // for first.
            if (has(part, EngineJobStatus::TimedOut)) {
                stopped = SearchEnd::TimedOut;
                return writers;
            }
            if (has(part, EngineJobStatus::NotRun)) {
                stopped = SearchEnd::Cancelled;
                return writers;
            }
            for (const EngineJobResult& r : part) {
                if (r.Fault.isEmpty())
                    continue;
                if (fault)
                    *fault = tasks[t].Name + QStringLiteral(", spacing ") + QString::number(tenths / 10.0, 'f', 2) +
                             QStringLiteral(" m: ") + r.Fault;
                stopped = SearchEnd::Failed;
                return writers;
            }
            tasks[t].Search.Feed(tasks[t].Spacings.Judge(tenths, part));
        }
        while (outstanding < pointsPerRound) {
            const std::optional<std::pair<std::size_t, int>> unit = nextUnit();
            if (!unit)
                break;
            const auto [t, tenths] = *unit;
            units.push_back(*unit);
            out[t].insert(tenths);
            ++outstanding;
            writers.emplace_back(
                [&spacings = std::as_const(tasks[t].Spacings), tenths = tenths] { return spacings.EncodedJobs(tenths); });
        }
        return writers;
    };
    pool.RunFed(feed, progress, [&] {
        if (progress)
            progress->SetValue(pool.EngineRuns());
    });
    if (stopped)
        return *stopped;
    // A cancel seen by the batch leaves searches unfinished.
    if ((progress && progress->CancelRequested()) ||
        std::any_of(tasks.begin(), tasks.end(), [](const SearchTask& task) { return !task.Search.Done(); }))
        return SearchEnd::Cancelled;
    return SearchEnd::Done;
}

} // namespace lumivia
