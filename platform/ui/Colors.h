#pragma once
// Colour values in the 0x00BBGGRR form the program's tables are written in.

#include <cstdint>

using COLORREF = uint32_t;

constexpr COLORREF RGB(int red, int green, int blue) {
    return static_cast<COLORREF>((red & 0xFF) | ((green & 0xFF) << 8) | ((blue & 0xFF) << 16));
}

constexpr int RedOf(COLORREF colour) {
    return static_cast<int>(colour & 0xFF);
}
constexpr int GreenOf(COLORREF colour) {
    return static_cast<int>((colour >> 8) & 0xFF);
}
constexpr int BlueOf(COLORREF colour) {
    return static_cast<int>((colour >> 16) & 0xFF);
}
