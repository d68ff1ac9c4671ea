// The simulator's handling of whatever reaches its port. The input is a
// header of board settings, then datagrams, each after a pause:
//   header, 24 bytes: five fault shares (byte / 255: drop, delay, bad
//     markers, wrong board, cut short), the delay in ms, the seed, a
//     silence byte (low half: silent after that many 10 ms, high half: for
//     that many 10 ms, 0 without end; 0 as a whole: never silent), eight
//     rates as little-endian 16-bit counts per second
//   datagram: pause in ms, length (0 stands for a whole command), bytes
// Counts must stay within the limits of the last command taken in, and every
// answer must be a status datagram or a piece of one.

#include "tools/board-sim/BoardSimulator.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <optional>

namespace {

using std::chrono::milliseconds;

class Input {
public:
    Input(const uint8_t* data, size_t size) : m_data(data), m_size(size) {}

    bool Empty() const { return m_size == 0; }
    uint8_t Byte() { return m_size > 0 ? (--m_size, *m_data++) : 0; }
    int16_t Short() {
        const uint8_t low = Byte();
        return static_cast<int16_t>(low | Byte() << 8);
    }
    // Up to count bytes: where they start, and how many there are.
    std::pair<const uint8_t*, size_t> Bytes(size_t count) {
        const auto taken = std::make_pair(m_data, std::min(count, m_size));
        m_data += taken.second;
        m_size -= taken.second;
        return taken;
    }

private:
    const uint8_t* m_data;
    size_t m_size;
};

BoardSettings SettingsFrom(Input& input) {
    BoardSettings settings;
    for (double* share :
         {&settings.faults.drop, &settings.faults.delay, &settings.faults.badMarkers,
          &settings.faults.wrongBoard, &settings.faults.cutShort})
        *share = input.Byte() / 255.0;
    settings.delay = milliseconds(input.Byte());
    settings.seed = input.Byte();
    if (const uint8_t silence = input.Byte()) {
        settings.silentAfter = milliseconds(10 * (silence & 0x0F));
        if (silence >> 4)
            settings.silentFor = milliseconds(10 * (silence >> 4));
    }
    for (double& rate : settings.rates)
        rate = input.Short();
    return settings;
}

bool WithinLimits(const std::array<int32_t, ENCODER_COUNT>& counts, const CommandDatagram& limits) {
    for (int n = 0; n < ENCODER_COUNT; ++n) {
        const int32_t min = limits.encoderMin[n];
        const int32_t max = limits.encoderMax[n];
        const bool configured = min <= max && !(min == 0 && max == 0);
        if (configured && (counts[n] < min || counts[n] > max))
            return false;
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Input input(data, size);
    const BoardSettings settings = SettingsFrom(input);
    SimTime now{};
    BoardSimulator board(settings, now);
    const Ipv4Endpoint utility{0x7F000001, 6100};
    std::optional<CommandDatagram> limits;

    while (!input.Empty()) {
        now += milliseconds(input.Byte());
        const uint8_t length = input.Byte();
        const auto [bytes, count] = input.Bytes(length == 0 ? COMMAND_DATAGRAM_SIZE : length);
        const long takenBefore = board.Counters().commands;
        board.Receive(bytes, count, utility, now);
        if (board.Counters().commands > takenBefore)
            limits = DecodeCommand(bytes);

        for (const OutgoingAnswer& answer : board.TakeDue(now))
            if (answer.bytes.empty() || answer.bytes.size() > STATUS_DATAGRAM_SIZE)
                std::abort();
        if (limits && !WithinLimits(board.Counts(now), *limits))
            std::abort();
    }
    return 0;
}
