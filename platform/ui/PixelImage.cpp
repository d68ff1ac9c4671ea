#include "platform/ui/PixelImage.h"

#include <algorithm>

COLORREF PixelImage::At(int x, int y) const {
    return ColourOfPixel(Row(y)[x]);
}

PixelImage PixelImage::FlippedVertically() const {
    PixelImage flipped(m_size);
    for (int y = 0; y < m_size.height; ++y)
        std::copy_n(Row(y), m_size.width, flipped.Row(m_size.height - 1 - y));
    return flipped;
}
