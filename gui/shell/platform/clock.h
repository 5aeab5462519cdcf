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

} // namespace lumivia
