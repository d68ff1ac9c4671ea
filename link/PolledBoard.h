#pragma once
// Which board a link polls and whether its port is open, in words: the
// window's tooltip, statistics and plot say it, since the boxes of the
// window show the other set of settings.

#include "platform/net/UdpSocket.h"

#include <cstdint>
#include <string>

struct PolledBoard {
    uint32_t boardId = 0;
    Ipv4Endpoint destination{}; // the board's address and port, as the link computed them
    bool portOpen = false;
    std::string portError; // why the port could not be opened, in the system's words
};

// "board 1 at 10.201.0.2:6100"
std::string PolledBoardText(const PolledBoard& board);
// Empty while the port is open; else "port 6100 could not be opened:
// Address already in use", or "port 6100 is closed" where no reason is known.
std::string PortProblemText(const PolledBoard& board);
