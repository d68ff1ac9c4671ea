#pragma once
// Text files in the system's own line ends, as a C text stream writes them:
// carriage return and line feed on Windows, a line feed elsewhere.

#include <string>
#include <string_view>

#ifdef _WIN32
constexpr std::string_view SYSTEM_LINE_END = "\r\n";
#else
constexpr std::string_view SYSTEM_LINE_END = "\n";
#endif

// text with each "\n" written as SYSTEM_LINE_END.
std::string WithSystemLineEnds(std::string_view text);
