// The window's link: ticks of the process instance through the real endpoint
// on loopback, and links of their own beside it. The window's endpoint sends
// to 127.0.0.1 at its own port, so each command comes back to it. The tick's
// rules themselves are tested through a scripted transport.

#include "process/WindowLink.h"
#include "link/PollTiming.h"
#include "platform/net/UdpEndpoint.h"
#include "process/SettingsVariables.h"
#include "process/UdpCalls.h"
#include "tests/support/LoopbackSocket.h"
#include "tests/wire/StatusSamples.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>

namespace {

// What the display was told; the firmware version counts only while connected.
struct IndicatorUpdate {
    bool connected;
    float firmwareVersion;
    bool operator==(const IndicatorUpdate&) const = default;
};

void PrintTo(const IndicatorUpdate& update, std::ostream* out) {
    *out << (update.connected ? "connected, firmware " : "not connected ")
         << update.firmwareVersion;
}

const IndicatorUpdate GREEN_1234{true, 1.234f};
const IndicatorUpdate RED{false, 0.0f};

class RecordingDisplay : public PollDisplay {
public:
    void ShowConnection(bool connected, float firmwareVersion) override {
        updates.push_back({connected, connected ? firmwareVersion : 0.0f});
    }
    // Records the first count the table would show, to see that the refresh
    // comes after the tick has stored the status.
    void RefreshCurrentValues() override {
        refreshedFirstCounts.push_back(lastStatus.encoderValue[0]);
    }

    std::vector<IndicatorUpdate> updates;
    std::vector<int32_t> refreshedFirstCounts;
};

// Process start, as far as the cycle can tell.
class PollStateTest : public ::testing::Test {
protected:
    void SetUp() override {
        RestoreBuiltInSettings();
        ResetPollState();
        liveCommand = {};
        lastStatus = {};
        pendingClear = false;
    }
    void TearDown() override { RestoreBuiltInSettings(); }

    RecordingDisplay display;
};

class WindowLinkTest : public PollStateTest {
protected:
    void SetUp() override {
        PollStateTest::SetUp();
        std::strcpy(altIpAddress, "127.0.0.1");
        m_port = FreeUdpPort();
        ASSERT_TRUE(UdpOpen(m_port, m_port));
        ASSERT_TRUE(board.IsBound());
    }
    void TearDown() override {
        UdpClose();
        PollStateTest::TearDown();
    }

    LoopbackSocket board{"127.0.0.1"};
    uint16_t m_port = 0;
};

TEST_F(PollStateTest, WithoutAnEndpointTheFirstTickShowsNotConnectedAndConsumesOrders) {
    ASSERT_FALSE(UdpIsOpen());
    liveCommand.commandCode = COMMAND_SEND_CONFIG;
    liveCommand.resetFlags[4] = 1;
    pendingClear = true;

    RunPollTick(display);
    EXPECT_EQ(display.updates, std::vector{RED});
    EXPECT_EQ(display.refreshedFirstCounts, std::vector<int32_t>{0});
    EXPECT_EQ(liveCommand.commandCode, COMMAND_POLL);
    EXPECT_EQ(liveCommand.resetFlags[4], 0);
    EXPECT_FALSE(pendingClear);
}

TEST_F(WindowLinkTest, TheWindowsTickStampsItsRecordAndGoesThroughTheProcessEndpoint) {
    altBoardId = 7;
    RunPollTick(display);
    EXPECT_EQ(liveCommand.boardId, 7);
    EXPECT_EQ(liveCommand.startMarker, COMMAND_START_MARKER);
    EXPECT_EQ(liveCommand.endMarker, COMMAND_END_MARKER);
    EXPECT_EQ(liveCommand.commandCode, COMMAND_POLL);
    const LinkStatistics& statistics = WindowLink().Statistics();
    EXPECT_EQ(statistics.Sent(), 1u);
    // The endpoint sends to its own port here, so the command came straight back.
    EXPECT_EQ(statistics.Answers(Answer::WrongMarker), 1u);
}

TEST_F(WindowLinkTest, ValidStatusConnectsOnThatTick) {
    const Counts counts = {-1, 2, -3, 4, -5, 6, -7, 8};
    board.SendTo(m_port, Resized(StatusFrom(1, 1234, counts), 100));
    RunPollTick(display);
    EXPECT_EQ(connected, 1);
    EXPECT_EQ(display.updates, std::vector{GREEN_1234});
    EXPECT_EQ(std::memcmp(lastStatus.encoderValue, counts.data(), sizeof lastStatus.encoderValue),
              0);
    EXPECT_EQ(display.refreshedFirstCounts, std::vector<int32_t>{-1});
    EXPECT_EQ(WindowLink().Statistics().Answers(Answer::Valid), 1u);
}

// A loopback "board": answers every command it gets with its own number and counts.
class LoopbackBoard {
public:
    LoopbackBoard(uint32_t id, Counts counts) : m_id(id), m_counts(counts) {}
    uint16_t Port() const { return m_socket.Port(); }
    void AnswerOneCommand() {
        const std::optional<Bytes> command = m_socket.Receive();
        ASSERT_TRUE(command) << "board " << m_id << " got no command";
        m_socket.SendTo(m_socket.LastSenderPort(), StatusFrom(m_id, 1000 + m_id, m_counts));
    }

private:
    uint32_t m_id;
    Counts m_counts;
    LoopbackSocket m_socket{"127.0.0.1"};
};

TEST_F(PollStateTest, TwoLinksPollTwoBoardsSideBySideLeavingTheWindowsLinkAlone) {
    LoopbackBoard board1(1, {1, 1, 1, 1, 1, 1, 1, 1});
    LoopbackBoard board2(2, {2, 2, 2, 2, 2, 2, 2, 2});
    UdpEndpoint endpoint1(RECEIVE_BUFFER_SIZE), endpoint2(RECEIVE_BUFFER_SIZE);
    ASSERT_TRUE(endpoint1.OpenTo({0x7F000001, board1.Port()}, 0));
    ASSERT_TRUE(endpoint2.OpenTo({0x7F000001, board2.Port()}, 0));
    BoardLink link1(endpoint1), link2(endpoint2);
    link2.SetBoardId(2);

    NoDisplay none;
    LinkTime now = LinkClock::now();
    for (int tick = 0; tick < 3; ++tick) {
        link1.Tick(none, now);
        link2.Tick(none, now);
        board1.AnswerOneCommand();
        board2.AnswerOneCommand();
        WaitForLoopbackDelivery();
        now += std::chrono::milliseconds(POLL_PERIOD_MS);
    }

    EXPECT_EQ(link1.State().connected, 1);
    EXPECT_EQ(link2.State().connected, 1);
    EXPECT_EQ(link1.State().lastStatus.encoderValue[7], 1);
    EXPECT_EQ(link2.State().lastStatus.encoderValue[7], 2);
    EXPECT_EQ(link1.State().currentFirmwareVersion, 1.001f);
    EXPECT_EQ(link2.State().currentFirmwareVersion, 1.002f);
    EXPECT_EQ(link1.Statistics().Answers(Answer::Valid), 2u);
    EXPECT_EQ(link2.Statistics().Answers(Answer::Valid), 2u);

    EXPECT_FALSE(UdpIsOpen());
    EXPECT_EQ(connected, 0);
    EXPECT_EQ(lastStatus.encoderValue[7], 0);
    EXPECT_EQ(liveCommand.startMarker, 0u) << "the window's link never ticked";
    EXPECT_EQ(WindowLink().Statistics().Ticks(), 0u);
}

} // namespace
