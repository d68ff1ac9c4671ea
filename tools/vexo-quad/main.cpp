// vexo-quad: the encoder board from a terminal, for scripts, logging and
// finding boards.

#include "platform/console/Console.h"
#include "tools/vexo-quad/Commands.h"
#include "tools/vexo-quad/QuadOptions.h"

#include <cstdio>

int main(int argc, char** argv) {
    UseUtf8Console();
    const CommandLine line = ParseQuadCommandLine({argv + 1, argv + argc});
    if (!line.text.empty()) {
        std::fputs(line.text.c_str(), stdout);
        return EXIT_DONE;
    }
    if (!line.options) {
        std::fprintf(stderr, "%s: %s\n", ProgramName(line).c_str(), line.error.c_str());
        return EXIT_WRONG_COMMAND_LINE;
    }
    CatchStopRequests();
    return RunQuadCommand(*line.options, ProgramName(line));
}
