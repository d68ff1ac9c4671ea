#pragma once
// A transport that a test scripts by hand: it keeps what the link sends and
// hands out the intakes queued for it, one per call, with no socket.

#include "platform/net/DatagramTransport.h"

#include <algorithm>
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

class FakeTransport final : public DatagramTransport {
public:
    using Bytes = std::vector<uint8_t>;
    using Time = std::chrono::steady_clock::time_point;

    bool Send(const uint8_t* bytes, int length) override {
        m_sendFailure = refusal;
        if (!open || !refusal.empty())
            return false;
        sent.emplace_back(bytes, bytes + length);
        return true;
    }

    std::string SendFailure() const override { return m_sendFailure; }

    Intake Receive(uint8_t* buffer, int capacity) override {
        if (!open || m_waiting.empty())
            return {};
        const Waiting next = m_waiting.front();
        m_waiting.pop_front();
        if (next.intake.kind == IntakeKind::Datagram)
            std::copy_n(next.bytes.begin(), std::min<std::size_t>(next.bytes.size(), capacity),
                        buffer);
        return next.intake;
    }

    // A datagram from the peer, arrived at `arrival`.
    void Deliver(const Bytes& bytes, Time arrival = {}) {
        m_waiting.push_back(
            {{IntakeKind::Datagram, static_cast<int>(bytes.size()), arrival}, bytes});
    }
    // Something the carrier refuses by itself: empty, oversized, foreign.
    void Deliver(IntakeKind kind) { m_waiting.push_back({{kind, 0, {}}, {}}); }
    // Nothing for the next call to take in.
    void DeliverNothing() { m_waiting.push_back({{}, {}}); }

    bool open = true;
    // While set, every datagram is refused with this reason, as by a system
    // without a route to the peer.
    std::string refusal;
    std::vector<Bytes> sent;

private:
    struct Waiting {
        Intake intake;
        Bytes bytes;
    };
    std::deque<Waiting> m_waiting;
    std::string m_sendFailure;
};
