#pragma once
// Several links over one UDP port. Each peer gets a channel: a transport of
// its own that sends to that peer and takes in only what that peer sent.
// Boards answer to the port they were polled from, so the links to several
// boards at one port number share the one socket that can bind it.

#include "platform/net/DatagramTransport.h"
#include "platform/net/UdpPort.h"

#include <cstdint>
#include <deque>
#include <memory>
#include <vector>

class PeerRouter {
public:
    // A datagram longer than `largestDatagram` counts as oversized.
    PeerRouter(UdpPort& port, int largestDatagram);
    ~PeerRouter();
    PeerRouter(const PeerRouter&) = delete;
    PeerRouter& operator=(const PeerRouter&) = delete;

    // The channel to `peer`, living as long as the router. A datagram goes to
    // the channel whose peer sent it from that very port, else to the first
    // whose peer has the sender's address.
    DatagramTransport& ChannelTo(Ipv4Endpoint peer);

    // Datagrams from an address that no channel's peer has, dropped.
    uint64_t Unclaimed() const { return m_unclaimed; }
    // Datagrams dropped because their channel already held its most.
    uint64_t Overflowed() const { return m_overflowed; }

    // What one channel holds at most; the oldest goes first.
    static constexpr std::size_t CHANNEL_QUEUE_LIMIT = 32;

private:
    class Channel;
    // Takes in what waits at the port, within a bound, and queues it by sender.
    void TakeInWaiting();
    Channel* ChannelOf(Ipv4Endpoint sender) const;

    UdpPort& m_port;
    std::vector<uint8_t> m_work;
    std::vector<std::unique_ptr<Channel>> m_channels;
    uint64_t m_unclaimed = 0;
    uint64_t m_overflowed = 0;
};
