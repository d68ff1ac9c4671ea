#pragma once
// A saved image's legend: the colour and name of each line shown, in
// centred rows that wrap within the width. On screen the window's check
// boxes are the legend.

#include "plot/PlotScene.h"
#include "plot/TextSizes.h"

#include "platform/ui/Canvas.h"

#include <vector>

class PlotLegend {
public:
    // Places the shown traces' entries in rows `width` wide; the height they
    // take, 0 when none is shown.
    int LayOut(Canvas& canvas, TextSizes& labels, const std::vector<CountTrace>& traces, int width);
    // The entries placed last, from `topLeft`, in the labels' font.
    void Draw(Canvas& canvas, Point topLeft, const std::vector<CountTrace>& traces,
              COLORREF textColour) const;

private:
    struct Entry {
        std::size_t trace;
        Point at; // from the legend's top left
        Size name;
    };
    std::vector<Entry> m_entries;
    int m_rowHeight = 0;
};
