#include "link/ProcessLink.h"

#include "link/PollCycle.h"
#include "link/UdpEndpoint.h"
#include "platform/net/UdpEndpoint.h"
#include "settings/SettingsVariables.h"

namespace {
// Defined in this order, so the records below refer to a constructed link.
UdpEndpoint endpoint(RECEIVE_BUFFER_SIZE);
BoardLink link(endpoint);
} // namespace

CommandDatagram& liveCommand = link.State().command;
StatusDatagram& lastStatus = link.State().lastStatus;
bool& pendingClear = link.State().pendingClear;
int& connected = link.State().connected;
int32_t& ticksSinceValid = link.State().ticksSinceValid;
float& currentFirmwareVersion = link.State().currentFirmwareVersion;
int& lastShownState = link.State().lastShownState;

BoardLink& ProcessLink() {
    return link;
}

UdpEndpoint& ProcessEndpoint() {
    return endpoint;
}

Answer RunPollTick(PollDisplay& display) {
    link.SetBoardId(altBoardId);
    return link.Tick(display, LinkClock::now());
}

void ResetPollState() {
    link.RestartMonitor();
}
