#pragma once
// Dialog units to pixels, by the dialog font's base units: the average width
// of the 52 Latin letters and the font's height, as the operators' window
// system measures them.

#include <QFont>
#include <QRect>

struct DialogBaseUnits {
    int cx; // average character width, rounded
    int cy; // character cell height
};

// The font a template names, at its point size on a 96 dpi logical screen.
// Faces missing here fall back to metric-compatible ones.
QFont TemplateFont(const char* face, int pointSize);

DialogBaseUnits BaseUnitsOf(const QFont& font);
int DialogUnitsToPixelsX(int units, DialogBaseUnits base);
int DialogUnitsToPixelsY(int units, DialogBaseUnits base);
QRect DialogUnitsToPixels(int x, int y, int cx, int cy, DialogBaseUnits base);
