// What one 30 ms poll tick costs the user-interface thread.

#include "link/Datagrams.h"
#include "link/PollCycle.h"
#include "link/UdpEndpoint.h"
#include "platform/net/UdpSocket.h"
#include "settings/SettingsVariables.h"

#include <benchmark/benchmark.h>

#include <cstring>

namespace {

class NullDisplay : public PollDisplay {
public:
    void UpdateStatusIndicator(const char*, uint32_t) override {}
    void RefreshCurrentValues() override {}
};

// The tick's own work: stamping, encoding, the one-shot rule and validation.
void TickWithoutEndpoint(benchmark::State& state) {
    NullDisplay display;
    UdpClose();
    for (auto _ : state)
        RunPollTick(display);
}
BENCHMARK(TickWithoutEndpoint);

// With the socket calls: the endpoint on loopback sends to its own port, so
// every tick sends one datagram and takes one in.
void TickOnLoopback(benchmark::State& state) {
    NullDisplay display;
    std::strcpy(altIpAddress, "127.0.0.1");
    const SocketHandle probe = OpenUdpSocket();
    const bool probed = probe != NO_SOCKET && BindToAnyInterface(probe, 0);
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
