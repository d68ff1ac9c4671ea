#pragma once
// What the link statistics window shows, in words and toolkit-free: its
// groups of figures, each figure's name and how its text is read from the
// link's statistics.

#include "link/LinkStatistics.h"

#include <functional>
#include <string>
#include <vector>

struct StatisticsFigure {
    std::string name; // "Polls sent"
    std::function<std::string(const LinkStatistics& statistics, LinkTime now)> text;
};

struct StatisticsGroup {
    std::string title;
    std::vector<StatisticsFigure> figures;
};

// The window's groups of figures, top to bottom.
const std::vector<StatisticsGroup>& StatisticsGroups();

// The time since the last valid answer: "2.50 s", "42 s", "3 min 05 s", "2 h 07 min".
std::string DurationText(Milliseconds since);

// "board 1 at ..." as a line of its own: "Board 1 at ...".
std::string Sentence(std::string text);
