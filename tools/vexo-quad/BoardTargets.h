#pragma once
// Which boards a command talks to, and from which local port: the settings
// file's ALT_ set as the window uses it, overridden by the command line.

#include "platform/net/UdpSocket.h"
#include "tools/vexo-quad/QuadOptions.h"

#include <string>
#include <vector>

struct BoardTarget {
    Ipv4Endpoint peer{};
    uint32_t boardId = 1;
    uint16_t localPort = 0; // 0: any free port
};

// "board 1 at 10.201.0.2:6100"
std::string BoardLabel(const BoardTarget& board);

struct Outcome {
    QuadExit exit = EXIT_DONE;
    std::string error; // one line, when exit is not EXIT_DONE
    bool Failed() const { return exit != EXIT_DONE; }
};

// Reads the settings file the options name or, where it exists, the one in
// the current directory; without either the built-in values stand, as in the
// window. A named file that cannot be read fails.
Outcome LoadBoardSettings(const BoardChoice& choice);

// The boards to talk to, from the loaded settings and the options: the
// --board-at list, or the one board of the ALT_ set with --address, --port
// and --board on top.
Outcome ResolveBoards(const BoardChoice& choice, std::vector<BoardTarget>& boards);
