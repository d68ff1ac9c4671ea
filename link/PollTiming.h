#pragma once
// How often a link polls its board, and how long a silent board still counts
// as connected: every client of a link ticks by these.

#include <chrono>

// One poll every 30 ms.
constexpr int POLL_PERIOD_MS = 30;
constexpr std::chrono::milliseconds POLL_PERIOD{POLL_PERIOD_MS};

// A board that has not answered for more ticks than this counts as lost.
constexpr int LINK_TIMEOUT_TICKS = 10;
