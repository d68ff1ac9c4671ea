#pragma once
// What the main window knows of the plot of the counts. The plot is built as
// a module of its own and loaded the first time it opens.

#include "link/LinkStatistics.h"
#include "link/PolledBoard.h"

#include <QDialog>

class BoardLink;

class CountsPlotWindow : public QDialog {
public:
    using QDialog::QDialog;

    // What the tick just took in: the counts of a valid answer, or none,
    // while the link holds or where it is lost.
    virtual void RecordTick(Answer answer) = 0;
};

// Makes a plot window of `link`, which polls `board`, owned by `owner`.
using CountsPlotFactory = CountsPlotWindow* (*)(const BoardLink& link, const PolledBoard& board,
                                                QWidget* owner);

// The factory's name in the module.
inline constexpr const char* COUNTS_PLOT_FACTORY_SYMBOL = "zavk_create_counts_plot";
