// What one 30 ms poll tick costs the user-interface thread.

#include "link/BoardLink.h"
#include "link/PollTiming.h"
#include "platform/net/UdpSocket.h"
#include "process/SettingsVariables.h"
#include "process/UdpCalls.h"
#include "process/WindowLink.h"
#include "wire/Datagrams.h"

#include <benchmark/benchmark.h>

#include <cstring>

namespace {

// Takes every datagram and answers each poll with one valid status, as a board
// would: a tick takes in that answer and then finds nothing more waiting.
class AnsweringTransport final : public DatagramTransport {
public:
    AnsweringTransport() {
        StatusDatagram status{};
        status.startMarker = STATUS_START_MARKER;
        status.boardId = 1;
        status.endMarker = STATUS_END_MARKER;
        m_answer = EncodeStatus(status);
    }
    bool Send(const uint8_t* bytes, int) override {
        benchmark::DoNotOptimize(bytes);
        m_answerWaiting = true;
        return true;
    }
    Intake Receive(uint8_t* buffer, int) override {
        if (!m_answerWaiting)
            return {};
        m_answerWaiting = false;
        std::memcpy(buffer, m_answer.data(), m_answer.size());
        return {IntakeKind::Datagram, static_cast<int>(m_answer.size()), LinkClock::now()};
    }

private:
    StatusBytes m_answer;
    bool m_answerWaiting = false;
};

// The tick's own work with the counting: stamping, encoding, the one-shot
// rule, validation, decoding and the statistics.
void TickOfALink(benchmark::State& state) {
    AnsweringTransport transport;
    BoardLink link(transport);
    NoDisplay display;
    LinkTime now = LinkClock::now();
    for (auto _ : state) {
        now += std::chrono::milliseconds(POLL_PERIOD_MS);
        link.Tick(display, now);
    }
}
BENCHMARK(TickOfALink);

// The statistics' share of that tick: the calls one tick makes.
void StatisticsOfATick(benchmark::State& state) {
    LinkStatistics statistics;
    LinkTime now = LinkClock::now();
    for (auto _ : state) {
        now += std::chrono::milliseconds(POLL_PERIOD_MS);
        statistics.CountTick(now);
        statistics.CountSent();
        statistics.CountAnswer(Answer::Valid);
        statistics.CountValidTick();
        statistics.NoteValidAnswer(now);
        statistics.CountRoundTrip(std::chrono::microseconds(400));
        benchmark::DoNotOptimize(statistics);
    }
}
BENCHMARK(StatisticsOfATick);

// The window's tick with no endpoint open.
void TickWithoutEndpoint(benchmark::State& state) {
    NoDisplay display;
    UdpClose();
    for (auto _ : state)
        RunPollTick(display);
}
BENCHMARK(TickWithoutEndpoint);

// With the socket calls: the endpoint on loopback sends to its own port, so
// every tick sends one datagram and takes one in.
void TickOnLoopback(benchmark::State& state) {
    NoDisplay display;
    std::strcpy(altIpAddress, "127.0.0.1");
    const SocketHandle probe = OpenUdpSocket();
    const bool probed = probe != NO_SOCKET && BindTo(probe, {ANY_ADDRESS, 0});
    const uint16_t port = probed ? BoundPort(probe) : 0;
    CloseSocket(probe);
    if (port == 0 || !UdpOpen(port, port)) {
        state.SkipWithError("no loopback endpoint");
        return;
    }
    for (auto _ : state)
        RunPollTick(display);
    UdpClose();
    RestoreBuiltInSettings();
}
BENCHMARK(TickOnLoopback);

} // namespace
