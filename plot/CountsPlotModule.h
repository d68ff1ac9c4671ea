#pragma once
// The plot module of the installed program, as the main window loads it.

#include "plot/CountsPlotWindow.h"

#include <string>

// The factory of the plot module in the program's folders; nullptr, with
// what went wrong in `error`, when none is there or it does not load.
CountsPlotFactory LoadInstalledCountsPlotModule(std::string& error);
