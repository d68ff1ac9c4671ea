#pragma once
// The simulated board without its socket: takes datagrams, moves the counts,
// answers valid commands through the fault injector, holds delayed answers
// until they are due, and keeps count of what it did. Time comes in as an
// argument.

#include "platform/net/UdpSocket.h"
#include "tools/board-sim/EncoderBank.h"
#include "tools/board-sim/FaultInjector.h"
#include "tools/board-sim/SimTime.h"
#include "wire/Datagrams.h"

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

struct BoardSettings {
    uint32_t boardNumber = 1;
    uint32_t firmwareVersion = 1000; // version times 1000
    std::array<double, ENCODER_COUNT> rates{};
    FaultShares faults;
    SimTime delay{};
    uint64_t seed = 0;
    // Silent from silentAfter for silentFor; no end when silentFor is absent.
    std::optional<SimTime> silentAfter;
    std::optional<SimTime> silentFor;
};

struct BoardCounters {
    long commands = 0; // valid commands taken in
    long invalid = 0;  // datagrams that were no valid command
    long unheard = 0;  // datagrams that arrived while silent
    long answered = 0; // answers sent, spoiled or not
    long dropped = 0;
    long delayed = 0;
    long badMarkers = 0;
    long wrongBoard = 0;
    long cutShort = 0;
};

struct OutgoingAnswer {
    std::vector<uint8_t> bytes;
    Ipv4Endpoint to;
};

class BoardSimulator {
public:
    BoardSimulator(const BoardSettings& settings, SimTime start);

    // One received datagram. Returns the lines it gives to the log: the
    // configuration of a "Send Config", the resets.
    std::vector<std::string> Receive(const uint8_t* bytes, std::size_t length, Ipv4Endpoint from,
                                     SimTime now);
    // The answers due by now, oldest first. While silent, due answers are lost.
    std::vector<OutgoingAnswer> TakeDue(SimTime now);
    // When the next held answer falls due.
    std::optional<SimTime> NextDue() const;

    // Silence by hand, on top of the scheduled silence.
    void ToggleSilence() { m_silencedByHand = !m_silencedByHand; }
    bool IsSilent(SimTime now) const;

    // The counts moved up to now.
    std::array<int32_t, ENCODER_COUNT> Counts(SimTime now);
    const BoardCounters& Counters() const { return m_counters; }
    const BoardSettings& Settings() const { return m_settings; }

private:
    StatusDatagram StatusNow() const;
    void Answer(Ipv4Endpoint to, SimTime now);

    BoardSettings m_settings;
    SimTime m_start;
    EncoderBank m_encoders;
    FaultInjector m_faults;
    bool m_silencedByHand = false;
    std::multimap<SimTime, OutgoingAnswer> m_held;
    BoardCounters m_counters;
};

// A command is valid when it is exactly one command long with both markers right.
bool IsValidCommand(const uint8_t* bytes, std::size_t length);
