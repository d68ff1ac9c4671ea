#pragma once
// The window's board link: the process's one BoardLink and its UDP endpoint,
// and the records the window's code reads and writes (liveCommand,
// lastStatus, connected, ...), which are that link's state.

#include "link/BoardLink.h"

#include <cstdint>

class UdpEndpoint;

BoardLink& WindowLink();
UdpEndpoint& WindowEndpoint();

// The command sent on every tick, the last valid status, the one-shot order.
extern CommandDatagram& liveCommand;
extern StatusDatagram& lastStatus;
extern bool& pendingClear;

// The connection monitor; connected reads as 0 or 1.
extern bool& connected;
extern int32_t& ticksSinceValid;
extern float& currentFirmwareVersion;
extern int& lastShownState;

// One tick of the window's link, for the board altBoardId names; what it took in.
Answer RunPollTick(PollDisplay& display);
// The connection monitor and the statistics back to the state at process start.
void ResetPollState();
