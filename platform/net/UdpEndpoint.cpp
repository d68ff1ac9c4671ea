#include "platform/net/UdpEndpoint.h"

#include "platform/net/SocketLibrary.h"

#include <algorithm>
#include <cstring>

bool IsBroadcastPeer(uint32_t peer, const std::vector<uint32_t>& subnetBroadcasts) {
    return peer == LIMITED_BROADCAST || std::find(subnetBroadcasts.begin(), subnetBroadcasts.end(),
                                                  peer) != subnetBroadcasts.end();
}

UdpEndpoint::UdpEndpoint(int largestDatagram) : m_work(static_cast<std::size_t>(largestDatagram)) {}

UdpEndpoint::~UdpEndpoint() {
    Close();
}

bool UdpEndpoint::StartSocket() {
    Close();
    m_openError.clear();
    if (!SocketLibraryStartup()) {
        m_openError = LastSocketErrorText();
        return false;
    }
    m_socket = OpenUdpSocket();
    if (m_socket == NO_SOCKET) {
        m_openError = LastSocketErrorText();
        SocketLibraryCleanup();
        return false;
    }
    return AllowBroadcast(m_socket) || FailToOpen();
}

bool UdpEndpoint::FailToOpen() {
    m_openError = LastSocketErrorText();
    GiveUp();
    return false;
}

bool UdpEndpoint::BecomeOpen() {
    SetNonBlocking(m_socket);
    StampArrivals(m_socket);
    m_peerIsBroadcast = IsBroadcastPeer(m_peer.address, InterfaceBroadcastAddresses());
    m_open = true;
    return true;
}

bool UdpEndpoint::Open(uint32_t peerAddress, uint16_t firstPort, uint16_t lastPort) {
    m_peer = {peerAddress, firstPort};
    if (!StartSocket())
        return false;
    for (uint32_t port = firstPort;; ++port) {
        m_peer = {peerAddress, static_cast<uint16_t>(port)};
        if (BindToAnyInterface(m_socket, static_cast<uint16_t>(port)))
            break;
        if (port >= lastPort)
            return FailToOpen();
    }
    return BecomeOpen();
}

bool UdpEndpoint::OpenTo(Ipv4Endpoint peer, uint16_t localPort) {
    m_peer = peer;
    if (!StartSocket())
        return false;
    if (!BindToAnyInterface(m_socket, localPort))
        return FailToOpen();
    return BecomeOpen();
}

void UdpEndpoint::Close() {
    if (m_open)
        GiveUp();
}

void UdpEndpoint::GiveUp() {
    CloseSocket(m_socket);
    m_socket = NO_SOCKET;
    m_open = false;
    SocketLibraryCleanup();
}

bool UdpEndpoint::IsFromPeer(uint32_t sender) const {
    return m_peerIsBroadcast || sender == m_peer.address;
}

uint16_t UdpEndpoint::LocalPort() const {
    return m_open ? BoundPort(m_socket) : 0;
}

bool UdpEndpoint::Send(const uint8_t* bytes, int length) {
    if (!m_open)
        return false;
    SendDatagram(m_socket, bytes, length, m_peer);
    return true;
}

Intake UdpEndpoint::Receive(uint8_t* buffer, int capacity) {
    if (!m_open)
        return {};
    int waiting = 0;
    if (!QueryBytesWaiting(m_socket, waiting)) {
        GiveUp();
        return {};
    }
    // Only a failure of the query matters. Its count decides nothing: a
    // datagram of 0 bytes reports 0 like an empty queue and would otherwise
    // stand in front of every later one. The read asks for the whole work
    // buffer, so a datagram that arrived since the query is taken whole
    // rather than cut to nothing.
    const ReceivedDatagram received =
        ReceiveDatagram(m_socket, m_work.data(), static_cast<int>(m_work.size()));
    if (received.length < 0)
        return {};
    Intake intake{IntakeKind::Datagram, received.length, received.arrival};
    if (!IsFromPeer(received.from.address))
        intake.kind = IntakeKind::ForeignSender;
    else if (received.length == 0)
        intake.kind = IntakeKind::Empty;
    else if (received.truncated)
        intake.kind = IntakeKind::Oversized;
    else
        std::memcpy(buffer, m_work.data(),
                    static_cast<std::size_t>(std::min(received.length, capacity)));
    return intake;
}
