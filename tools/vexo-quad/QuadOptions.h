#pragma once
// vexo-quad's command line: one command and its options, read strictly.

#include "link/PollTiming.h"
#include "tools/vexo-quad/serve/ServeSettings.h"
#include "wire/Datagrams.h"

#include <array>
#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

enum class QuadCommand { Status, Watch, Scan, SendConfig, Reset, Serve };

// The exit status of every command.
enum QuadExit : int {
    EXIT_DONE = 0,
    EXIT_FAILED = 1,             // a port, a file, the settings, a refusal
    EXIT_WRONG_COMMAND_LINE = 2, //
    EXIT_NO_ANSWER = 3,          // the board did not answer
    EXIT_NOT_CONFIRMED = 4,      // it answered, but not with what was ordered
};

// One board of --board-at ADDRESS[:PORT][/ID]; what it leaves out comes
// from --port, --board or the settings file.
struct BoardAt {
    uint32_t address = 0;
    std::optional<uint16_t> port;
    std::optional<uint32_t> boardId;
};

// "ADDRESS[:PORT][/ID]"; throws BadValue.
BoardAt BoardAtOf(const std::string& text);

// Where the boards are: the settings file's ALT set, overridden by options.
struct BoardChoice {
    std::optional<std::string> settingsPath;
    std::optional<uint32_t> address;
    std::optional<uint16_t> port;
    std::optional<uint32_t> boardId;
    // The local port to bind; absent: the board's port, as the window binds.
    std::optional<uint16_t> localPort;
    std::vector<BoardAt> boardsAt;
};

// What send-config takes from options in place of the settings file.
struct ConfigChanges {
    std::optional<uint32_t> ipAddress, netMask, gateway, hostIp;
    std::optional<int32_t> port;
    std::optional<float> sendTime, receiveTime;
    std::array<std::optional<uint8_t>, ENCODER_COUNT> type{};
    std::array<std::optional<int32_t>, ENCODER_COUNT> min{}, max{};
};

struct QuadOptions {
    QuadCommand command = QuadCommand::Status;
    BoardChoice boards;
    std::chrono::milliseconds timeout{1000};
    bool json = false;
    // watch
    std::chrono::milliseconds period = POLL_PERIOD;
    std::optional<std::string> csvPath; // "-": standard output
    std::optional<std::chrono::milliseconds> duration;
    std::optional<uint64_t> count;
    // scan
    uint32_t broadcast = 0;
    // send-config
    ConfigChanges changes;
    bool yes = false;
    // reset: none named means all eight
    std::array<bool, ENCODER_COUNT> resetEncoders{};
    int32_t resetValue = 0;
    // serve
    ServeSettings serve;
};

struct CommandLine {
    std::optional<QuadOptions> options; // absent for help, version or an error
    std::string text;                   // the help or the version, for standard output
    std::string error;                  // one line, without its end
    std::string commandName;            // "status", ... once known
};

CommandLine ParseQuadCommandLine(const std::vector<std::string>& arguments);

// "vexo-quad status", or "vexo-quad" before the command is known.
std::string ProgramName(const CommandLine& line);
