#pragma once
// How the plot looks: its fonts and colours. Its texts are in the dialogs'
// face (Liberation Sans stands in for Arial on Linux), the same on both
// systems and no font more for the program to load.

#include "platform/ui/Colors.h"
#include "platform/ui/FontChoice.h"

struct PlotStyle {
    FontChoice labelFont{"Arial", -12, FONT_WEIGHT_NORMAL};
    FontChoice titleFont{"Arial", -12, FONT_WEIGHT_BOLD}; // axis titles and the title line
    COLORREF background = RGB(255, 255, 255);
    COLORREF text = RGB(0x40, 0x40, 0x44);
    COLORREF axisLine = RGB(0xd6, 0xd6, 0xd6); // the axes and their tick marks
    COLORREF grid = RGB(0xe2, 0xe2, 0xe2);
    // The status indicator's red at a sixth over the background and over the
    // grid: the canvas fills opaquely, so the band is drawn first and the
    // grid over it in its tinted colour.
    COLORREF lostBand = RGB(255, 215, 215);
    COLORREF lostGrid = RGB(231, 191, 191);
};
