// Whatever a network can hand the link. The input is a run of records, each
// one thing for the tick's transport to hand out:
//   kind byte: low 3 bits what it is (0 ends the tick's intake, 1 a
//     datagram, 2 empty, 3 oversized, 4 from a foreign sender), bit 3 a
//     "Send Config" ordered before the tick, bit 4 a reset ordered, bits 5-7
//     how late the tick comes (10 ms steps over 25 ms)
//   datagram: a length byte (times 2; 0 stands for a whole status) and the bytes
// Every tick must keep the link's rules: markers and board stamped, orders
// sent once, a refused datagram never reaching the record, the indicator
// touched only on a change, and the statistics adding up.

#include "link/BoardLink.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <optional>
#include <vector>

namespace {

void Require(bool holds) {
    if (!holds)
        std::abort();
}

class ScriptedTransport final : public DatagramTransport {
public:
    bool Send(const uint8_t* bytes, int length) override {
        Require(length == static_cast<int>(COMMAND_DATAGRAM_SIZE));
        sent = DecodeCommand(bytes);
        return true;
    }
    Intake Receive(uint8_t* buffer, int capacity) override {
        if (waiting.empty())
            return {};
        const auto [intake, bytes] = waiting.front();
        waiting.pop_front();
        std::copy_n(bytes.begin(), std::min<size_t>(bytes.size(), capacity), buffer);
        return intake;
    }

    CommandDatagram sent{};
    std::deque<std::pair<Intake, std::vector<uint8_t>>> waiting;
};

class ChangeOnlyDisplay final : public PollDisplay {
public:
    void ShowConnection(bool connected, float) override {
        Require(connected != lastConnected);
        lastConnected = connected;
    }
    void RefreshCurrentValues() override { ++refreshes; }

    std::optional<bool> lastConnected;
    long refreshes = 0;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Status datagrams read and written back give the same bytes.
    if (size >= STATUS_DATAGRAM_SIZE) {
        const StatusBytes again = EncodeStatus(DecodeStatus(data));
        Require(std::equal(again.begin(), again.end(), data));
    }

    ScriptedTransport transport;
    BoardLink link(transport);
    ChangeOnlyDisplay display;
    LinkTime now{};
    long ticks = 0;
    size_t at = 0;
    while (at < size) {
        bool sendConfig = false, reset = false;
        int lateMs = 0;
        // The records up to an end of intake make one tick.
        while (at < size) {
            const uint8_t kind = data[at++];
            sendConfig |= kind & 0x08;
            reset |= kind & 0x10;
            lateMs = (kind >> 5) * 10;
            const int what = kind & 0x07;
            if (what == 0)
                break;
            Intake intake{IntakeKind::Nothing, 0, now};
            std::vector<uint8_t> bytes;
            if (what == 1) {
                size_t length = STATUS_DATAGRAM_SIZE;
                if (at < size && data[at++])
                    length = 2u * data[at - 1];
                const size_t taken = std::min(length, size - at);
                bytes.assign(data + at, data + at + taken);
                at += taken;
                intake = {IntakeKind::Datagram, static_cast<int>(taken), now};
            } else {
                intake.kind = what == 2   ? IntakeKind::Empty
                              : what == 3 ? IntakeKind::Oversized
                                          : IntakeKind::ForeignSender;
            }
            transport.waiting.emplace_back(intake, std::move(bytes));
        }

        LinkState& state = link.State();
        if (sendConfig) {
            state.command.commandCode = COMMAND_SEND_CONFIG;
            state.pendingClear = true;
        }
        if (reset) {
            std::fill(std::begin(state.command.resetFlags), std::end(state.command.resetFlags), 1);
            state.pendingClear = true;
        }
        const StatusDatagram before = state.lastStatus;
        const size_t waiting = transport.waiting.size();
        const bool wasFirst = ticks == 0;
        now += std::chrono::milliseconds(30 + lateMs);
        const Answer answer = link.Tick(display, now);
        ++ticks;

        const CommandDatagram& sent = transport.sent;
        Require(sent.startMarker == COMMAND_START_MARKER && sent.endMarker == COMMAND_END_MARKER);
        Require(sent.boardId == 1);
        Require(sent.commandCode == (sendConfig ? COMMAND_SEND_CONFIG
                                     : wasFirst ? 0
                                                : COMMAND_POLL));
        Require(sent.resetFlags[3] == (reset ? 1 : 0));
        Require(state.command.commandCode == COMMAND_POLL && !state.pendingClear);
        Require(state.command.resetFlags[3] == 0);
        Require(state.connected == 0 || state.connected == 1);
        Require((answer == Answer::Valid) == (state.ticksSinceValid == 0));
        if (answer != Answer::Valid)
            Require(std::memcmp(&before, &state.lastStatus, sizeof before) == 0);
        else
            Require(IsValidStatus(EncodeStatus(state.lastStatus).data(),
                                  static_cast<int>(STATUS_DATAGRAM_SIZE), 1));
        Require(display.refreshes == ticks);
        // Everything waiting is taken in, up to the bound.
        Require(transport.waiting.size() ==
                waiting - std::min<size_t>(waiting, MAX_DATAGRAMS_PER_TICK));
        transport.waiting.clear();
    }

    const LinkStatistics& statistics = link.Statistics();
    Require(statistics.Ticks() == static_cast<uint64_t>(ticks));
    Require(statistics.Sent() == static_cast<uint64_t>(ticks));
    Require(statistics.Answers(Answer::Nothing) <= statistics.Ticks());
    if (const auto share = statistics.ValidShare())
        Require(*share >= 0 && *share <= 1);
    return 0;
}
