// Run by run-subnet-broadcast inside a test host's namespace, with a
// simulated board on the same /24. A poll to the subnet's broadcast address
// is answered from the board's own address, which the link must accept; a
// unicast poll answered from another address must still be refused.

#include "link/BoardLink.h"
#include "link/PollTiming.h"
#include "platform/net/UdpEndpoint.h"
#include "wire/Ipv4Text.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <thread>

namespace {

uint32_t AddressIn(const char* variable) {
    const char* text = std::getenv(variable);
    return ClassicIpv4Address(text ? text : "");
}

class SubnetBroadcast : public ::testing::Test {
protected:
    void SetUp() override {
        const char* port = std::getenv("ZAVK_BC_PORT");
        if (!port)
            GTEST_SKIP() << "run by run-subnet-broadcast only";
        m_port = static_cast<uint16_t>(std::atoi(port));
    }

    // Polls `peer` every 30 ms for up to a second and a half, or until connected.
    void PollTowards(uint32_t peer) {
        ASSERT_TRUE(endpoint.Open(peer, m_port, m_port));
        for (int tick = 0; tick < 50 && !link.State().connected; ++tick) {
            link.Tick(none, LinkClock::now());
            std::this_thread::sleep_for(std::chrono::milliseconds(POLL_PERIOD_MS));
        }
    }

    UdpEndpoint endpoint{RECEIVE_BUFFER_SIZE};
    BoardLink link{endpoint};
    NoDisplay none;

private:
    uint16_t m_port = 0;
};

TEST_F(SubnetBroadcast, APollToTheSubnetsBroadcastAddressConnects) {
    PollTowards(AddressIn("ZAVK_BC_BROADCAST"));
    EXPECT_EQ(link.State().connected, 1);
    EXPECT_EQ(link.State().currentFirmwareVersion, 2.5f);
    EXPECT_EQ(link.Statistics().Answers(Answer::ForeignSender), 0u);
}

TEST_F(SubnetBroadcast, ThatOfAnAddressAddedWithoutABroadcastAddressConnectsToo) {
    PollTowards(AddressIn("ZAVK_BC_BROADCAST_NOT_GIVEN"));
    EXPECT_EQ(link.State().connected, 1);
    EXPECT_EQ(link.Statistics().Answers(Answer::ForeignSender), 0u);
}

TEST_F(SubnetBroadcast, AUnicastPollToTheBoardConnects) {
    PollTowards(AddressIn("ZAVK_BC_BOARD"));
    EXPECT_EQ(link.State().connected, 1);
}

TEST_F(SubnetBroadcast, AUnicastPollAnsweredFromAnotherAddressIsRefused) {
    // The board answers from its first address whichever of its addresses was polled.
    PollTowards(AddressIn("ZAVK_BC_SECOND_ADDRESS"));
    EXPECT_EQ(link.State().connected, 0);
    EXPECT_GT(link.Statistics().Answers(Answer::ForeignSender), 0u);
}

} // namespace
