#pragma once
// A non-blocking, broadcast-capable IPv4 UDP socket with one peer. It binds
// on every interface and takes in only what the peer can have sent: the
// peer's own address, or anyone when the peer is a broadcast address (the
// limited one, or a subnet's of this machine's interfaces as they were when
// the endpoint opened).

#include "platform/net/DatagramTransport.h"
#include "platform/net/UdpSocketOwner.h"

#include <string>
#include <vector>

class UdpEndpoint final : public DatagramTransport {
public:
    // A datagram longer than `largestDatagram` counts as oversized.
    explicit UdpEndpoint(int largestDatagram);
    ~UdpEndpoint() override;
    UdpEndpoint(const UdpEndpoint&) = delete;
    UdpEndpoint& operator=(const UdpEndpoint&) = delete;

    // Binds the first free port of the range and sends to the same port at
    // `peerAddress`. Opening again gives the first socket back.
    bool Open(uint32_t peerAddress, uint16_t firstPort, uint16_t lastPort);
    // Binds `localPort` (0: any free one) and sends to `peer`.
    bool OpenTo(Ipv4Endpoint peer, uint16_t localPort);
    void Close();

    bool IsOpen() const { return m_socket.IsOpen(); }
    // Where datagrams go, as the last opening computed it, also when it failed.
    Ipv4Endpoint Peer() const { return m_peer; }
    // Why the last opening failed, in the system's words; empty once open.
    const std::string& OpenError() const { return m_openError; }
    uint16_t LocalPort() const { return m_socket.LocalPort(); }

    bool Send(const uint8_t* bytes, int length) override;
    // A failed query of the waiting bytes closes the endpoint for good.
    Intake Receive(uint8_t* buffer, int capacity) override;

private:
    bool BecomeOpen();
    // Keeps the reason the opening failed.
    bool FailToOpen();
    bool IsFromPeer(uint32_t sender) const;

    std::vector<uint8_t> m_work;
    UdpSocketOwner m_socket;
    Ipv4Endpoint m_peer{};
    bool m_peerIsBroadcast = false;
    std::string m_openError;
};

// Whether `peer` is a broadcast address, given this machine's subnet ones:
// then any sender may answer, since the answering address is unknown.
bool IsBroadcastPeer(uint32_t peer, const std::vector<uint32_t>& subnetBroadcasts);
