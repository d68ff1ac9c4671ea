#pragma once
// What the plot of the counts shows, as plain values: the window maps its
// history onto a scene for every redraw, and the painter draws any scene on
// any canvas. Times are milliseconds since the plot opened.

#include "platform/ui/Colors.h"

#include <chrono>
#include <optional>
#include <string>
#include <vector>

struct CountPoint {
    double ms;
    double count;
};

// Points of one line unbroken by a lost link, oldest first.
using CountRun = std::vector<CountPoint>;

struct CountTrace {
    std::string name; // "[Port A]", in the legend
    COLORREF colour = 0;
    bool shown = true;
    std::vector<CountRun> runs;
};

struct LostSpan {
    double fromMs;
    double toMs;
};

struct CountRange {
    double low;
    double high;
};

enum class TimeLabels { SecondsSinceOpened, Utc };

struct PlotScene {
    // The time window, left to right edge of the plot area.
    double fromMs = 0;
    double toMs = 10000;
    TimeLabels timeLabels = TimeLabels::SecondsSinceOpened;
    std::chrono::system_clock::time_point openedAt; // the wall clock at ms 0, for UTC labels
    // Bottom to top of the plot area; without it, a nice range around the
    // shown points.
    std::optional<CountRange> counts;
    std::vector<CountTrace> traces;
    std::vector<LostSpan> lost;
    std::string title;   // a title line above the plot (a saved image's); none when empty
    bool legend = false; // a saved image's legend; on screen the window's check boxes are one
};
