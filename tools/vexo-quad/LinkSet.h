#pragma once
// The links of one command to its boards, over as few sockets as the local
// ports allow: boards polled from the same local port share one socket, and
// each link takes in only its own board's answers.

#include "link/BoardLink.h"
#include "platform/net/PeerRouter.h"
#include "platform/net/UdpPort.h"
#include "tools/vexo-quad/BoardTargets.h"

#include <memory>
#include <vector>

class LinkSet {
public:
    // Binds every local port the boards need; each link starts from `command`.
    Outcome Open(const std::vector<BoardTarget>& boards, const CommandDatagram& command);

    std::size_t Size() const { return m_links.size(); }
    BoardLink& Link(std::size_t index) { return *m_links[index]; }
    // The link's transport, which tells why a send was refused.
    const DatagramTransport& Channel(std::size_t index) const { return *m_channels[index]; }
    const BoardTarget& Target(std::size_t index) const { return m_targets[index]; }

private:
    struct SharedPort {
        explicit SharedPort(uint16_t port);
        uint16_t localPort;
        UdpPort socket;
        PeerRouter router;
    };
    SharedPort* PortFor(uint16_t localPort);

    std::vector<std::unique_ptr<SharedPort>> m_ports;
    std::vector<DatagramTransport*> m_channels;
    std::vector<std::unique_ptr<BoardLink>> m_links;
    std::vector<BoardTarget> m_targets;
};
