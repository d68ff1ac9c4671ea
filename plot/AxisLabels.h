#pragma once
// The texts of the axes' ticks. Short enough to stay within a string's own
// buffer, so that a frame's labels allocate nothing.

#include "plot/PlotScene.h"

#include <chrono>
#include <string>

// "-5000"
std::string CountLabel(double count);

// Where a time axis counts its ticks from: the plot's opening, or for UTC
// labels the wall clock's epoch, so that they fall on whole UTC seconds.
double TimeAnchorMs(TimeLabels labels, std::chrono::system_clock::time_point openedAt);

// A time tick's text with the decimals `stepMs` needs: seconds since the plot
// opened ("12"), or the UTC time of day ("05:08:40").
std::string TimeLabel(double ms, double stepMs, TimeLabels labels,
                      std::chrono::system_clock::time_point openedAt);

// The time axis's title.
const char* TimeAxisTitle(TimeLabels labels);
