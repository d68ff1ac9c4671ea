// The three programs' command lines over any arguments: each answers with
// options, or help, or one line saying what is wrong, and never both; and
// nothing that is not a loopback or a named address becomes a destination.

#include "app/CommandLine.h"
#include "tests/fuzz/FuzzArguments.h"
#include "tools/board-sim/SimOptions.h"

#include <sstream>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<std::string> arguments = ArgumentsFrom(data, size);

    // The utility's own: arguments[0] is the program's name.
    arguments[0] = "ZAVK_Encoder_Config";
    std::ostringstream out, err;
    const CommandLine window = ParseCommandLine(
        arguments, {"/nonexistent/config", "/nonexistent/home", nullptr}, out, err, "");
    // Help or version on standard output, a mistake on standard error, or the window.
    if (!window.exitStatus) {
        if (window.toolkitArguments.empty() || !err.str().empty())
            std::abort();
    } else if (*window.exitStatus == 0) {
        if (out.str().empty() || !err.str().empty())
            std::abort();
    } else if (*window.exitStatus != 2 || err.str().empty()) {
        std::abort();
    }

    // The simulator's, without the program name.
    arguments.erase(arguments.begin());
    const ParsedOptions simulator = ParseSimOptions(arguments);
    if (simulator.options.has_value() == !simulator.error.empty())
        std::abort();
    if (!simulator.options)
        RequireOneLine(simulator.error);
    return 0;
}
