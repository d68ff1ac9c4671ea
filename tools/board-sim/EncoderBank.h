#pragma once
// The board's eight counters. Each moves at its own rate in counts per
// second and is kept within its limits as the latest command sets them.

#include "tools/board-sim/SimTime.h"
#include "wire/Datagrams.h"

#include <array>
#include <cstdint>

// Where a count goes under one encoder's limits. Limits are configured when
// min <= max and not both 0; otherwise the count is free and wraps as a
// 32-bit counter. HARD STOP (any non-zero type) clamps to [min, max];
// ROLL OVER maps the count into [min, max] modulo (max - min + 1), so one
// past max is min and one below min is max.
int32_t LimitCount(int64_t count, uint8_t type, int32_t min, int32_t max);

class EncoderBank {
public:
    explicit EncoderBank(SimTime start) : m_lastMove(start) {}

    void SetRate(int encoder, double countsPerSecond) { m_rate[encoder] = countsPerSecond; }
    double Rate(int encoder) const { return m_rate[encoder]; }

    // Moves every count from the last call up to now, within the limits.
    void AdvanceTo(SimTime now);
    // Takes the types and limits of a command, then its resets; counts move
    // up to now under the old limits first.
    void ApplyCommand(const CommandDatagram& command, SimTime now);

    int32_t Count(int encoder) const { return m_count[encoder]; }

private:
    void Limit(int encoder);

    SimTime m_lastMove;
    std::array<double, ENCODER_COUNT> m_rate{};
    // Movement not yet a whole count, so slow rates still move.
    std::array<double, ENCODER_COUNT> m_carry{};
    std::array<int32_t, ENCODER_COUNT> m_count{};
    std::array<uint8_t, ENCODER_COUNT> m_type{};
    std::array<int32_t, ENCODER_COUNT> m_min{};
    std::array<int32_t, ENCODER_COUNT> m_max{};
};
