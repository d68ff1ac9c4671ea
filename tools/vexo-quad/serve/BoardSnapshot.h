#pragma once
// What the gateway publishes of one link, copied on the tick thread: the
// link's statistics are not for other threads to read while it ticks.

#include "link/BoardLink.h"

#include <array>
#include <optional>

struct BoardSnapshot {
    bool up = false;
    // Firmware and counts mean something only after a valid answer.
    bool answered = false;
    uint32_t firmwareVersion = 0; // times 1000, as on the wire
    std::array<int32_t, ENCODER_COUNT> counts{};
    std::optional<double> secondsSinceValid;
    LinkStatistics statistics;
};

// Copies into `into`, which keeps its storage from one copy to the next.
void TakeSnapshot(const BoardLink& link, LinkTime now, BoardSnapshot& into);
