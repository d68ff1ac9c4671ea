// The plot module's one entry point; everything else in it is hidden.

#include "plot/CountsPlotWindow.h"
#include "plot/CountsPlotWnd.h"

extern "C" Q_DECL_EXPORT CountsPlotWindow*
zavk_create_counts_plot(const BoardLink& link, const PolledBoard& board, DialogWindow& owner) {
    return NewCountsPlotWindow(link, board, owner);
}

static_assert(std::is_same_v<decltype(&zavk_create_counts_plot), CountsPlotFactory>,
              "the entry point is what the loader takes it for");
