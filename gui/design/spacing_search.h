#pragma once
// The largest compliant spacing of a job on the 0.1 m grid.
//
// Compliance does not fall off monotonically with spacing (uniformities can rise again where
// a calculation point meets a luminaire foot, and the engine's grid of points changes with
// the spacing), so neither a bisection nor coarser steps can be trusted: a compliant stretch
// may be narrower than any step. The search comes down the grid from the top of the range,
// every 0.1 m step, until one complies. The answer is therefore the largest compliant spacing
// of the range, without exception: it was calculated and complies, and every 0.1 m step above
// it was calculated and fails. When nothing complies every step was calculated and failed.
#include "run_progress.h"
#include "spacing_verdict.h"

#include <functional>
#include <map>
#include <optional>
#include <vector>

namespace lumivia {

// The range the search covers, in tenths of a metre: from the job's first spacing (rounded
// up onto the grid) to its last (rounded down), or to 10 x the mounting height when the job
// has one spacing.
struct SearchRange {
    int From = 0;
    int Upto = 0;
};
SearchRange JobSearchRange(const JobState& job);

struct SearchAnswer {
    std::optional<SpacingVerdict> Best;      // the largest compliant spacing; none when nothing complies
    std::optional<SpacingVerdict> Limiting;  // at the next 0.1 m step, or at the first spacing when
                                             // nothing complies; none when Best is the range's end
    int Evaluations = 0;                     // spacings calculated
};

// The search as a state machine, so that one driver can keep several searches (several
// luminaires) busy at once: ask for the spacings it wants next, feed their verdicts back.
class SpacingSearch {
public:
    explicit SpacingSearch(SearchRange range);

    // Up to `count` spacings (tenths) to calculate next, highest first; empty when done.
    std::vector<int> Wanted(int count) const;
    void Feed(const SpacingVerdict& verdict);
    bool Done() const;
    SearchAnswer Answer() const;
    SearchRange Range() const { return range_; }
    // An upper bound of the spacings the search calculates, for progress.
    int MostEvaluations() const;

private:
    // The highest compliant step with every step above it calculated; none when a step
    // above the highest compliant one is still to calculate, or nothing complies.
    struct Scan {
        bool done = false;
        std::optional<int> found;
    };
    Scan ScanFromTop() const;
    // The highest step that is not known to fail: every step above it is calculated and fails.
    // Kept between calls, so that a scan does not walk again over what it walked before.
    int FirstOpen() const;

    SearchRange range_;
    std::map<int, SpacingVerdict> seen_;
    mutable int firstOpen_ = 0;
};

// One luminaire's search: its jobs and its state.
struct SearchTask {
    JobSpacings Spacings;
    SpacingSearch Search;
    QString Name{};  // the I-table as faults name it
};

// Failed: an engine job gave no answer of the engine's (it could not start, crashed, failed
// or left something else than its report). Its spacing cannot be judged, and judging it as
// not compliant would answer a smaller spacing than the luminaire allows.
enum class SearchEnd { Done, Cancelled, TimedOut, Failed };

// Runs every task's search to its end through the pool. Up to `pointsPerRound` spacings are
// out at once, one from each search in turn (the search with the fewest out first), and each
// spacing that ends is judged and fed back to its search, which may then want the next
// (EngineBatch::RunFed): the in-process engine starts it as soon as a worker comes free, the
// engine program in its next round. A cancel request of `progress` is looked at while the
// engines run; its value is set to the pool's engine runs as they end. On Failed, `fault`
// (when given) names the I-table, the spacing and the cause.
SearchEnd RunSearches(std::vector<SearchTask>& tasks, EngineBatch& pool, int pointsPerRound,
                      RunProgress* progress = nullptr, QString* fault = nullptr);

// Spacings out at once: each unfinished search's next spacing, and more of one search only as
// far as its engines would otherwise stand idle, since a top-down scan calculates spacings
// that a serial scan would not need.
int PointsPerRound(int parallel, int jobsPerSpacing, int searches);

} // namespace lumivia
