#pragma once
// The program's one kind of message on Windows: OK button, exclamation icon,
// the executable's base name as caption, owned by the given window. Runs
// modally; the owner's timers keep firing underneath.

#include "platform/ui/WinApi.h"

#include <string>

int ShowMessageBox(HWND owner, const std::string& text);

// The executable's file name without its folder and its ".exe".
std::wstring ApplicationName();
