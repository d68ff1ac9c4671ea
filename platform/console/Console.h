#pragma once
// What a command-line program needs of the system beyond the C++ library:
// whether a stream is a terminal and how wide it is, a stop on Ctrl+C or a
// closed session, and a sleep that such a stop ends early. A port to another
// system changes only Console.cpp.

#include <chrono>
#include <cstdio>

bool IsTerminal(std::FILE* stream);
// A terminal that takes cursor movements and line clearing.
bool TakesCursorControls(std::FILE* stream);
struct TerminalSize {
    int columns = 0; // 0 when unknown
    int rows = 0;
};
TerminalSize TerminalSizeOf(std::FILE* stream);

// From the call on, an interrupt, a termination request or a hang-up asks
// for a stop instead of ending the process.
void CatchStopRequests();
bool StopRequested();

// Sleeps until `deadline` on the steady clock; returns early on a stop request.
void SleepUntil(std::chrono::steady_clock::time_point deadline);
