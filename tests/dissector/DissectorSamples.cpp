// Prints datagrams made by the board link's own encoder as a text2pcap hex
// dump, one packet each, for the dissector's test. Every field carries a value
// of its own, so that a field read at the wrong offset shows.

#include "wire/Datagrams.h"

#include <cstdio>
#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;

void PrintPacket(const Bytes& bytes) {
    for (std::size_t offset = 0; offset < bytes.size(); offset += 16) {
        std::printf("%06zx", offset);
        for (std::size_t i = offset; i < bytes.size() && i < offset + 16; ++i)
            std::printf(" %02x", bytes[i]);
        std::printf("\n");
    }
    std::printf("\n");
}

template <std::size_t N> Bytes BytesOf(const std::array<uint8_t, N>& bytes) {
    return {bytes.begin(), bytes.end()};
}

CommandDatagram Command(int32_t code) {
    CommandDatagram command{};
    command.startMarker = COMMAND_START_MARKER;
    command.boardId = 3;
    command.commandCode = code;
    for (int n = 0; n < ENCODER_COUNT; ++n) {
        command.encoderType[n] = n % 2 == 0 ? ENCODER_HARDSTOP : ENCODER_ROLLOVER;
        command.encoderMin[n] = -1000 * (n + 1);
        command.encoderMax[n] = 1000 * (n + 1);
    }
    command.endMarker = COMMAND_END_MARKER;
    return command;
}

// What "Send Config" sends, with a reset order riding along.
CommandDatagram Configuration() {
    CommandDatagram command = Command(COMMAND_SEND_CONFIG);
    command.resetFlags[1] = 1;
    command.resetFlags[7] = 1;
    command.resetValues[1] = -5;
    command.resetValues[7] = 7;
    const uint8_t address[4] = {192, 168, 1, 252}, mask[4] = {255, 255, 255, 0},
                  gateway[4] = {192, 168, 1, 1}, host[4] = {192, 168, 1, 10};
    std::copy(address, address + 4, command.ipAddress);
    std::copy(mask, mask + 4, command.netMask);
    std::copy(gateway, gateway + 4, command.gateway);
    std::copy(host, host + 4, command.hostIp);
    command.sendTime = 0.25f;
    command.receiveTime = 0.5f;
    command.port = 6100;
    return command;
}

StatusDatagram Status(uint32_t firmware) {
    StatusDatagram status{};
    status.startMarker = STATUS_START_MARKER;
    status.boardId = 3;
    status.reserved0 = 0xDEADBEEF;
    const int32_t counts[ENCODER_COUNT] = {0, -1, 2147483647, -2147483647 - 1, 100, -50, 7, 8};
    std::copy(counts, counts + ENCODER_COUNT, status.encoderValue);
    for (uint32_t word = 0; word < 9; ++word)
        status.reserved1[word] = 0x01010101 * (word + 1);
    status.firmwareVersion = firmware;
    status.endMarker = STATUS_END_MARKER;
    return status;
}

} // namespace

int main() {
    PrintPacket(BytesOf(EncodeCommand(Command(0))));
    PrintPacket(BytesOf(EncodeCommand(Command(COMMAND_POLL))));
    PrintPacket(BytesOf(EncodeCommand(Configuration())));
    PrintPacket(BytesOf(EncodeStatus(Status(1234))));
    PrintPacket(BytesOf(EncodeStatus(Status(0xFFFFFFFF))));

    Bytes badEnd = BytesOf(EncodeStatus(Status(1000)));
    badEnd[STATUS_DATAGRAM_SIZE - 1] ^= 0xFF;
    PrintPacket(badEnd);
    Bytes badStart = BytesOf(EncodeCommand(Command(COMMAND_POLL)));
    badStart[0] ^= 0xFF;
    PrintPacket(badStart);
    Bytes cut = BytesOf(EncodeStatus(Status(1234)));
    cut.resize(40);
    PrintPacket(cut);
    Bytes longer = BytesOf(EncodeStatus(Status(2500)));
    longer.resize(100, 0xEE);
    PrintPacket(longer);
    return 0;
}
