#include "link/UdpEndpoint.h"

#include "platform/net/SocketLibrary.h"
#include "platform/net/UdpSocket.h"
#include "settings/SettingsVariables.h"

#include <algorithm>
#include <cstring>

namespace {

bool linkOpen = false;
SocketHandle endpointSocket = NO_SOCKET;
Ipv4Endpoint destination{};
uint8_t workBuffer[RECEIVE_BUFFER_SIZE];

void GiveUp() {
    CloseSocket(endpointSocket);
    endpointSocket = NO_SOCKET;
    SocketLibraryCleanup();
}

// Only the board answers: a datagram from any other sender is not taken in.
// Towards the limited broadcast address the board's own address is unknown.
bool FromTheBoard(const Ipv4Endpoint& sender) {
    return destination.address == LIMITED_BROADCAST || sender.address == destination.address;
}

} // namespace

bool UdpOpen(uint16_t firstPort, uint16_t lastPort) {
    linkOpen = false;
    if (!SocketLibraryStartup())
        return false;
    endpointSocket = OpenUdpSocket();
    if (endpointSocket == NO_SOCKET) {
        SocketLibraryCleanup();
        return false;
    }
    if (!AllowBroadcast(endpointSocket)) {
        GiveUp();
        return false;
    }
    for (uint32_t port = firstPort;; ++port) {
        destination = {ParseIpv4(altIpAddress), static_cast<uint16_t>(port)};
        if (BindToAnyInterface(endpointSocket, static_cast<uint16_t>(port)))
            break;
        if (port >= lastPort) {
            GiveUp();
            return false;
        }
    }
    SetNonBlocking(endpointSocket);
    linkOpen = true;
    return true;
}

void UdpSend(const uint8_t* bytes, int length) {
    if (linkOpen)
        SendDatagram(endpointSocket, bytes, length, destination);
}

int UdpReceive(uint8_t* buffer) {
    if (!linkOpen)
        return 0;
    int waiting = 0;
    if (!QueryBytesWaiting(endpointSocket, waiting)) {
        GiveUp();
        linkOpen = false;
        return 0;
    }
    // A datagram of 0 bytes also reports 0 waiting; it is taken and dropped,
    // or it would stand in front of every later one.
    const int asked = std::clamp(waiting, 0, RECEIVE_BUFFER_SIZE);
    const ReceivedDatagram received = ReceiveDatagram(endpointSocket, workBuffer, asked);
    if (waiting == 0 || received.length <= 0 || received.truncated || !FromTheBoard(received.from))
        return 0;
    std::memcpy(buffer, workBuffer, std::min(received.length, STATUS_BUFFER_SIZE));
    return received.length;
}

void UdpClose() {
    if (linkOpen)
        GiveUp();
    linkOpen = false;
}

bool UdpIsOpen() {
    return linkOpen;
}

Ipv4Endpoint UdpDestination() {
    return destination;
}

uint16_t UdpBoundPort() {
    return linkOpen ? BoundPort(endpointSocket) : 0;
}
