// The port several links share keeps a tick's answers of hundreds of boards:
// they wait in its receive buffer until the next tick reads them.

#include "platform/net/UdpPort.h"

#include "tests/support/LoopbackSocket.h"

#include <gtest/gtest.h>

namespace {

// A status answer's size; more answers than the system's default receive
// buffer keeps on Linux (256 of them on loopback).
constexpr std::size_t ANSWER_BYTES = 88;
constexpr int ANSWERS = 500;
constexpr int ROOM_PER_ANSWER = 2048;

int Drain(UdpPort& port) {
    uint8_t buffer[ANSWER_BYTES];
    int taken = 0;
    while (port.Receive(buffer, sizeof buffer).length >= 0)
        ++taken;
    return taken;
}

TEST(UdpPortReceiveBuffer, GrownItKeepsEveryAnswerOfATick) {
    UdpPort port;
    std::string error;
    ASSERT_TRUE(port.Open(0, error)) << error;
    const int before = port.GrowReceiveBuffer(0);
    EXPECT_GT(before, 0);
    EXPECT_EQ(port.GrowReceiveBuffer(before / 2), before) << "it never shrinks";
    EXPECT_GT(port.GrowReceiveBuffer(ANSWERS * ROOM_PER_ANSWER), before);

    LoopbackSocket boards("127.0.0.1");
    for (int k = 0; k < ANSWERS; ++k)
        boards.SendNow(port.LocalPort(), Pattern(ANSWER_BYTES));
    WaitForLoopbackDelivery();
    EXPECT_EQ(Drain(port), ANSWERS);
}

TEST(UdpPortReceiveBuffer, AClosedPortKeepsNone) {
    UdpPort port;
    EXPECT_EQ(port.GrowReceiveBuffer(ROOM_PER_ANSWER), 0);
}

} // namespace
