#pragma once
// Finding boards: one poll to a broadcast address, and every answer that
// comes within the time.

#include "link/LinkStatistics.h"
#include "platform/net/UdpPort.h"
#include "wire/Datagrams.h"

#include <optional>
#include <string>
#include <vector>

struct FoundBoard {
    Ipv4Endpoint sender{};
    uint32_t boardId = 0;
    uint32_t firmwareVersion = 0; // times 1000
};

// A board's status, whatever its number: long enough, both markers right.
std::optional<FoundBoard> FoundBoardOf(const uint8_t* bytes, int length, Ipv4Endpoint sender);

// Sends `poll` once to `broadcast` and collects answers until `timeout` or a
// stop request; one per sender, ordered by address. None, with the reason in
// `sendError`, when the system refused the poll.
std::vector<FoundBoard> ScanBoards(UdpPort& port, Ipv4Endpoint broadcast,
                                   const CommandDatagram& poll, LinkClock::duration timeout,
                                   std::string& sendError);
