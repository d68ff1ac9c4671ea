#pragma once
// The simulator's command line.

#include "platform/net/UdpSocket.h"
#include "tools/board-sim/BoardSimulator.h"

#include <optional>
#include <string>
#include <vector>

constexpr uint16_t DEFAULT_SIM_PORT = 6100;

struct SimOptions {
    Ipv4Endpoint listen{0, DEFAULT_SIM_PORT};
    BoardSettings board;
    // More than one: that many boards at consecutive addresses (BoardCrowd.h).
    uint32_t boards = 1;
    bool seedGiven = false;
    bool help = false;
    bool version = false;
};

struct ParsedOptions {
    std::optional<SimOptions> options; // absent when the command line is wrong
    std::string error;
};

ParsedOptions ParseSimOptions(const std::vector<std::string>& arguments);

std::string SimHelpText();
