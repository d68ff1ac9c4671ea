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

// An address setting's text as one value, the way the window's address
// controls take it: "a.b.c.d", first number in the top byte; only the low
// 8 bits of each number count, and a number the text lacks counts as 0.
uint32_t AddressValueOf(const char* text);

// Puts every variable back to its built-in value; start-up state for tests.
void RestoreBuiltInSettings();
