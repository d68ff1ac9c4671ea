#pragma once
// Colour values in the 0x00BBGGRR form the program's tables are written in.

#include <QColor>

#include <cstdint>

using COLORREF = uint32_t;

constexpr COLORREF RGB(int red, int green, int blue) {
    return static_cast<COLORREF>((red & 0xFF) | ((green & 0xFF) << 8) | ((blue & 0xFF) << 16));
}

inline QColor ToQColor(COLORREF colour) {
    return QColor(colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF);
}

inline COLORREF ToColorRef(const QColor& colour) {
    return RGB(colour.red(), colour.green(), colour.blue());
}
