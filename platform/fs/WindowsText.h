#pragma once
// Between the program's narrow texts, in the ANSI code page as the C
// library's file calls take them, and the system's wide ones; and the
// system's words for an error. Windows only.

#include <windows.h>

#include <string>

std::wstring WideFromNarrow(const std::string& text);
std::string NarrowFromWide(const std::wstring& text);

// As in "Access is denied (error 5)": the system's text without its full
// stop, and the code.
std::string SystemErrorText(DWORD error);
