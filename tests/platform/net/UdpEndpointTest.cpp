// The endpoint class on loopback: what it tells of each datagram, and whom
// it takes answers from. The window's calls over it are tested in
// tests/process.

#include "platform/net/UdpEndpoint.h"
#include "tests/support/LoopbackSocket.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>
#include <vector>

namespace {

constexpr uint32_t LOOPBACK = 0x7F000001;
constexpr int LARGEST_DATAGRAM = 10000;
constexpr int BUFFER_SIZE = 2000;

TEST(UdpEndpointSender, AnyoneMayAnswerOnlyABroadcastPeer) {
    const std::vector<uint32_t> subnets = {0xC0A801FF, 0x0AC9000F};
    const struct {
        uint32_t peer;
        bool broadcast;
    } cases[] = {
        {LIMITED_BROADCAST, true}, {0xC0A801FF, true},  {0x0AC9000F, true},
        {0xC0A801FC, false},       {0xC0A802FF, false}, {LOOPBACK, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsBroadcastPeer(c.peer, subnets), c.broadcast) << std::hex << c.peer;
    EXPECT_FALSE(IsBroadcastPeer(0xC0A801FF, {})) << "no interface, no subnet broadcast";
}

TEST(UdpEndpoint, TellsWhatItRefusedAndWhenEachDatagramArrived) {
    UdpEndpoint endpoint(LARGEST_DATAGRAM);
    uint8_t buffer[BUFFER_SIZE];
    LoopbackSocket board("127.0.0.1"), stranger("127.0.0.2");
    ASSERT_TRUE(stranger.IsBound());
    ASSERT_TRUE(endpoint.OpenTo({LOOPBACK, board.Port()}, 0));
    const uint16_t port = endpoint.LocalPort();
    // The system turns its arrival stamps on a moment after the first socket
    // asks; until then a datagram is stamped when it is read.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    struct Case {
        LoopbackSocket* from;
        std::size_t size;
        IntakeKind kind;
    };
    std::vector<Case> cases = {
        {&board, 88, IntakeKind::Datagram},
        {&board, 0, IntakeKind::Empty},
        {&board, LARGEST_DATAGRAM + 1, IntakeKind::Oversized},
    };
    if (LoopbackSendersKeepTheirAddress())
        cases.push_back({&stranger, 88, IntakeKind::ForeignSender});
    for (const auto& c : cases)
        c.from->SendTo(port, Pattern(c.size));
    const auto sent = std::chrono::steady_clock::now();
    // The stamp is the arrival, not the read: reading late must not move it.
    // Where the system stamps nothing, the read's time is all there is.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    for (const auto& c : cases) {
        const Intake intake = endpoint.Receive(buffer, BUFFER_SIZE);
        EXPECT_EQ(intake.kind, c.kind) << c.size << " bytes";
        if (SYSTEM_STAMPS_ARRIVALS) {
            EXPECT_LE(intake.arrival, sent) << c.size << " bytes";
            EXPECT_GT(intake.arrival, sent - std::chrono::seconds(1)) << c.size << " bytes";
        } else {
            EXPECT_GE(intake.arrival, sent + std::chrono::milliseconds(50)) << c.size << " bytes";
            EXPECT_LE(intake.arrival, std::chrono::steady_clock::now()) << c.size << " bytes";
        }
    }
    EXPECT_EQ(endpoint.Receive(buffer, BUFFER_SIZE).kind, IntakeKind::Nothing);
}

} // namespace
