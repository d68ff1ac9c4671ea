// vexo-quad's command line over any arguments: options, or help or version
// text, or one line saying what is wrong; never a broadcast the user did not
// name, and never the limited broadcast address as a board.

#include "platform/net/UdpSocket.h"
#include "tests/fuzz/FuzzArguments.h"
#include "tools/vexo-quad/QuadOptions.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<std::string> arguments = ArgumentsFrom(data, size);
    arguments.erase(arguments.begin());
    const CommandLine line = ParseQuadCommandLine(arguments);
    const int answers = line.options.has_value() + !line.text.empty() + !line.error.empty();
    if (answers != 1)
        std::abort();
    if (!line.error.empty())
        RequireOneLine(line.error);
    if (!line.options)
        return 0;
    const QuadOptions& options = *line.options;
    if (options.command == QuadCommand::Scan && options.broadcast == 0)
        std::abort();
    if (options.command != QuadCommand::Scan && options.broadcast != 0)
        std::abort();
    if (options.boards.address == LIMITED_BROADCAST)
        std::abort();
    for (const BoardAt& board : options.boards.boardsAt)
        if (board.address == LIMITED_BROADCAST)
            std::abort();
    return 0;
}
