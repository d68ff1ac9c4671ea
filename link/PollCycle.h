#pragma once
// The window's 30 ms heartbeat over the process link: send liveCommand,
// consume the one-shot orders, take in at most one answer, track the
// connection, and show it.

#include "link/BoardLink.h"

#include <cstdint>

constexpr int POLL_TIMER_ID = 100;
constexpr int POLL_PERIOD_MS = 30;

// The process link's connection monitor.
extern int& connected;
extern int32_t& ticksSinceValid;
extern float& currentFirmwareVersion;
extern int& lastShownState;

// One tick of the process link, for the board altBoardId names; what it took in.
Answer RunPollTick(PollDisplay& display);
// The connection monitor and the statistics back to the state at process start.
void ResetPollState();
