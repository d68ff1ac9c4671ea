#include "plot/PlotLayout.h"

#include <algorithm>

namespace {

constexpr int TITLE_GAP = 4;  // between an axis's title and its labels
constexpr int LEGEND_GAP = 8; // below the legend

// The title line's band, a band of twice the line's height as the title of a
// saved image has had, or the padding without one.
int AboveTheLegend(const PlotTextSizes& texts) {
    return texts.titleLine ? 2 * texts.titleHeight : PLOT_PADDING;
}

} // namespace

PlotLayout LayOutPlot(const Rect& bounds, const PlotTextSizes& texts) {
    PlotLayout layout;
    if (texts.titleLine)
        layout.titleLine = {bounds.left, bounds.top, bounds.width, 2 * texts.titleHeight};
    if (texts.legendHeight > 0)
        layout.legend = {bounds.left + PLOT_PADDING, bounds.top + AboveTheLegend(texts),
                         bounds.width - 2 * PLOT_PADDING, texts.legendHeight};
    const int top = bounds.top + PlotHeadHeight(texts);

    // Count labels are centred on their ticks: the top one reaches half a
    // line above the area, the bottom one this far below its last row.
    const int halfLabelBelow = texts.labelHeight - texts.labelHeight / 2;
    layout.countLabelRight =
        bounds.left + PLOT_PADDING + std::max(texts.countLabelWidth, texts.countTitleWidth);
    const int timeLabelHalf = (texts.timeLabelWidth + 1) / 2;
    const int left = std::max(layout.countLabelRight + LABEL_GAP + TICK_LENGTH,
                              bounds.left + PLOT_PADDING + timeLabelHalf);
    const int right = bounds.Right() - PLOT_PADDING - timeLabelHalf;
    layout.countTitle = {layout.countLabelRight - texts.countTitleWidth, top, texts.countTitleWidth,
                         texts.titleHeight};
    const int areaTop = layout.countTitle.Bottom() + TITLE_GAP + texts.labelHeight / 2;

    const int timeTitleTop = bounds.Bottom() - PLOT_PADDING - texts.titleHeight;
    layout.timeLabelTop = timeTitleTop - TITLE_GAP - texts.labelHeight;
    const int bottomRow = layout.timeLabelTop - std::max(TICK_LENGTH + LABEL_GAP, halfLabelBelow);
    layout.area = {left, areaTop, std::max(0, right - left), std::max(0, bottomRow + 1 - areaTop)};
    layout.timeTitle = {left, timeTitleTop, layout.area.width, texts.titleHeight};
    return layout;
}

int PlotHeadHeight(const PlotTextSizes& texts) {
    const int legend = texts.legendHeight > 0 ? texts.legendHeight + LEGEND_GAP : 0;
    return AboveTheLegend(texts) + legend;
}
