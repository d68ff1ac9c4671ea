#pragma once
// printf-style formatting into a caller's buffer of 200 characters,
// terminator included; longer results are cut. Every formatted text of the
// window, the status indicator and the table goes through it.

#include <cstdarg>
#include <cstdio>

constexpr int FORMAT200_SIZE = 200;

#if defined(__GNUC__)
__attribute__((format(printf, 2, 3)))
#endif
inline int
Format200(char (&buffer)[FORMAT200_SIZE], const char* format, ...) {
    va_list args;
    va_start(args, format);
    const int length = std::vsnprintf(buffer, FORMAT200_SIZE, format, args);
    va_end(args);
    return length;
}
