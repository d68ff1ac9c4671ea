#pragma once
// What a link has seen since it started or was last cleared: datagrams sent,
// what each tick took in, round-trip times and the tick period over the last
// hundred, and when the last valid answer came. Counting is a few stores, so
// that it costs a tick nothing that shows.

#include <array>
#include <chrono>
#include <cstdint>
#include <optional>
#include <string>

using LinkClock = std::chrono::steady_clock;
using LinkTime = LinkClock::time_point;
using Milliseconds = std::chrono::duration<double, std::milli>;

// What a tick took in: a valid answer, nothing, or an invalid one by reason.
enum class Answer : uint8_t {
    Valid,
    Nothing,
    TooShort,
    WrongMarker,
    OtherBoard,
    ForeignSender,
    Oversized,
    Empty,
};
constexpr int ANSWER_KINDS = 8;
constexpr Answer FIRST_INVALID_ANSWER = Answer::TooShort;

// "valid", "nothing", "too short", ...
const char* AnswerName(Answer answer);

struct SampleFigures {
    int count = 0; // the others mean something only when this is above 0
    double last = 0, min = 0, mean = 0, max = 0, median = 0, p95 = 0;
};

// The last hundred samples of a time, in milliseconds.
class RecentSamples {
public:
    static constexpr int SIZE = 100;
    void Add(Milliseconds sample);
    void Clear() { m_count = 0; }
    SampleFigures Figures() const;

private:
    std::array<double, SIZE> m_samples{};
    int m_next = 0;
    int m_count = 0;
};

class LinkStatistics {
public:
    void CountSent() { ++m_sent; }
    // Also measures the period from the previous tick.
    void CountTick(LinkTime now);
    // One a datagram taken in, or Nothing for a tick that took in none.
    void CountAnswer(Answer answer) { ++m_answers[static_cast<int>(answer)]; }
    void CountValidTick() { ++m_validTicks; }
    void CountRoundTrip(Milliseconds roundTrip) { m_roundTrip.Add(roundTrip); }
    void NoteValidAnswer(LinkTime arrival) { m_lastValid = arrival; }
    // Every count and sample back to 0; when the last valid answer came stays known.
    void Clear();

    uint64_t Sent() const { return m_sent; }
    uint64_t Ticks() const { return m_ticks; }
    uint64_t Answers(Answer answer) const { return m_answers[static_cast<int>(answer)]; }
    uint64_t InvalidAnswers() const;
    // The share of ticks that took in a valid answer, 0 to 1; empty before the first tick.
    std::optional<double> ValidShare() const;
    SampleFigures RoundTrip() const { return m_roundTrip.Figures(); }
    SampleFigures Period() const { return m_period.Figures(); }
    std::optional<Milliseconds> SinceLastValid(LinkTime now) const;

private:
    uint64_t m_sent = 0;
    uint64_t m_ticks = 0;
    uint64_t m_validTicks = 0;
    std::array<uint64_t, ANSWER_KINDS> m_answers{};
    RecentSamples m_roundTrip;
    RecentSamples m_period;
    std::optional<LinkTime> m_lastTick;
    std::optional<LinkTime> m_lastValid;
};

// One line for a tooltip or a log: "valid 98.7 % · RTT 0.4 ms · period 30.0 ms"
// (UTF-8), with "–" for a figure not yet measured.
std::string SummaryLine(const LinkStatistics& statistics);
