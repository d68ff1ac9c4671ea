#include "link/LinkStatistics.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numeric>

const char* AnswerName(Answer answer) {
    static const char* const NAMES[ANSWER_KINDS] = {
        "valid",         "nothing",        "too short", "wrong marker",
        "another board", "foreign sender", "oversized", "empty",
    };
    return NAMES[static_cast<int>(answer)];
}

void RecentSamples::Add(Milliseconds sample) {
    m_samples[static_cast<std::size_t>(m_next)] = sample.count();
    m_next = (m_next + 1) % SIZE;
    m_count = std::min(m_count + 1, SIZE);
}

SampleFigures RecentSamples::Figures() const {
    SampleFigures figures;
    figures.count = m_count;
    if (m_count == 0)
        return figures;
    // Until the ring is full its samples are the first m_count ones.
    std::array<double, SIZE> sorted{};
    std::copy_n(m_samples.begin(), m_count, sorted.begin());
    figures.last = m_samples[static_cast<std::size_t>((m_next + SIZE - 1) % SIZE)];
    std::sort(sorted.begin(), sorted.begin() + m_count);
    figures.min = sorted[0];
    figures.max = sorted[static_cast<std::size_t>(m_count - 1)];
    figures.mean = std::accumulate(sorted.begin(), sorted.begin() + m_count, 0.0) / m_count;
    // Nearest rank: the smallest sample with at least that share of them at or below it.
    const auto percentile = [&](double share) {
        const int rank = static_cast<int>(std::ceil(share * m_count));
        return sorted[static_cast<std::size_t>(std::max(rank, 1) - 1)];
    };
    figures.median = percentile(0.5);
    figures.p95 = percentile(0.95);
    return figures;
}

void LinkStatistics::CountTick(LinkTime now) {
    ++m_ticks;
    if (m_lastTick)
        m_period.Add(now - *m_lastTick);
    m_lastTick = now;
}

void LinkStatistics::Clear() {
    m_sent = 0;
    m_ticks = 0;
    m_validTicks = 0;
    m_answers.fill(0);
    m_roundTrip.Clear();
    m_period.Clear();
}

uint64_t LinkStatistics::InvalidAnswers() const {
    return std::accumulate(m_answers.begin() + static_cast<int>(FIRST_INVALID_ANSWER),
                           m_answers.end(), uint64_t{0});
}

std::optional<double> LinkStatistics::ValidShare() const {
    if (m_ticks == 0)
        return std::nullopt;
    return static_cast<double>(m_validTicks) / static_cast<double>(m_ticks);
}

std::optional<Milliseconds> LinkStatistics::SinceLastValid(LinkTime now) const {
    if (!m_lastValid)
        return std::nullopt;
    return now - *m_lastValid;
}

namespace {

// One decimal, or a dash for a figure not yet measured.
std::string OneDecimal(std::optional<double> value) {
    if (!value)
        return "\u2013";
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", *value);
    return text;
}

std::optional<double> MeanOf(const SampleFigures& figures) {
    return figures.count > 0 ? std::optional(figures.mean) : std::nullopt;
}

} // namespace

std::string SummaryLine(const LinkStatistics& statistics) {
    const std::optional<double> share = statistics.ValidShare();
    const char* const SEPARATOR = " \u00b7 ";
    return "valid " + OneDecimal(share ? std::optional(*share * 100.0) : std::nullopt) + " %" +
           SEPARATOR + "RTT " + OneDecimal(MeanOf(statistics.RoundTrip())) + " ms" + SEPARATOR +
           "period " + OneDecimal(MeanOf(statistics.Period())) + " ms";
}
