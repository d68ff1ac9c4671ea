#pragma once
// The sizes of texts in one font, each measured once: a plot shows the same
// few labels frame after frame. Kept for the painter's life, which is one
// window's, on one screen.

#include "platform/ui/Canvas.h"

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <utility>

class TextSizes {
public:
    explicit TextSizes(FontChoice font) : m_font(std::move(font)) {}

    const FontChoice& Font() const { return m_font; }
    // Measures a new text in this font, which the canvas keeps afterwards.
    Size Of(Canvas& canvas, std::string_view text);
    // The height of a line.
    int LineHeight(Canvas& canvas) { return Of(canvas, "0").height; }

private:
    FontChoice m_font;
    std::map<std::string, Size, std::less<>> m_sizes;
};
