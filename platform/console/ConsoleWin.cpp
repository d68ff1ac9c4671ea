// The command-line programs' system calls on Windows; Console.cpp holds the POSIX ones.

#include "platform/console/Console.h"

#include <windows.h>

#include <io.h>
#include <timeapi.h>

#include <atomic>
#include <cstdlib>

// Not in every SDK's headers.
#ifndef ENABLE_VIRTUAL_TERMINAL_PROCESSING
#define ENABLE_VIRTUAL_TERMINAL_PROCESSING 0x0004
#endif
#ifndef CREATE_WAITABLE_TIMER_HIGH_RESOLUTION
#define CREATE_WAITABLE_TIMER_HIGH_RESOLUTION 0x00000002
#endif

namespace {

// Set from the console's own thread, which runs the control handler.
std::atomic<bool> stopRequested{false};
std::atomic<bool> togglesCaught{false};
std::atomic<int> toggleRequests{0};
// Set with stopRequested, so that a sleep ends at once.
HANDLE stopEvent = nullptr;

HANDLE HandleOf(std::FILE* stream) {
    return reinterpret_cast<HANDLE>(::_get_osfhandle(::_fileno(stream)));
}

void RequestStop() {
    stopRequested = true;
    if (stopEvent)
        ::SetEvent(stopEvent);
}

BOOL WINAPI OnConsoleEvent(DWORD event) {
    switch (event) {
    case CTRL_BREAK_EVENT:
        if (togglesCaught) {
            ++toggleRequests;
            return TRUE;
        }
        RequestStop();
        return TRUE;
    case CTRL_C_EVENT:
        RequestStop();
        return TRUE;
    default:
        // A closed console, a log-off or a shut-down: the process ends when
        // this returns, so it waits here while the program winds down and
        // returns from main; the system allows a few seconds.
        RequestStop();
        ::Sleep(INFINITE);
        return TRUE;
    }
}

void InstallHandlerOnce() {
    static const bool installed = [] {
        stopEvent = ::CreateEventW(nullptr, TRUE, FALSE, nullptr);
        // A process started in a group of its own ignores Ctrl+C until told otherwise.
        ::SetConsoleCtrlHandler(nullptr, FALSE);
        return ::SetConsoleCtrlHandler(OnConsoleEvent, TRUE) != 0;
    }();
    (void)installed;
}

UINT outputCodePageBefore = 0;

void RestoreOutputCodePage() {
    ::SetConsoleOutputCP(outputCodePageBefore);
}

// A timer as fine as a millisecond: a high-resolution one where the system has
// it (Windows 10 1803 on), else an ordinary one with the system's timer
// period brought down to 1 ms.
HANDLE FineTimer() {
    static const HANDLE timer = [] {
        HANDLE made = ::CreateWaitableTimerExW(
            nullptr, nullptr, CREATE_WAITABLE_TIMER_HIGH_RESOLUTION, TIMER_ALL_ACCESS);
        if (made)
            return made;
        ::timeBeginPeriod(1);
        return ::CreateWaitableTimerW(nullptr, FALSE, nullptr);
    }();
    return timer;
}

} // namespace

bool IsTerminal(std::FILE* stream) {
    // Only a console takes a console mode; the NUL device passes _isatty.
    DWORD mode = 0;
    return ::GetConsoleMode(HandleOf(stream), &mode) != 0;
}

bool TakesCursorControls(std::FILE* stream) {
    const HANDLE handle = HandleOf(stream);
    DWORD mode = 0;
    if (!::GetConsoleMode(handle, &mode))
        return false;
    return (mode & ENABLE_VIRTUAL_TERMINAL_PROCESSING) ||
           ::SetConsoleMode(handle, mode | ENABLE_VIRTUAL_TERMINAL_PROCESSING) != 0;
}

TerminalSize TerminalSizeOf(std::FILE* stream) {
    CONSOLE_SCREEN_BUFFER_INFO info{};
    if (!::GetConsoleScreenBufferInfo(HandleOf(stream), &info))
        return {};
    return {info.srWindow.Right - info.srWindow.Left + 1,
            info.srWindow.Bottom - info.srWindow.Top + 1};
}

void UseUtf8Console() {
    if (outputCodePageBefore != 0)
        return;
    outputCodePageBefore = ::GetConsoleOutputCP();
    if (outputCodePageBefore == 0 || outputCodePageBefore == CP_UTF8)
        return;
    if (::SetConsoleOutputCP(CP_UTF8))
        std::atexit(RestoreOutputCodePage);
}

void CatchStopRequests() {
    InstallHandlerOnce();
}

bool StopRequested() {
    return stopRequested;
}

const char* StopRequestNames() {
    return "Ctrl+C or closing the console";
}

void CatchToggleRequests() {
    togglesCaught = true;
    InstallHandlerOnce();
}

int ToggleRequestCount() {
    return toggleRequests;
}

const char* ToggleRequestName() {
    return "Ctrl+Break";
}

void SleepUntil(std::chrono::steady_clock::time_point deadline) {
    const HANDLE timer = FineTimer();
    while (!StopRequested()) {
        const auto left = deadline - std::chrono::steady_clock::now();
        if (left <= left.zero())
            return;
        // In units of 100 ns; negative means relative to now.
        LARGE_INTEGER due;
        due.QuadPart =
            -std::chrono::ceil<std::chrono::duration<long long, std::ratio<1, 10000000>>>(left)
                 .count();
        if (!timer || !::SetWaitableTimer(timer, &due, 0, nullptr, nullptr, FALSE)) {
            ::Sleep(static_cast<DWORD>(std::chrono::ceil<std::chrono::milliseconds>(left).count()));
            continue;
        }
        const HANDLE waitFor[] = {timer, stopEvent};
        ::WaitForMultipleObjects(stopEvent ? 2 : 1, waitFor, FALSE, INFINITE);
    }
}
