#pragma once
// The program's settings: built-in values, overwritten once at start-up by
// the settings file, unchanged afterwards.

#include <cstdint>

constexpr int SETTING_TEXT_SIZE = 100;

extern uint32_t defBoardId;
extern char defIpAddress[SETTING_TEXT_SIZE];
extern char defNetMask[SETTING_TEXT_SIZE];
extern char defGateway[SETTING_TEXT_SIZE];
extern char defHostIp[SETTING_TEXT_SIZE];
extern int32_t defPort;

extern uint32_t altBoardId;
extern char altIpAddress[SETTING_TEXT_SIZE];
extern char altNetMask[SETTING_TEXT_SIZE];
extern char altGateway[SETTING_TEXT_SIZE];
extern char altHostIp[SETTING_TEXT_SIZE];
extern int32_t altPort;

extern float sendTimeSetting;
extern float receiveTimeSetting;
extern int32_t encoderTypeSetting[8];

// Puts every variable back to its built-in value; start-up state for tests.
void RestoreBuiltInSettings();
