#include "platform/net/PeerRouter.h"

#include <algorithm>

namespace {

// Enough for every board's answer of a few ticks, yet a flood cannot hold a
// tick for long.
constexpr int MAX_READS_PER_INTAKE = 256;

struct Queued {
    Intake intake;
    std::vector<uint8_t> bytes;
};

} // namespace

class PeerRouter::Channel final : public DatagramTransport {
public:
    Channel(PeerRouter& router, Ipv4Endpoint peer) : m_router(router), m_peer(peer) {}

    bool Send(const uint8_t* bytes, int length) override {
        m_sendFailure.clear();
        return m_router.m_port.SendTo(m_peer, bytes, length, m_sendFailure);
    }

    std::string SendFailure() const override { return m_sendFailure; }

    Intake Receive(uint8_t* buffer, int capacity) override {
        if (m_queue.empty())
            m_router.TakeInWaiting();
        if (m_queue.empty())
            return {};
        const Queued next = std::move(m_queue.front());
        m_queue.pop_front();
        // copy_n, not memcpy: an empty datagram's bytes have no address.
        std::copy_n(next.bytes.begin(),
                    std::min(next.bytes.size(), static_cast<std::size_t>(capacity)), buffer);
        return next.intake;
    }

    Ipv4Endpoint Peer() const { return m_peer; }

    // False when the queue was full and its oldest made room.
    bool Queue(Queued datagram) {
        const bool room = m_queue.size() < CHANNEL_QUEUE_LIMIT;
        if (!room)
            m_queue.pop_front();
        m_queue.push_back(std::move(datagram));
        return room;
    }

private:
    PeerRouter& m_router;
    Ipv4Endpoint m_peer;
    std::deque<Queued> m_queue;
    std::string m_sendFailure;
};

PeerRouter::PeerRouter(UdpPort& port, int largestDatagram)
    : m_port(port), m_work(static_cast<std::size_t>(largestDatagram)) {}

PeerRouter::~PeerRouter() = default;

DatagramTransport& PeerRouter::ChannelTo(Ipv4Endpoint peer) {
    m_channels.push_back(std::make_unique<Channel>(*this, peer));
    return *m_channels.back();
}

PeerRouter::Channel* PeerRouter::ChannelOf(Ipv4Endpoint sender) const {
    Channel* sameAddress = nullptr;
    for (const auto& channel : m_channels) {
        const Ipv4Endpoint peer = channel->Peer();
        if (peer.address != sender.address)
            continue;
        if (peer.port == sender.port)
            return channel.get();
        if (!sameAddress)
            sameAddress = channel.get();
    }
    return sameAddress;
}

void PeerRouter::TakeInWaiting() {
    for (int read = 0; read < MAX_READS_PER_INTAKE; ++read) {
        const ReceivedDatagram received =
            m_port.Receive(m_work.data(), static_cast<int>(m_work.size()));
        if (received.length < 0)
            return;
        Channel* channel = ChannelOf(received.from);
        if (!channel) {
            ++m_unclaimed;
            continue;
        }
        Queued datagram{{IntakeKind::Datagram, received.length, received.arrival}, {}};
        if (received.length == 0)
            datagram.intake.kind = IntakeKind::Empty;
        else if (received.truncated)
            datagram.intake.kind = IntakeKind::Oversized;
        else
            datagram.bytes.assign(m_work.begin(), m_work.begin() + received.length);
        if (!channel->Queue(std::move(datagram)))
            ++m_overflowed;
    }
}
