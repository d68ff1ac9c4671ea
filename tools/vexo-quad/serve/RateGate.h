#pragma once
// How often the live values go out: at most `rate` times a second, on the
// ticks. A due time that falls between ticks goes out with the next tick;
// those that passed while none came are not made up.

#include "link/LinkStatistics.h"

#include <optional>

class RateGate {
public:
    explicit RateGate(double perSecond);
    // Whether a message is due at this tick; the first tick's always is.
    bool Due(LinkTime now);

private:
    LinkClock::duration m_interval;
    std::optional<LinkTime> m_next;
};
