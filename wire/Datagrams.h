#pragma once
// The two datagrams exchanged with the encoder board. The wire form is little-endian whatever the
// host: EncodeCommand and DecodeStatus convert explicitly.

#include <array>
#include <cstddef>
#include <cstdint>

constexpr int ENCODER_COUNT = 8;

constexpr uint32_t COMMAND_START_MARKER = 0x10203040;
constexpr uint32_t COMMAND_END_MARKER = 0x01020304;
constexpr uint32_t STATUS_START_MARKER = 0xA0B0C0D0;
constexpr uint32_t STATUS_END_MARKER = 0x0A0B0C0D;

constexpr int32_t COMMAND_POLL = 1;
constexpr int32_t COMMAND_SEND_CONFIG = 256;

constexpr uint8_t ENCODER_ROLLOVER = 0;
constexpr uint8_t ENCODER_HARDSTOP = 1;

constexpr std::size_t COMMAND_DATAGRAM_SIZE = 156;
constexpr std::size_t STATUS_DATAGRAM_SIZE = 88;

// PC to board, sent on every poll tick.
struct CommandDatagram {
    uint32_t startMarker;
    int32_t boardId;
    int32_t commandCode;
    uint8_t resetFlags[ENCODER_COUNT];
    int32_t resetValues[ENCODER_COUNT];
    uint8_t ipAddress[4];
    uint8_t netMask[4];
    uint8_t gateway[4];
    uint8_t hostIp[4];
    float sendTime;
    float receiveTime;
    int32_t port;
    uint8_t encoderType[ENCODER_COUNT];
    int32_t encoderMin[ENCODER_COUNT];
    int32_t encoderMax[ENCODER_COUNT];
    uint32_t endMarker;
};

// Board to PC, 22 little-endian words.
struct StatusDatagram {
    uint32_t startMarker;
    int32_t boardId;
    uint32_t reserved0;
    int32_t encoderValue[ENCODER_COUNT];
    uint32_t reserved1[9];
    uint32_t firmwareVersion;
    uint32_t endMarker;
};

// The in-memory records mirror the wire layout field for field.
static_assert(sizeof(CommandDatagram) == COMMAND_DATAGRAM_SIZE);
static_assert(offsetof(CommandDatagram, resetValues) == 20);
static_assert(offsetof(CommandDatagram, ipAddress) == 52);
static_assert(offsetof(CommandDatagram, encoderType) == 80);
static_assert(offsetof(CommandDatagram, encoderMin) == 88);
static_assert(offsetof(CommandDatagram, endMarker) == 152);
static_assert(sizeof(StatusDatagram) == STATUS_DATAGRAM_SIZE);
static_assert(offsetof(StatusDatagram, encoderValue) == 12);
static_assert(offsetof(StatusDatagram, firmwareVersion) == 80);

using CommandBytes = std::array<uint8_t, COMMAND_DATAGRAM_SIZE>;
using StatusBytes = std::array<uint8_t, STATUS_DATAGRAM_SIZE>;

CommandBytes EncodeCommand(const CommandDatagram& command);
CommandDatagram DecodeCommand(const uint8_t* bytes);
StatusBytes EncodeStatus(const StatusDatagram& status);
StatusDatagram DecodeStatus(const uint8_t* bytes);

// What the acceptance test makes of a received datagram, in the order it
// tests. A datagram shorter than a status is refused: its tail would be
// whatever the buffer held before.
enum class StatusVerdict { Valid, TooShort, WrongMarker, OtherBoard };
StatusVerdict JudgeStatus(const uint8_t* bytes, int length, uint32_t expectedBoardId);
bool IsValidStatus(const uint8_t* bytes, int length, uint32_t expectedBoardId);

// firmwareVersion taken as unsigned, divided by 1000 and rounded once to float.
float FirmwareVersionOf(const StatusDatagram& status);
