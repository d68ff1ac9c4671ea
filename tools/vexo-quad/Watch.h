#pragma once
// watch's loop: every board ticked at each deadline, a CSV line per board
// and tick, the table redrawn, until the count, the duration or a stop.

#include "link/BoardLink.h"
#include "tools/vexo-quad/BoardTargets.h"
#include "tools/vexo-quad/CsvLog.h"
#include "tools/vexo-quad/Ticker.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

struct WatchedBoard {
    BoardTarget target;
    BoardLink* link = nullptr;
    bool everAnswered = false;
    std::optional<LinkTime> previousTick;
};

// Whether the board answered since the previous tick: a valid answer taken
// in by either tick counts, as the answer to a poll may arrive just before
// the intake of its own tick or just after it.
bool AnsweredSince(const LinkStatistics& statistics, std::optional<LinkTime> previousTick,
                   Answer answer, LinkTime now);

struct WatchLimits {
    std::optional<LinkClock::duration> duration;
    std::optional<uint64_t> count;
};

struct WatchEnd {
    uint64_t ticks = 0;
    std::string error; // a log that could not be written
};

// `show` is called after every tick with the time since the first, and
// `last` true after the final one.
WatchEnd WatchBoards(std::vector<WatchedBoard>& boards, Ticker& ticker, const WatchLimits& limits,
                     CsvLog* csv,
                     const std::function<void(LinkClock::duration elapsed, bool last)>& show);
