#pragma once
// Where the parts of the plot go in its rectangle: the plot area takes what
// the title line, the legend and the axes' labels and titles leave, so that
// no text overlaps another or the area.

#include "platform/ui/Geometry.h"

constexpr int TICK_LENGTH = 4;   // the axes' tick marks, outside the area
constexpr int LABEL_GAP = 3;     // between a tick mark and its label
constexpr int PLOT_PADDING = 12; // around everything

// What the layout needs to know of the texts around the area.
struct PlotTextSizes {
    int labelHeight = 0;
    int titleHeight = 0;
    int countLabelWidth = 0; // the widest
    int countTitleWidth = 0;
    int timeLabelWidth = 0; // the widest
    bool titleLine = false;
    int legendHeight = 0; // 0 without a legend
    bool operator==(const PlotTextSizes&) const = default;
};

struct PlotLayout {
    Rect titleLine; // empty without one
    Rect legend;    // empty without one
    Rect countTitle;
    int countLabelRight = 0; // where the count labels end, right-aligned
    int timeLabelTop = 0;
    Rect timeTitle;
    // The lines, bands and grid; the axes are its left column and bottom row.
    Rect area;
};

PlotLayout LayOutPlot(const Rect& bounds, const PlotTextSizes& texts);
// How far below the top of its rectangle the plot's count title begins: past
// the padding, or the title line and the legend.
int PlotHeadHeight(const PlotTextSizes& texts);
