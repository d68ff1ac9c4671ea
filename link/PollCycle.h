#pragma once
// The 30 ms heartbeat: send liveCommand, consume the one-shot orders, take
// in at most one answer, track the connection, and show it.

#include <cstdint>

constexpr int POLL_TIMER_ID = 100;
constexpr int POLL_PERIOD_MS = 30;
constexpr int LINK_TIMEOUT_TICKS = 10;

constexpr uint32_t STATUS_COLOUR_CONNECTED = 0x0000FF00;     // RGB(0, 255, 0)
constexpr uint32_t STATUS_COLOUR_NOT_CONNECTED = 0x000000FF; // RGB(255, 0, 0)

// What a tick shows; the main window implements it.
class PollDisplay {
public:
    virtual void UpdateStatusIndicator(const char* text, uint32_t colour) = 0;
    virtual void RefreshCurrentValues() = 0;

protected:
    ~PollDisplay() = default;
};

extern int connected;
extern int32_t ticksSinceValid;
extern float currentFirmwareVersion;
extern int lastShownState;

void RunPollTick(PollDisplay& display);
// Back to the state at process start.
void ResetPollState();
