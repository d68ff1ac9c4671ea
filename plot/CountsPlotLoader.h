#pragma once
// Finds and loads the plot module. It is looked for only in the private
// library folder of an installed program and beside the program itself (a
// build tree, a folder unpacked anywhere): whatever is loaded runs as the
// program, so no search path, working directory or environment can add to
// where it comes from.

#include "plot/CountsPlotWindow.h"

#include <QString>
#include <QStringList>

// The folders the program looks in, in order.
QStringList CountsPlotModuleFolders();

// The factory of the first module found in `folders`; nullptr, with what went
// wrong in `error`, when none is there or it does not load. A loaded module
// stays for the rest of the process.
CountsPlotFactory LoadCountsPlotModule(const QStringList& folders, QString& error);
