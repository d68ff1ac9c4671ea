#pragma once
// The window's settings variables: the fields of the process's one settings
// record, under the names the window's code reads. Built-in values from
// process start, overwritten once at start-up by LoadSettings.

#include "settings/Settings.h"

#include <cstdint>

// The process's one record; the variables below are its fields.
Settings& ProcessSettings();

extern uint32_t& defBoardId;
extern char (&defIpAddress)[SETTING_TEXT_SIZE];
extern char (&defNetMask)[SETTING_TEXT_SIZE];
extern char (&defGateway)[SETTING_TEXT_SIZE];
extern char (&defHostIp)[SETTING_TEXT_SIZE];
extern int32_t& defPort;

extern uint32_t& altBoardId;
extern char (&altIpAddress)[SETTING_TEXT_SIZE];
extern char (&altNetMask)[SETTING_TEXT_SIZE];
extern char (&altGateway)[SETTING_TEXT_SIZE];
extern char (&altHostIp)[SETTING_TEXT_SIZE];
extern int32_t& altPort;

extern float& sendTimeSetting;
extern float& receiveTimeSetting;
extern int32_t (&encoderTypeSetting)[ENCODER_COUNT];

// Puts every variable back to its built-in value; start-up state for tests.
void RestoreBuiltInSettings();
