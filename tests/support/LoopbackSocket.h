#pragma once
// A plain UDP socket on a loopback address, standing in for the board or for
// another program on the host in the link tests.

#include "platform/net/UdpSocket.h"

#include <cstdint>
#include <optional>
#include <vector>

using Bytes = std::vector<uint8_t>;

// `size` bytes that differ from their neighbours, so a shifted or cut copy shows.
Bytes Pattern(std::size_t size);

class LoopbackSocket {
public:
    // Bound to address:port; port 0 takes any free one. IsBound() tells
    // whether the bind worked.
    explicit LoopbackSocket(const char* address, uint16_t port = 0);
    ~LoopbackSocket();
    LoopbackSocket(const LoopbackSocket&) = delete;
    LoopbackSocket& operator=(const LoopbackSocket&) = delete;

    bool IsBound() const { return m_bound; }
    uint16_t Port() const;
    // Sends to 127.0.0.1:port and returns once the datagram is queued there.
    void SendTo(uint16_t port, const Bytes& bytes);
    // Sends to 127.0.0.1:port without waiting for the delivery.
    void SendNow(uint16_t port, const Bytes& bytes);
    // The next datagram; nothing if none arrives within a second.
    std::optional<Bytes> Receive();
    // Where the last received datagram came from.
    uint16_t LastSenderPort() const { return m_lastSender.port; }
    uint32_t LastSenderAddress() const { return m_lastSender.address; }

private:
    bool m_libraryStarted;
    SocketHandle m_socket;
    bool m_bound;
    Ipv4Endpoint m_lastSender{};
};

// Whether a datagram from a socket bound to another loopback address than
// 127.0.0.1 comes from that address. Under Wine it comes from 127.0.0.1.
bool LoopbackSendersKeepTheirAddress();

// A port on which nothing is bound at the moment of the call.
uint16_t FreeUdpPort();

// Returns once every datagram this thread sent over loopback before the call
// has been queued at its receiver. Loopback delivery runs through one FIFO
// per processor and is normally done before sendto returns; this only waits
// out the rare deferred case.
void WaitForLoopbackDelivery();
