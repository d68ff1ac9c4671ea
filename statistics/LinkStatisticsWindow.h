#pragma once
// What the main window knows of the link statistics window.

#include "link/PolledBoard.h"

#include <functional>
#include <memory>
#include <string>

class BoardLink;
class DialogWindow;

class LinkStatisticsWindow {
public:
    virtual ~LinkStatisticsWindow() = default;
    // Shows the window, raised and active.
    virtual void ShowOnTop() = 0;
};

// The statistics of `link`, which polls the board `polledBoard` names, read
// from the settings file at `settingsPath`; owned by `owner`.
std::unique_ptr<LinkStatisticsWindow>
MakeLinkStatisticsWindow(BoardLink& link, std::function<PolledBoard()> polledBoard,
                         const std::string& settingsPath, DialogWindow& owner);
