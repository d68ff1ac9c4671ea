#pragma once
// A small window of live figures about the board link: which board it polls
// and from which settings file, what was sent, what came back and why answers
// were refused, round-trip times and the tick period. Non-modal; it reads the
// link at most four times a second.

#include "link/PolledBoard.h"
#include "statistics/LinkStatisticsWindow.h"

#include <QDialog>
#include <QTimer>

#include <functional>
#include <vector>

class BoardLink;
class QFormLayout;
class QLabel;
class QLineEdit;

class CLinkStatisticsWnd : public QDialog, public LinkStatisticsWindow {
    Q_OBJECT
public:
    CLinkStatisticsWnd(BoardLink& link, std::function<PolledBoard()> polledBoard,
                       const QString& settingsPath, QWidget* owner);

    void ShowOnTop() override;
    // Reads the link now; the timer calls it while the window is shown.
    void Refresh();

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    // A figure's row: its text comes from `figure` on each refresh.
    void AddRow(QFormLayout* form, const QString& name, std::function<QString()> figure);
    QFormLayout* AddGroup(const QString& title);
    // The board polled, its port's trouble and the settings file, as lines
    // that wrap rather than cut a long path.
    void AddBoardHeader(const QString& settingsPath);
    void RefreshBoardHeader();

    struct Row {
        QLabel* label;
        QLineEdit* value;
        std::function<QString()> figure;
    };

    BoardLink& m_link;
    std::function<PolledBoard()> m_polledBoard;
    QLabel* m_board = nullptr;
    QLabel* m_portProblem = nullptr;
    std::vector<Row> m_rows;
    QTimer m_refresh;
};
