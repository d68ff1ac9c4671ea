#pragma once
// The keys of the settings file and what they fill. The load binds them to
// a settings record; a test or a fuzzer binds them to variables of its own
// of the same sizes, so that a write beyond one of them shows.

#include "settings/KeywordReader.h"
#include "settings/Settings.h"

#include <cstdint>

struct NetworkSetTargets {
    uint32_t* boardId;
    char* ipAddress; // each text a 100-byte field
    char* netMask;
    char* gateway;
    char* hostIp;
    int32_t* port;
};

struct SettingsTargets {
    int32_t* encoderMin; // eight elements each
    int32_t* encoderMax;
    int32_t* encoderType;
    NetworkSetTargets def;
    NetworkSetTargets alt;
    float* sendTime;
    float* receiveTime;
};

// The fields of `settings`, and the encoder limits of `limits`.
SettingsTargets TargetsOf(Settings& settings, CommandDatagram& limits);

// ENCODER_ROLLOVER and ENCODER_HARDSTOP.
void DefineSettingsConstants(CKeywordReader& reader);
// The keys of the MinMax section.
void BindMinMaxKeys(CKeywordReader& reader, const SettingsTargets& targets);
// The keys of the Network section.
void BindNetworkKeys(CKeywordReader& reader, const SettingsTargets& targets);
