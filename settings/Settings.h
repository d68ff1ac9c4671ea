#pragma once
// The program's settings as one record: two network sets (DEF, shown in the
// window's boxes at start; ALT, the board polled), the board's two times and
// the encoders' types. The settings file overwrites what it names; the
// window keeps one record for the process, the companion programs their own.

#include "wire/Datagrams.h"

#include <cstdint>

constexpr int SETTING_TEXT_SIZE = 100;

struct NetworkSettings {
    uint32_t boardId;
    char ipAddress[SETTING_TEXT_SIZE];
    char netMask[SETTING_TEXT_SIZE];
    char gateway[SETTING_TEXT_SIZE];
    char hostIp[SETTING_TEXT_SIZE];
    int32_t port;
};

struct Settings {
    NetworkSettings def;
    NetworkSettings alt;
    float sendTime;
    float receiveTime;
    int32_t encoderType[ENCODER_COUNT];
};

constexpr NetworkSettings BUILT_IN_NETWORK{
    1, "192.168.1.252", "255.255.255.0", "192.168.1.1", "192.168.1.1", 6100,
};

// What holds until a settings file says otherwise.
constexpr Settings BUILT_IN_SETTINGS{
    BUILT_IN_NETWORK, BUILT_IN_NETWORK, 0.1f, 0.01f, {},
};
