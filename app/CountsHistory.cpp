#include "app/CountsHistory.h"

#include <algorithm>
#include <cstdio>
#include <limits>

void PointRing::Push(PlotPoint point) {
    if (m_size < m_points.size()) {
        m_points[(m_first + m_size++) % m_points.size()] = point;
        return;
    }
    m_points[m_first] = point;
    m_first = (m_first + 1) % m_points.size();
}

std::size_t PointRing::FirstAtOrAfter(double ms) const {
    std::size_t low = 0, high = m_size;
    while (low < high) {
        const std::size_t middle = (low + high) / 2;
        if (At(middle).ms < ms)
            low = middle + 1;
        else
            high = middle;
    }
    return low;
}

CountsHistory::CountsHistory() : m_encoders(ENCODER_COUNT, PointRing(CAPACITY)) {}

void CountsHistory::AddCounts(double ms, const int32_t (&counts)[ENCODER_COUNT]) {
    for (int n = 0; n < ENCODER_COUNT; ++n)
        m_encoders[static_cast<std::size_t>(n)].Push({ms, static_cast<double>(counts[n])});
    m_inGap = false;
}

void CountsHistory::AddGap(double ms) {
    if (m_inGap)
        return;
    for (PointRing& ring : m_encoders)
        ring.Push({ms, std::numeric_limits<double>::quiet_NaN()});
    m_inGap = true;
}

double CountsHistory::LatestMs() const {
    const PointRing& ring = m_encoders.front();
    return ring.Size() ? ring.At(ring.Size() - 1).ms : 0.0;
}

void CountsHistory::WriteCsv(std::ostream& out, double fromMs, double toMs) const {
    out << "ms";
    for (int n = 0; n < ENCODER_COUNT; ++n)
        out << ",Port " << static_cast<char>('A' + n);
    out << '\n';
    const PointRing& first = m_encoders.front();
    for (std::size_t i = first.FirstAtOrAfter(fromMs); i < first.Size(); ++i) {
        const PlotPoint& point = first.At(i);
        if (point.ms > toMs)
            break;
        if (point.IsGap())
            continue;
        char line[32];
        std::snprintf(line, sizeof line, "%.1f", point.ms);
        out << line;
        for (const PointRing& ring : m_encoders)
            out << ',' << static_cast<int32_t>(ring.At(i).count);
        out << '\n';
    }
}

std::vector<std::vector<PlotPoint>> PlotRuns(const PointRing& ring, double fromMs, double toMs,
                                             int columns) {
    // The point before the window too, so the line enters from the left edge.
    std::size_t begin = ring.FirstAtOrAfter(fromMs);
    begin -= begin > 0 ? 1 : 0;
    std::size_t end = begin;
    while (end < ring.Size() && ring.At(end).ms <= toMs)
        ++end;
    const bool thin = end - begin > 4 * static_cast<std::size_t>(std::max(columns, 1));
    const double columnMs = (toMs - fromMs) / std::max(columns, 1);

    std::vector<std::vector<PlotPoint>> runs(1);
    for (std::size_t i = begin; i < end;) {
        const PlotPoint& point = ring.At(i);
        if (point.IsGap()) {
            if (!runs.back().empty())
                runs.emplace_back();
            ++i;
            continue;
        }
        if (!thin) {
            runs.back().push_back(point);
            ++i;
            continue;
        }
        // One column: first, lowest, highest and last, in time order.
        const auto column = static_cast<long long>((point.ms - fromMs) / columnMs);
        std::size_t last = i, low = i, high = i;
        std::size_t j = i + 1;
        for (; j < end && !ring.At(j).IsGap() &&
               static_cast<long long>((ring.At(j).ms - fromMs) / columnMs) == column;
             ++j) {
            last = j;
            if (ring.At(j).count < ring.At(low).count)
                low = j;
            if (ring.At(j).count > ring.At(high).count)
                high = j;
        }
        std::size_t picks[] = {i, low, high, last};
        std::sort(std::begin(picks), std::end(picks));
        const std::size_t* unique = std::unique(std::begin(picks), std::end(picks));
        for (const std::size_t* p = picks; p != unique; ++p)
            runs.back().push_back(ring.At(*p));
        i = j;
    }
    if (runs.back().empty())
        runs.pop_back();
    return runs;
}
