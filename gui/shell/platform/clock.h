#pragma once
// The injectable clock: seconds since midnight, a monotonic reading for measuring waits,
// and the calendar date and time.
#include <QDateTime>

#include <chrono>

namespace lumivia {

class Clock {
public:
    virtual ~Clock() = default;
    // Seconds since local midnight, with fractions; restarts at 0 every midnight.
    virtual double SecondsSinceMidnight() = 0;
    // Seconds on a clock that only moves forward, from an arbitrary start: a wait measured
    // on it sees neither midnight nor a change of the local time (daylight saving).
    virtual double MonotonicSeconds()
    {
        return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
    }
    virtual QDateTime Now() = 0;
};

// Seconds from `start` to `now` on a clock that restarts at midnight.
inline double ElapsedSeconds(double start, double now)
{
    const double elapsed = now - start;
    return elapsed < 0 ? elapsed + 86400.0 : elapsed;
}

} // namespace lumivia
