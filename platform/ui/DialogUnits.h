#pragma once
// Dialog units to pixels, by the dialog font's base units: the average width
// of the 52 Latin letters and the font's height, as the operators' window
// system measures them.

#include "platform/ui/Geometry.h"

struct DialogBaseUnits {
    int cx; // average character width, rounded
    int cy; // character cell height
    bool operator==(const DialogBaseUnits&) const = default;
};

// The Latin letters whose width the base units average.
constexpr const char* BASE_UNIT_LETTERS = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
// From the width of those 52 letters in the dialog's font and its height.
DialogBaseUnits BaseUnitsFrom(int lettersWidth, int fontHeight);

// Rounded a * b / c, as the window system scales its units.
int RoundedMulDiv(int a, int b, int c);
int DialogUnitsToPixelsX(int units, DialogBaseUnits base);
int DialogUnitsToPixelsY(int units, DialogBaseUnits base);
Rect DialogUnitsToPixels(int x, int y, int cx, int cy, DialogBaseUnits base);
