#pragma once
// The counts of the last ten minutes, for the plot: one bounded ring of
// points per encoder, times in milliseconds since the plot opened. A lost
// link is a gap, kept as a point without a value, so that lines break there.

#include "link/Datagrams.h"

#include <array>
#include <cmath>
#include <cstddef>
#include <ostream>
#include <vector>

struct PlotPoint {
    double ms;
    double count; // NaN for a gap
    bool IsGap() const { return std::isnan(count); }
};

class PointRing {
public:
    explicit PointRing(std::size_t capacity) : m_points(capacity) {}

    void Push(PlotPoint point);
    std::size_t Size() const { return m_size; }
    // Oldest first.
    const PlotPoint& At(std::size_t index) const {
        return m_points[(m_first + index) % m_points.size()];
    }
    // The first index whose time is at or after `ms`.
    std::size_t FirstAtOrAfter(double ms) const;

private:
    std::vector<PlotPoint> m_points;
    std::size_t m_first = 0;
    std::size_t m_size = 0;
};

class CountsHistory {
public:
    // Ten minutes of ticks at 30 ms, with room for a faster timer.
    static constexpr std::size_t CAPACITY = 20000;

    CountsHistory();

    void AddCounts(double ms, const int32_t (&counts)[ENCODER_COUNT]);
    // The link was lost at `ms`; one gap however long the loss.
    void AddGap(double ms);
    const PointRing& Encoder(int n) const { return m_encoders[static_cast<std::size_t>(n)]; }
    // Time of the newest point, 0 when empty.
    double LatestMs() const;

    // A header and one line per tick from `fromMs` to `toMs`: time in ms,
    // then the eight counts. Gaps write no line.
    void WriteCsv(std::ostream& out, double fromMs, double toMs) const;

private:
    std::vector<PointRing> m_encoders;
    bool m_inGap = false;
};

// The points of one encoder between two times, as runs unbroken by gaps,
// thinned to the first, lowest, highest and last point of each of `columns`
// time columns where there are more points than the columns can show apart.
std::vector<std::vector<PlotPoint>> PlotRuns(const PointRing& ring, double fromMs, double toMs,
                                             int columns);
