#include "link/UdpEndpoint.h"

#include "link/ProcessLink.h"
#include "platform/net/UdpEndpoint.h"
#include "settings/SettingsVariables.h"

bool UdpOpen(uint16_t firstPort, uint16_t lastPort) {
    return ProcessEndpoint().Open(ParseIpv4(altIpAddress), firstPort, lastPort);
}

void UdpSend(const uint8_t* bytes, int length) {
    ProcessEndpoint().Send(bytes, length);
}

int UdpReceive(uint8_t* buffer) {
    const Intake intake = ProcessEndpoint().Receive(buffer, STATUS_BUFFER_SIZE);
    return intake.kind == IntakeKind::Datagram ? intake.length : 0;
}

void UdpClose() {
    ProcessEndpoint().Close();
}

bool UdpIsOpen() {
    return ProcessEndpoint().IsOpen();
}

Ipv4Endpoint UdpDestination() {
    return ProcessEndpoint().Peer();
}

uint16_t UdpBoundPort() {
    return ProcessEndpoint().LocalPort();
}

std::string UdpOpenError() {
    return ProcessEndpoint().OpenError();
}

PolledBoard UdpPolledBoard() {
    return {altBoardId, UdpDestination(), UdpIsOpen(), UdpOpenError()};
}
