#include "link/PollCycle.h"

#include "link/Datagrams.h"
#include "link/Format200.h"
#include "link/UdpEndpoint.h"
#include "settings/SettingsVariables.h"

#include <cstring>
#include <limits>

int connected = 0;
int32_t ticksSinceValid = 0;
float currentFirmwareVersion = 0.0f;
int lastShownState = -1;

void RunPollTick(PollDisplay& display) {
    liveCommand.boardId = static_cast<int32_t>(altBoardId);
    liveCommand.startMarker = COMMAND_START_MARKER;
    liveCommand.endMarker = COMMAND_END_MARKER;
    const CommandBytes snapshot = EncodeCommand(liveCommand);
    UdpSend(snapshot.data(), static_cast<int>(snapshot.size()));

    liveCommand.commandCode = COMMAND_POLL;
    if (pendingClear) {
        std::memset(liveCommand.resetFlags, 0, sizeof liveCommand.resetFlags);
        std::memset(liveCommand.resetValues, 0, sizeof liveCommand.resetValues);
        pendingClear = false;
    }

    uint8_t buffer[STATUS_BUFFER_SIZE];
    const int length = UdpReceive(buffer);
    // A board silent for two years must not overflow the count.
    if (ticksSinceValid < std::numeric_limits<int32_t>::max())
        ++ticksSinceValid;
    int stateToShow;
    if (IsValidStatus(buffer, length, altBoardId)) {
        connected = 1;
        lastStatus = DecodeStatus(buffer);
        ticksSinceValid = 0;
        currentFirmwareVersion = FirmwareVersionOf(lastStatus);
        stateToShow = 1;
    } else {
        if (ticksSinceValid > LINK_TIMEOUT_TICKS)
            connected = 0;
        stateToShow = connected;
    }

    if (stateToShow != lastShownState) {
        lastShownState = stateToShow;
        if (stateToShow == 1) {
            char text[FORMAT200_SIZE];
            Format200(text, "Connected --> Firmware Version %0.3f",
                      static_cast<double>(currentFirmwareVersion));
            display.UpdateStatusIndicator(text, STATUS_COLOUR_CONNECTED);
        } else {
            display.UpdateStatusIndicator("Currently Not Connected", STATUS_COLOUR_NOT_CONNECTED);
        }
    }
    display.RefreshCurrentValues();
}

void ResetPollState() {
    connected = 0;
    ticksSinceValid = 0;
    currentFirmwareVersion = 0.0f;
    lastShownState = -1;
}
