#pragma once
// What the simulator prints: one status line that is kept up to date, and
// event lines between. On a terminal the status line is rewritten in place;
// elsewhere (a log file, a pipe) it is printed as a plain line once a
// second, when it changed.

#include "tools/board-sim/BoardSimulator.h"

#include <cstdio>
#include <string>

std::string StatusLineText(const BoardSimulator& board,
                           const std::array<int32_t, ENCODER_COUNT>& counts, bool silent);

class StatusPrinter {
public:
    StatusPrinter(std::FILE* out, bool terminal) : m_out(out), m_terminal(terminal) {}

    // Event text, one or more whole lines.
    void Event(const std::string& text);
    // The status line; printed when its time has come.
    void Status(const std::string& line, SimTime now);

private:
    std::FILE* m_out;
    bool m_terminal;
    std::string m_lastLine;
    SimTime m_lastPrint{};
    bool m_statusShown = false;
};
