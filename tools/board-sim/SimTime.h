#pragma once
// The simulator's clock: time since an arbitrary start. The logic takes the
// time as an argument, so tests drive it by hand.

#include <chrono>

using SimTime = std::chrono::nanoseconds;

inline double SecondsBetween(SimTime from, SimTime to) {
    return std::chrono::duration<double>(to - from).count();
}
