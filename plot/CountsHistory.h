#pragma once
// The ticks of the last ten minutes, for the plot: one bounded ring of every
// tick, times in milliseconds since the plot opened. A tick holds the counts
// of a valid answer, or none: unanswered while the link holds (a line runs
// on through it), or lost (a line breaks there).

#include "plot/PlotScene.h"

#include "wire/Datagrams.h"

#include <array>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

enum class TickKind : uint8_t { Valid, Unanswered, Lost };

struct TickRecord {
    double ms;
    std::array<int32_t, ENCODER_COUNT> counts; // of a valid answer; 0 otherwise
    TickKind kind;
};

class TickRing {
public:
    explicit TickRing(std::size_t capacity) : m_capacity(capacity) { m_ticks.reserve(capacity); }

    void Push(const TickRecord& tick);
    std::size_t Size() const { return m_ticks.size(); }
    // Oldest first.
    const TickRecord& At(std::size_t index) const {
        return m_ticks[(m_first + index) % m_ticks.size()];
    }
    // The first index whose time is at or after `ms`.
    std::size_t FirstAtOrAfter(double ms) const;

private:
    std::size_t m_capacity;
    std::vector<TickRecord> m_ticks; // reserved whole, filled as ticks come
    std::size_t m_first = 0;
};

// What the saved files say of where the ticks came from.
struct TickSource {
    uint32_t boardId = 0;
    std::string address;                            // "10.201.0.2:6100"
    std::chrono::system_clock::time_point openedAt; // the wall clock at ms 0
};

class CountsHistory {
public:
    // Ten minutes of ticks at 30 ms, with room for a faster timer.
    static constexpr std::size_t CAPACITY = 21000;

    CountsHistory();

    void AddCounts(double ms, const int32_t (&counts)[ENCODER_COUNT]);
    // A tick without a valid answer; `lost` when the link counts as lost.
    void AddSilence(double ms, bool lost);
    const TickRing& Ticks() const { return m_ticks; }
    // Where what the next tick adds to the plot begins: the newest tick's
    // time, or the newest answer's while only unanswered ticks followed it
    // (a line runs on from there to the next answer); 0 when empty.
    double OpenFromMs() const;

    // A header and one line per tick from `fromMs` to `toMs`, as the
    // companion's watch log writes them: UTC time, ms since the plot opened,
    // board, address, valid, and the eight counts of a valid tick.
    void WriteCsv(std::ostream& out, const TickSource& source, double fromMs, double toMs) const;

private:
    TickRing m_ticks;
};

// The CSV's header: the companion's columns, each count named by its port too.
std::string CountsCsvHeader();

// One encoder's counts between two times, as runs unbroken by a lost link,
// thinned to the first, lowest, highest and last point of each of `columns`
// time columns where there are more points than the columns can show apart.
std::vector<CountRun> PlotRuns(const TickRing& ticks, int encoder, double fromMs, double toMs,
                               int columns);

// Where the link was lost between two times: from its first lost tick to the
// tick after its last, or to the last tick while it is still lost.
std::vector<LostSpan> LostSpans(const TickRing& ticks, double fromMs, double toMs);
