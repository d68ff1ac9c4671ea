#pragma once
// What a command-line program needs of the system beyond the C++ library:
// whether a stream is a terminal and how wide it is, a stop on Ctrl+C or a
// closed session, a toggle asked for from outside, and a sleep that a stop
// ends early. Console.cpp holds the POSIX calls, ConsoleWin.cpp the Windows
// ones; the build takes one of the two.

#include <chrono>
#include <cstdio>

bool IsTerminal(std::FILE* stream);
// A terminal that takes cursor movements and line clearing. A Windows
// console is asked to take them.
bool TakesCursorControls(std::FILE* stream);
struct TerminalSize {
    int columns = 0; // 0 when unknown
    int rows = 0;
};
TerminalSize TerminalSizeOf(std::FILE* stream);

// The program's UTF-8 output shows as such: a Windows console reads it in
// UTF-8 until the program ends. Terminals elsewhere take UTF-8 already.
void UseUtf8Console();

// From the call on, an interrupt, a termination request or a hang-up (on
// Windows: Ctrl+C, Ctrl+Break, a closed console) asks for a stop instead of
// ending the process.
void CatchStopRequests();
bool StopRequested();
// What asks for a stop, for help texts.
const char* StopRequestNames();

// From the call on, a toggle request from outside is counted instead of
// ending the process: SIGUSR1, or Ctrl+Break in a Windows console (which then
// no longer asks for a stop).
void CatchToggleRequests();
int ToggleRequestCount();
// How to send a toggle request, for help texts.
const char* ToggleRequestName();

// Sleeps until `deadline` on the steady clock; returns early on a stop request.
void SleepUntil(std::chrono::steady_clock::time_point deadline);
