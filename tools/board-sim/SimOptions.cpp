#include "tools/board-sim/SimOptions.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <functional>
#include <map>
#include <stdexcept>
#include <type_traits>

namespace {

// A value that does not fit its option; the message names the option.
struct BadValue : std::runtime_error {
    using std::runtime_error::runtime_error;
};

template <class Number> Number NumberFrom(const std::string& text) {
    Number value{};
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    if (error == std::errc::result_out_of_range)
        throw BadValue("'" + text + "' is out of range");
    if (text.empty() || error != std::errc() || stop != end)
        throw BadValue("'" + text + "' is not a number");
    if constexpr (std::is_floating_point_v<Number>)
        if (!std::isfinite(value))
            throw BadValue("'" + text + "' is not a finite number");
    return value;
}

std::string Text(double number) {
    char text[32];
    std::snprintf(text, sizeof text, "%.15g", number);
    return text;
}

// Read wide, so that a number just past a narrow type's range is called outside it.
template <class Number> Number NumberIn(const std::string& text, Number low, Number high) {
    using Wide = std::conditional_t<
        std::is_floating_point_v<Number>, double,
        std::conditional_t<std::is_signed_v<Number>, long long, unsigned long long>>;
    const Wide value = NumberFrom<Wide>(text);
    if (value < static_cast<Wide>(low) || value > static_cast<Wide>(high))
        throw BadValue("'" + text + "' is outside " + Text(low) + ".." + Text(high));
    return static_cast<Number>(value);
}

double Share(const std::string& text) {
    return NumberIn<double>(text, 0.0, 1.0);
}

SimTime Seconds(const std::string& text) {
    return std::chrono::duration_cast<SimTime>(
        std::chrono::duration<double>(NumberIn<double>(text, 0.0, 1e6)));
}

uint32_t DottedQuad(const std::string& text) {
    uint32_t address = 0;
    std::size_t start = 0;
    for (int part = 0; part < 4; ++part) {
        const std::size_t dot = part < 3 ? text.find('.', start) : text.size();
        if (dot == std::string::npos)
            throw BadValue("'" + text + "' is not an address a.b.c.d");
        address = address << 8 | NumberIn<uint32_t>(text.substr(start, dot - start), 0, 255);
        start = dot + 1;
    }
    return address;
}

// "N:R", encoder 1..8 and counts per second.
void SetRate(SimOptions& options, const std::string& text) {
    const std::size_t colon = text.find(':');
    if (colon == std::string::npos)
        throw BadValue("'" + text + "' is not ENCODER:RATE");
    const int encoder = NumberIn<int>(text.substr(0, colon), 1, ENCODER_COUNT);
    options.board.rates[encoder - 1] = NumberIn<double>(text.substr(colon + 1), -1e9, 1e9);
}

using Setter = std::function<void(SimOptions&, const std::string&)>;

const std::map<std::string, Setter>& ValueOptions() {
    static const std::map<std::string, Setter> options = {
        {"--address",
         [](SimOptions& o, const std::string& v) { o.listen.address = DottedQuad(v); }},
        {"--port", [](SimOptions& o,
                      const std::string& v) { o.listen.port = NumberIn<uint16_t>(v, 0, 65535); }},
        {"--board",
         [](SimOptions& o, const std::string& v) {
             o.board.boardNumber = NumberIn<uint32_t>(v, 0, UINT32_MAX);
         }},
        {"--firmware",
         [](SimOptions& o, const std::string& v) {
             o.board.firmwareVersion = static_cast<uint32_t>(
                 std::llround(NumberIn<double>(v, 0, UINT32_MAX / 1000.0) * 1000));
         }},
        {"--rate", SetRate},
        {"--seed",
         [](SimOptions& o, const std::string& v) {
             o.board.seed = NumberFrom<uint64_t>(v);
             o.seedGiven = true;
         }},
        {"--drop", [](SimOptions& o, const std::string& v) { o.board.faults.drop = Share(v); }},
        {"--delay", [](SimOptions& o, const std::string& v) { o.board.faults.delay = Share(v); }},
        {"--delay-ms",
         [](SimOptions& o, const std::string& v) {
             o.board.delay = std::chrono::milliseconds(NumberIn<int>(v, 0, 60000));
         }},
        {"--bad-markers",
         [](SimOptions& o, const std::string& v) { o.board.faults.badMarkers = Share(v); }},
        {"--wrong-board",
         [](SimOptions& o, const std::string& v) { o.board.faults.wrongBoard = Share(v); }},
        {"--short",
         [](SimOptions& o, const std::string& v) { o.board.faults.cutShort = Share(v); }},
        {"--silent-after",
         [](SimOptions& o, const std::string& v) { o.board.silentAfter = Seconds(v); }},
        {"--silent-for",
         [](SimOptions& o, const std::string& v) { o.board.silentFor = Seconds(v); }},
    };
    return options;
}

} // namespace

ParsedOptions ParseSimOptions(const std::vector<std::string>& arguments) {
    SimOptions options;
    bool delayShareGiven = false;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        if (argument == "--help" || argument == "-h") {
            options.help = true;
            continue;
        }
        const std::size_t equals = argument.find('=');
        const std::string name = argument.substr(0, equals);
        const auto option = ValueOptions().find(name);
        if (option == ValueOptions().end())
            return {std::nullopt, "unknown option '" + argument + "'"};
        std::string value;
        if (equals != std::string::npos)
            value = argument.substr(equals + 1);
        else if (i + 1 < arguments.size())
            value = arguments[++i];
        else
            return {std::nullopt, "option " + name + " needs a value"};
        try {
            option->second(options, value);
        } catch (const BadValue& bad) {
            return {std::nullopt, "option " + name + ": " + bad.what()};
        }
        delayShareGiven = delayShareGiven || name == "--delay";
    }
    // A delay length alone delays every answer.
    if (!delayShareGiven && options.board.delay > SimTime::zero())
        options.board.faults.delay = 1.0;
    if (options.board.silentFor && !options.board.silentAfter)
        options.board.silentAfter = SimTime::zero();
    return {options, {}};
}

const char* SimHelpText() {
    return R"(Usage: vexo-board-sim [OPTION]...
Simulates an eight-channel encoder board on UDP: answers every valid command
datagram (156 bytes, both markers right) with one 88-byte status datagram to
the sender's address and port.

Board:
  --address A.B.C.D   address to listen on (default 0.0.0.0, every interface)
  --port P            UDP port to listen on (default 6100; 0 takes a free
                      port, printed at start)
  --board N           board number in every answer (default 1)
  --firmware V        firmware version, e.g. 1.234 (default 1.000)
  --rate N:R          encoder N (1..8) moves R counts per second, R may be
                      negative or fractional (default: all still); repeatable

Limits come from the latest command: a non-zero type (HARD STOP) keeps a count
within [min, max]; ROLL OVER wraps one past max to min and one below min to
max. Limits with min > max, or min = max = 0, are not configured: the count
runs free as a 32-bit counter. A reset flag sets the count to its reset value.

Faults (shares from 0 to 1, each drawn on its own for every answer):
  --drop S            share of answers not sent
  --delay-ms MS       hold answers back MS milliseconds (0..60000)
  --delay S           share of answers held back (default 1 when --delay-ms
                      is given)
  --bad-markers S     share of answers with a broken start or end marker
  --wrong-board S     share of answers carrying the next board number
  --short S           share of answers cut to 1..87 bytes
  --seed N            seed of the fault draws (default: random, printed at start)

Silence (no datagram is taken in or answered):
  --silent-after SEC  go silent SEC seconds after start (default: never)
  --silent-for SEC    stay silent SEC seconds (default: for good; alone it
                      means from start)
  SIGUSR1             toggles silence by hand

Output: one status line, rewritten in place on a terminal and printed as a
line every second otherwise; the configuration of every command with code 256
and every reset, as lines of their own. SIGINT and SIGTERM end the program.

  --help              this text

Exit status: 0 after SIGINT or SIGTERM, 1 when the port cannot be opened,
2 for a wrong command line.
)";
}
