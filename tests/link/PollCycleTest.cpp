// Poll ticks through the real endpoint on loopback. The endpoint sends to
// 127.0.0.1 at its own port, so each command comes back to it. A tick takes
// in only the oldest waiting datagram: when the board's answer waits before
// the tick, the tick takes the answer and leaves its own command waiting,
// for the test to read.

#include "link/PollCycle.h"
#include "link/UdpEndpoint.h"
#include "settings/SettingsVariables.h"
#include "tests/link/StatusSamples.h"
#include "tests/support/LoopbackSocket.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>

namespace {

const char* const CONNECTED_1234 = "Connected --> Firmware Version 1.234";
const char* const NOT_CONNECTED = "Currently Not Connected";

struct IndicatorUpdate {
    std::string text;
    uint32_t colour;
    bool operator==(const IndicatorUpdate&) const = default;
};

void PrintTo(const IndicatorUpdate& update, std::ostream* out) {
    *out << '"' << update.text << "\" colour " << std::hex << update.colour;
}

const IndicatorUpdate GREEN_1234{CONNECTED_1234, STATUS_COLOUR_CONNECTED};
const IndicatorUpdate RED{NOT_CONNECTED, STATUS_COLOUR_NOT_CONNECTED};

class RecordingDisplay : public PollDisplay {
public:
    void UpdateStatusIndicator(const char* text, uint32_t colour) override {
        updates.push_back({text, colour});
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

class PollCycleTest : public PollStateTest {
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

    // One tick with `answer` waiting from `from` (the board by default). No
    // answer is a datagram of 0 bytes, which the endpoint counts as nothing.
    // Returns the command the tick sent.
    CommandDatagram Tick(const Bytes& answer = {}, LoopbackSocket* from = nullptr) {
        (from ? *from : board).SendTo(m_port, answer);
        RunPollTick(display);
        WaitForLoopbackDelivery();
        uint8_t sent[STATUS_BUFFER_SIZE] = {};
        EXPECT_EQ(UdpReceive(sent), static_cast<int>(COMMAND_DATAGRAM_SIZE));
        m_lastSent.assign(sent, sent + COMMAND_DATAGRAM_SIZE);
        return DecodeCommand(sent);
    }
    void Ticks(int count, const Bytes& answer = {}) {
        for (int i = 0; i < count; ++i)
            Tick(answer);
    }
    const Bytes& LastSentBytes() const { return m_lastSent; }

    static bool AllFlags(const CommandDatagram& sent, uint8_t value) {
        return std::all_of(std::begin(sent.resetFlags), std::end(sent.resetFlags),
                           [value](uint8_t flag) { return flag == value; });
    }
    static void OrderReset() {
        std::fill(std::begin(liveCommand.resetFlags), std::end(liveCommand.resetFlags), 1);
        std::fill(std::begin(liveCommand.resetValues), std::end(liveCommand.resetValues), 0);
    }

    LoopbackSocket board{"127.0.0.1"};

private:
    uint16_t m_port = 0;
    Bytes m_lastSent;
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

TEST_F(PollCycleTest, FirstCommandCarriesCodeZeroAndTheLoadedLimits) {
    altBoardId = 7;
    const uint8_t types[ENCODER_COUNT] = {1, 0, 0, 1, 1, 1, 0, 1};
    for (int i = 0; i < ENCODER_COUNT; ++i) {
        liveCommand.encoderType[i] = types[i];
        liveCommand.encoderMin[i] = -1000 * (i + 1);
        liveCommand.encoderMax[i] = 1000 * (i + 1);
    }

    const CommandDatagram first = Tick();
    EXPECT_EQ(first.commandCode, 0);
    EXPECT_EQ(first.boardId, 7);
    EXPECT_EQ(first.startMarker, COMMAND_START_MARKER);
    EXPECT_EQ(first.endMarker, COMMAND_END_MARKER);
    const Bytes& wire = LastSentBytes();
    EXPECT_TRUE(std::all_of(wire.begin() + 12, wire.begin() + 80, [](uint8_t b) { return b == 0; }))
        << "resets, addresses, times and port are 0 until a command sets them";
    EXPECT_EQ(std::memcmp(first.encoderType, types, sizeof types), 0);
    for (int i = 0; i < ENCODER_COUNT; ++i) {
        EXPECT_EQ(first.encoderMin[i], -1000 * (i + 1));
        EXPECT_EQ(first.encoderMax[i], 1000 * (i + 1));
    }

    EXPECT_EQ(Tick().commandCode, COMMAND_POLL);
    EXPECT_EQ(Tick().commandCode, COMMAND_POLL);
}

TEST_F(PollCycleTest, SendConfigGoesOutInExactlyOneDatagram) {
    Tick();
    liveCommand.port = 6200;
    liveCommand.boardId = 99; // as read from the window; never sent
    liveCommand.commandCode = COMMAND_SEND_CONFIG;
    pendingClear = true;

    for (int32_t expectedCode : {COMMAND_SEND_CONFIG, COMMAND_POLL, COMMAND_POLL}) {
        const CommandDatagram sent = Tick();
        EXPECT_EQ(sent.commandCode, expectedCode);
        EXPECT_EQ(sent.boardId, 1);
        EXPECT_EQ(sent.port, 6200) << "the configuration stays in every datagram";
    }
}

TEST_F(PollCycleTest, ResetWhileConnectedGoesOutInExactlyOneDatagram) {
    const Bytes status = StatusFrom(1);
    Tick(status);
    ASSERT_EQ(connected, 1);
    OrderReset();
    pendingClear = true;

    EXPECT_TRUE(AllFlags(Tick(status), 1));
    EXPECT_TRUE(AllFlags(Tick(status), 0));
    EXPECT_TRUE(AllFlags(Tick(status), 0));
}

TEST_F(PollCycleTest, ResetWhileNotConnectedGoesOutUntilPendingClearAndOnceMore) {
    // The order is stored before its message box opens; pendingClear is set
    // only after the box closes, and ticks run underneath it.
    OrderReset();
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(AllFlags(Tick(), 1)) << "tick " << i << " under the message box";
    pendingClear = true;
    EXPECT_TRUE(AllFlags(Tick(), 1));
    EXPECT_FALSE(pendingClear);
    EXPECT_TRUE(AllFlags(Tick(), 0));
}

TEST_F(PollCycleTest, ValidStatusConnectsOnThatTick) {
    const Counts counts = {-1, 2, -3, 4, -5, 6, -7, 8};
    Tick(Resized(StatusFrom(1, 1234, counts), 100));
    EXPECT_EQ(connected, 1);
    EXPECT_EQ(display.updates, std::vector{GREEN_1234});
    EXPECT_EQ(std::memcmp(lastStatus.encoderValue, counts.data(), sizeof lastStatus.encoderValue),
              0);
    EXPECT_EQ(display.refreshedFirstCounts, std::vector<int32_t>{-1});
}

TEST_F(PollCycleTest, LinkSurvivesTenTicksWithoutStatusAndIsLostOnTheEleventh) {
    const Counts counts = {11, 22, 33, 44, 55, 66, 77, 88};
    Tick(StatusFrom(1, 1234, counts));
    Ticks(LINK_TIMEOUT_TICKS);
    EXPECT_EQ(connected, 1);
    EXPECT_EQ(display.updates, std::vector{GREEN_1234})
        << "the indicator is touched on changes only";

    Tick();
    EXPECT_EQ(connected, 0);
    EXPECT_EQ(display.updates, (std::vector{GREEN_1234, RED}));

    // The counts are kept, and the table is refreshed on every tick.
    EXPECT_EQ(std::memcmp(lastStatus.encoderValue, counts.data(), sizeof lastStatus.encoderValue),
              0);
    EXPECT_EQ(display.refreshedFirstCounts, std::vector<int32_t>(12, 11));
}

TEST_F(PollCycleTest, ValidStatusAmongInvalidOnesRestartsTheCount) {
    const Bytes valid = StatusFrom(1);
    const Bytes otherBoard = StatusFrom(2);
    Tick(valid);
    Ticks(LINK_TIMEOUT_TICKS - 1, otherBoard);
    Tick(valid);
    Ticks(LINK_TIMEOUT_TICKS, otherBoard);
    EXPECT_EQ(display.updates, std::vector{GREEN_1234});
    Tick(otherBoard);
    EXPECT_EQ(display.updates, (std::vector{GREEN_1234, RED}));
}

TEST_F(PollCycleTest, NewFirmwareVersionShowsOnlyAfterReconnecting) {
    Tick(StatusFrom(1, 1234));
    Tick(StatusFrom(1, 2000));
    EXPECT_EQ(display.updates, std::vector{GREEN_1234});
    Ticks(LINK_TIMEOUT_TICKS + 1);
    Tick(StatusFrom(1, 2000));
    const IndicatorUpdate green2000{"Connected --> Firmware Version 2.000",
                                    STATUS_COLOUR_CONNECTED};
    EXPECT_EQ(display.updates, (std::vector{GREEN_1234, RED, green2000}));
}

struct StrangeAnswer {
    const char* name;
    Bytes bytes;
    const char* senderAddress;
};

void PrintTo(const StrangeAnswer& answer, std::ostream* out) {
    *out << answer.name;
}

class AnswersThatNeverConnect : public PollCycleTest,
                                public ::testing::WithParamInterface<StrangeAnswer> {};

TEST_P(AnswersThatNeverConnect, LeaveTheIndicatorRed) {
    LoopbackSocket sender(GetParam().senderAddress);
    ASSERT_TRUE(sender.IsBound());
    for (int i = 0; i < 3; ++i)
        Tick(GetParam().bytes, &sender);
    EXPECT_EQ(connected, 0);
    EXPECT_EQ(display.updates, std::vector{RED});
    const StatusBytes kept = EncodeStatus(lastStatus);
    EXPECT_TRUE(std::all_of(kept.begin(), kept.end(), [](uint8_t b) { return b == 0; }))
        << "lastStatus was written";
    EXPECT_EQ(currentFirmwareVersion, 0.0f);
}

INSTANTIATE_TEST_SUITE_P(
    PollCycle, AnswersThatNeverConnect,
    ::testing::Values(
        StrangeAnswer{"another board", StatusFrom(2), "127.0.0.1"},
        StrangeAnswer{"bad start marker", WithByteAt(StatusFrom(1), 0, 0xD1), "127.0.0.1"},
        StrangeAnswer{"bad end marker", WithByteAt(StatusFrom(1), 87, 0x0B), "127.0.0.1"},
        StrangeAnswer{"too short", Resized(StatusFrom(1), 87), "127.0.0.1"},
        StrangeAnswer{"another sender", StatusFrom(1), "127.0.0.2"}),
    [](const auto& info) {
        std::string name = info.param.name;
        std::replace(name.begin(), name.end(), ' ', '_');
        return name;
    });

} // namespace
