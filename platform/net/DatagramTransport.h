#pragma once
// What a link needs of its carrier: one datagram out, at most one in, and
// never a wait. The UDP endpoint is the real one; tests put a fake in its place.

#include <chrono>
#include <cstdint>
#include <string>

enum class IntakeKind {
    Nothing,       // no datagram was waiting, or the read failed
    Datagram,      // a datagram from the peer, copied into the buffer
    Empty,         // a datagram of 0 bytes
    Oversized,     // longer than the carrier takes in
    ForeignSender, // from an address that cannot be the peer
};

struct Intake {
    IntakeKind kind = IntakeKind::Nothing;
    int length = 0; // the datagram's full length
    std::chrono::steady_clock::time_point arrival{};
};

class DatagramTransport {
public:
    virtual ~DatagramTransport() = default;
    // True when the datagram was handed to the network.
    virtual bool Send(const uint8_t* bytes, int length) = 0;
    // Why the last Send was refused, in words ("Network is unreachable");
    // empty after one that went out, or where the carrier does not tell.
    virtual std::string SendFailure() const { return {}; }
    // The oldest waiting datagram; at most `capacity` of its bytes land in
    // `buffer`, and only for kind Datagram.
    virtual Intake Receive(uint8_t* buffer, int capacity) = 0;
};
