#include "platform/console/Console.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <sys/ioctl.h>
#include <unistd.h>

namespace {

volatile std::sig_atomic_t stopRequested = 0;
volatile std::sig_atomic_t toggleRequests = 0;

void OnStopRequest(int) {
    stopRequested = 1;
}

void OnToggleRequest(int) {
    toggleRequests = toggleRequests + 1;
}

// Without SA_RESTART, so that a sleep or a wait ends at once.
void Catch(int signal, void (*handler)(int)) {
    struct sigaction action {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    ::sigaction(signal, &action, nullptr);
}

} // namespace

bool IsTerminal(std::FILE* stream) {
    return ::isatty(::fileno(stream)) == 1;
}

bool TakesCursorControls(std::FILE* stream) {
    const char* type = std::getenv("TERM");
    return IsTerminal(stream) && type && *type && std::strcmp(type, "dumb") != 0;
}

TerminalSize TerminalSizeOf(std::FILE* stream) {
    winsize size{};
    if (::ioctl(::fileno(stream), TIOCGWINSZ, &size) != 0)
        return {};
    return {size.ws_col, size.ws_row};
}

void UseUtf8Console() {}

void CatchStopRequests() {
    for (const int signal : {SIGINT, SIGTERM, SIGHUP})
        Catch(signal, OnStopRequest);
}

bool StopRequested() {
    return stopRequested != 0;
}

const char* StopRequestNames() {
    return "SIGINT, SIGTERM or SIGHUP";
}

void CatchToggleRequests() {
    Catch(SIGUSR1, OnToggleRequest);
}

int ToggleRequestCount() {
    return toggleRequests;
}

const char* ToggleRequestName() {
    return "SIGUSR1";
}

void SleepUntil(std::chrono::steady_clock::time_point deadline) {
    // The steady clock counts on CLOCK_MONOTONIC here.
    const auto sinceEpoch = deadline.time_since_epoch();
    const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(sinceEpoch);
    timespec wake{};
    wake.tv_sec = static_cast<time_t>(seconds.count());
    wake.tv_nsec = static_cast<long>(
        std::chrono::duration_cast<std::chrono::nanoseconds>(sinceEpoch - seconds).count());
    while (!StopRequested()) {
        const int result = ::clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &wake, nullptr);
        if (result != EINTR)
            return;
    }
}
