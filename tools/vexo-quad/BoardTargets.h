#pragma once
// Which boards a command talks to, and from which local port: the settings
// file's ALT_ set as the window uses it, overridden by the command line.

#include "platform/net/UdpSocket.h"
#include "settings/Settings.h"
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

enum class SettingsSource { NamedFile, WorkingDirectoryFile, BuiltIn };

// What vexo-quad takes from a settings file, as the window takes it.
struct LoadedSettings {
    Settings settings = BUILT_IN_SETTINGS;
    CommandDatagram limits{}; // the encoder limits; nothing else of it is read
};

// Reads the settings file the options name or, where it exists, the one in
// the current directory; without either the built-in values stand, as in the
// window. A named file that cannot be read fails.
Outcome LoadBoardSettings(const BoardChoice& choice, LoadedSettings& loaded,
                          SettingsSource& source);

// Where a command that was told neither a settings file nor an address takes
// its board from, for standard error: "using ZAVK_Quad_Encoder.ini in FOLDER
// (ALT_ set: board 1 at ...)" or "no ZAVK_Quad_Encoder.ini in FOLDER; using
// the built-in board 1 at ...". Empty when the options told it.
std::string SettingsNote(const BoardChoice& choice, SettingsSource source, const BoardTarget& board,
                         const std::string& folder);

// The boards to talk to, from the loaded settings and the options: the
// --board-at list, or the one board of the ALT_ set with --address, --port
// and --board on top.
Outcome ResolveBoards(const BoardChoice& choice, const Settings& settings,
                      std::vector<BoardTarget>& boards);
