#pragma once
// Wall-clock times as the logs write them.

#include <chrono>
#include <string>

// "2025-03-14T09:26:53.589Z": ISO 8601, UTC, milliseconds.
std::string IsoUtcText(std::chrono::system_clock::time_point time);
