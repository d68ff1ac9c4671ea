#pragma once
// A shaded button drawn over any canvas: its face, a dark outline with a
// one-pixel bevel (raised at rest, sunken when down), the caption centred in
// the canvas's current font (one pixel down and to the right while down), and
// the focus rectangle.

#include "platform/ui/Canvas.h"
#include "platform/ui/PixelImage.h"

#include <string_view>

struct ShadeButtonColours {
    COLORREF shadow; // the outline
    COLORREF light;  // the lit side of the bevel
    COLORREF dark;   // its shaded side
    COLORREF text;   // the caption and the focus rectangle
};

struct ShadeButtonState {
    bool down = false;
    bool focused = false;
};

void PaintShadeButton(Canvas& canvas, const PixelImage& face, const ShadeButtonColours& colours,
                      std::string_view caption, ShadeButtonState state);
