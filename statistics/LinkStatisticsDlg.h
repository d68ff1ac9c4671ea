#pragma once
// A small window of live figures about the board link: which board it polls
// and from which settings file, what was sent, what came back and why answers
// were refused, round-trip times and the tick period. Non-modal, owned by
// the main window; while shown it reads the link twice a second.

#include "link/PolledBoard.h"
#include "platform/ui/DialogWindow.h"
#include "statistics/LinkStatisticsWindow.h"

#include <functional>
#include <string>

class BoardLink;

class CLinkStatisticsDlg : public DialogWindow, public LinkStatisticsWindow {
public:
    CLinkStatisticsDlg(BoardLink& link, std::function<PolledBoard()> polledBoard,
                       std::string settingsPath, DialogWindow& owner);

    // Shows the window, raised and active, and refreshes it from now on.
    void ShowOnTop() override;
    // Reads the link now.
    void Refresh();

protected:
    bool OnInitDialog() override;
    // Stops with the first tick that finds the window hidden.
    void OnTimer(int timerId) override;

private:
    void SetText(int id, const std::string& text);

    BoardLink& m_link;
    std::function<PolledBoard()> m_polledBoard;
    std::string m_settingsPath;
};
