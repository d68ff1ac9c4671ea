#include "tools/vexo-quad/serve/RateGate.h"

RateGate::RateGate(double perSecond)
    : m_interval(std::chrono::duration_cast<LinkClock::duration>(
          std::chrono::duration<double>(1.0 / perSecond))) {}

bool RateGate::Due(LinkTime now) {
    if (m_next && now < *m_next)
        return false;
    // On the schedule from the first tick, so that ticks that come a little
    // late do not slow the rate; a gap longer than the interval restarts it.
    m_next = m_next && now - *m_next < m_interval ? *m_next + m_interval : now + m_interval;
    return true;
}
