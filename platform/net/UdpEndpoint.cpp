#include "platform/net/UdpEndpoint.h"

#include <algorithm>
#include <cstring>

bool IsBroadcastPeer(uint32_t peer, const std::vector<uint32_t>& subnetBroadcasts) {
    return peer == LIMITED_BROADCAST || std::find(subnetBroadcasts.begin(), subnetBroadcasts.end(),
                                                  peer) != subnetBroadcasts.end();
}

UdpEndpoint::UdpEndpoint(int largestDatagram) : m_work(static_cast<std::size_t>(largestDatagram)) {}

UdpEndpoint::~UdpEndpoint() = default;

bool UdpEndpoint::FailToOpen() {
    m_openError = m_socket.Error();
    return false;
}

bool UdpEndpoint::BecomeOpen() {
    m_openError.clear();
    m_peerIsBroadcast = IsBroadcastPeer(m_peer.address, InterfaceBroadcastAddresses());
    return true;
}

// Each port of the range on a socket of its own: a bind that failed leaves
// nothing behind.
bool UdpEndpoint::Open(uint32_t peerAddress, uint16_t firstPort, uint16_t lastPort) {
    for (uint32_t port = firstPort;; ++port) {
        m_peer = {peerAddress, static_cast<uint16_t>(port)};
        if (m_socket.Open({ANY_ADDRESS, static_cast<uint16_t>(port)}, {}))
            return BecomeOpen();
        if (m_socket.FailedStep() != UdpSocketOwner::Step::Bind || port >= lastPort)
            return FailToOpen();
    }
}

bool UdpEndpoint::OpenTo(Ipv4Endpoint peer, uint16_t localPort) {
    m_peer = peer;
    return m_socket.Open({ANY_ADDRESS, localPort}, {}) ? BecomeOpen() : FailToOpen();
}

void UdpEndpoint::Close() {
    m_socket.Close();
}

bool UdpEndpoint::IsFromPeer(uint32_t sender) const {
    return m_peerIsBroadcast || sender == m_peer.address;
}

bool UdpEndpoint::Send(const uint8_t* bytes, int length) {
    if (!IsOpen())
        return false;
    SendDatagram(m_socket.Handle(), bytes, length, m_peer);
    return true;
}

Intake UdpEndpoint::Receive(uint8_t* buffer, int capacity) {
    if (!IsOpen())
        return {};
    int waiting = 0;
    if (!QueryBytesWaiting(m_socket.Handle(), waiting)) {
        m_socket.Close();
        return {};
    }
    // Only a failure of the query matters. Its count decides nothing: a
    // datagram of 0 bytes reports 0 like an empty queue and would otherwise
    // stand in front of every later one. The read asks for the whole work
    // buffer, so a datagram that arrived since the query is taken whole
    // rather than cut to nothing.
    const ReceivedDatagram received =
        ReceiveDatagram(m_socket.Handle(), m_work.data(), static_cast<int>(m_work.size()));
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
