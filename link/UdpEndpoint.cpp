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

} // namespace

bool IsBoardSender(uint32_t destinationAddress, uint32_t senderAddress) {
    return destinationAddress == LIMITED_BROADCAST || senderAddress == destinationAddress;
}

bool UdpOpen(uint16_t firstPort, uint16_t lastPort) {
    UdpClose(); // an endpoint opened twice gives its first socket back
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
    // Only a failure of the query matters. Its count decides nothing: a
    // datagram of 0 bytes reports 0 like an empty queue and would otherwise
    // stand in front of every later one. The read asks for the whole work
    // buffer, so a datagram that arrived since the query is taken whole
    // rather than cut to nothing.
    const ReceivedDatagram received =
        ReceiveDatagram(endpointSocket, workBuffer, RECEIVE_BUFFER_SIZE);
    if (received.length <= 0 || received.truncated ||
        !IsBoardSender(destination.address, received.from.address))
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
