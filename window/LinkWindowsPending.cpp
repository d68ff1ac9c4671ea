// Where the plot window is not built yet (the Windows front-end, until it is
// written over platform/ui), its menu entry says so.

#include "platform/ui/DialogWindow.h"
#include "plot/CountsPlotWindow.h"

CountsPlotWindow* NewCountsPlotWindow(const BoardLink&, const PolledBoard&, DialogWindow& owner) {
    owner.MessageBox("The plot is not in this build of the program yet.", "Plot Counts");
    return nullptr;
}
