#pragma once
// A command line from fuzz input: arguments separated by NUL bytes, at most
// 32 of them. Line ends become spaces: a message quotes a wrong argument as
// given, so one with a line end in it would take two lines.

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

inline std::vector<std::string> ArgumentsFrom(const uint8_t* data, size_t size) {
    std::vector<std::string> arguments(1);
    for (size_t i = 0; i < size && arguments.size() <= 32; ++i) {
        if (data[i] == 0)
            arguments.emplace_back();
        else if (data[i] == '\n' || data[i] == '\r')
            arguments.back() += ' ';
        else
            arguments.back() += static_cast<char>(data[i]);
    }
    return arguments;
}

// One line of words for the user: no line end inside, and not empty.
inline void RequireOneLine(const std::string& text) {
    if (text.empty() || text.find('\n') != std::string::npos)
        std::abort();
}
