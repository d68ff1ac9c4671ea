#pragma once
// A picture as plain 32-bit pixels, 0xFFRRGGBB, rows from the top: the
// layout both Qt's RGB32 images and a top-down 32-bit device-independent
// bitmap take without conversion.

#include "platform/ui/Colors.h"
#include "platform/ui/Geometry.h"

#include <cstddef>
#include <cstdint>
#include <vector>

class PixelImage {
public:
    PixelImage() = default;
    explicit PixelImage(Size size)
        : m_size(size), m_pixels(static_cast<std::size_t>(size.width) * size.height) {}

    Size GetSize() const { return m_size; }
    bool IsNull() const { return m_pixels.empty(); }
    uint32_t* Row(int y) { return m_pixels.data() + static_cast<std::size_t>(y) * m_size.width; }
    const uint32_t* Row(int y) const {
        return m_pixels.data() + static_cast<std::size_t>(y) * m_size.width;
    }
    const uint32_t* Bits() const { return m_pixels.data(); }
    COLORREF At(int x, int y) const;
    // The rows in reverse order.
    PixelImage FlippedVertically() const;
    bool operator==(const PixelImage&) const = default;

private:
    Size m_size;
    std::vector<uint32_t> m_pixels;
};

constexpr uint32_t PixelOf(int red, int green, int blue) {
    return 0xFF000000u | (static_cast<uint32_t>(red & 0xFF) << 16) |
           (static_cast<uint32_t>(green & 0xFF) << 8) | static_cast<uint32_t>(blue & 0xFF);
}

constexpr COLORREF ColourOfPixel(uint32_t pixel) {
    return RGB(static_cast<int>((pixel >> 16) & 0xFF), static_cast<int>((pixel >> 8) & 0xFF),
               static_cast<int>(pixel & 0xFF));
}
