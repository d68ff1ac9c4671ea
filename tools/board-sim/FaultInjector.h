#pragma once
// Spoils a share of the answers, the ways a real link or a confused board
// would: each fault is drawn on its own for every answer, from a seeded
// generator, so a run can be repeated exactly.

#include "wire/Datagrams.h"

#include <cstdint>
#include <random>
#include <vector>

// Shares from 0 (never) to 1 (every answer).
struct FaultShares {
    double drop = 0;
    double delay = 0;
    double badMarkers = 0;
    double wrongBoard = 0;
    double cutShort = 0;
};

enum class BrokenMarker { None, Start, End };

// What happens to one answer.
struct AnswerPlan {
    bool drop = false;
    bool delay = false;
    BrokenMarker brokenMarker = BrokenMarker::None;
    bool wrongBoard = false;
    int cutToLength = 0; // 1..87 bytes when cut short, else 0
};

class FaultInjector {
public:
    FaultInjector(const FaultShares& shares, uint64_t seed) : m_shares(shares), m_random(seed) {}

    AnswerPlan Plan();

private:
    bool Draw(double share);

    FaultShares m_shares;
    std::mt19937_64 m_random;
};

// The answer's bytes as the plan spoils them: a broken marker has its bits
// inverted, a wrong board is the next board number.
std::vector<uint8_t> ShapeAnswer(StatusDatagram status, const AnswerPlan& plan);
