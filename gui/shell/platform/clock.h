#pragma once
// The injectable clock: seconds since midnight and the calendar date and time.
#include <QDateTime>

namespace lumivia {

class Clock {
public:
    virtual ~Clock() = default;
    // Seconds since local midnight, with fractions; restarts at 0 every midnight.
    virtual double SecondsSinceMidnight() = 0;
    virtual QDateTime Now() = 0;
};

// Seconds from `start` to `now` on a clock that restarts at midnight.
inline double ElapsedSeconds(double start, double now)
{
    const double elapsed = now - start;
    return elapsed < 0 ? elapsed + 86400.0 : elapsed;
}

} // namespace lumivia
