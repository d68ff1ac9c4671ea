#pragma once
// The plot of the counts drawn on any canvas, the same on every front-end:
// the lost link's bands, the grid, the axes with their ticks, labels and
// titles, a line per shown encoder clipped to the plot area, and on a saved
// image a title line and a legend. It redraws up to ten times a second, so
// it keeps its buffers, measures each text once and lays the plot out again
// only when the texts around it or its rectangle change. One painter per
// window: what it measured holds for that window's screen.

#include "plot/AxisScale.h"
#include "plot/PlotLayout.h"
#include "plot/PlotLegend.h"
#include "plot/PlotScene.h"
#include "plot/PlotStyle.h"
#include "plot/TextSizes.h"

#include "platform/ui/Canvas.h"

#include <string>
#include <vector>

class PlotMapping;

class CountsPlotPainter {
public:
    explicit CountsPlotPainter(const PlotStyle& style = {});

    void Paint(Canvas& canvas, const Rect& bounds, const PlotScene& scene);
    // Only what `dirty` needs of the lines: a window repainting a strip.
    void Paint(Canvas& canvas, const Rect& bounds, const PlotScene& scene, const Rect& dirty);

    // Where the last paint put the plot area: the window thins its points to
    // as many columns as the area is wide.
    const Rect& PlotArea() const { return m_layout.area; }
    const PlotLayout& Layout() const { return m_layout; }
    // The count axis of the last paint, and the one a scene will have: a
    // window repaints the axis's labels only when they differ.
    const AxisScale& CountScale() const { return m_countScale; }
    AxisScale CountScaleFor(const PlotScene& scene) const;
    // The widest time label, and whether the last paint left one out for
    // want of room: a window that scrolls the view repaints half a label's
    // width around what it brings in, and all of it when labels were left out.
    int WidestTimeLabel() const { return m_laidOutFor.timeLabelWidth; }
    bool TimeLabelsLeftOut() const { return m_timeLabelsLeftOut; }
    // How much taller than the plot alone the scene's title line and legend
    // make it at `width`: a saved image grows by this to keep the plot's size.
    int TitleAndLegendHeight(Canvas& canvas, const PlotScene& scene, int width);

private:
    struct Label {
        double value;
        std::string text;
        Size size;
    };

    // The legend's rows within `width`, laid out for drawing; 0 without one.
    int LegendHeight(Canvas& canvas, const PlotScene& scene, int width);
    void MakeLabels(Canvas& canvas, const PlotScene& scene);
    void LayOut(Canvas& canvas, const Rect& bounds, const PlotScene& scene);

    void DrawLostBands(Canvas& canvas, const PlotMapping& mapping,
                       const std::vector<LostSpan>& lost);
    void DrawGrid(Canvas& canvas, const PlotMapping& mapping) const;
    void DrawAxes(Canvas& canvas, const PlotMapping& mapping) const;
    void DrawTraces(Canvas& canvas, const PlotMapping& mapping, const Rect& dirty,
                    const std::vector<CountTrace>& traces);
    void DrawLabels(Canvas& canvas, const PlotMapping& mapping);
    void DrawTitles(Canvas& canvas, const PlotScene& scene);

    PlotStyle m_style;
    TextSizes m_labelSizes;
    TextSizes m_titleSizes;
    PlotLegend m_legend;

    AxisScale m_countScale;
    AxisScale m_timeScale;
    std::vector<Label> m_countLabels;
    std::vector<Label> m_timeLabels;
    bool m_timeLabelsLeftOut = false;

    Rect m_laidOutIn;
    PlotTextSizes m_laidOutFor;
    PlotLayout m_layout;
    struct Columns {
        int left;
        int right; // inside
    };
    std::vector<Columns> m_bands; // left to right, apart
    std::vector<Point> m_pixels;
};
