#pragma once
// A live plot of the eight counts: a time window of 10 s, 60 s or 10 min
// ending now, a line per encoder that can be hidden, pause and resume, and
// the shown ticks saved as CSV or the plot as a PNG image with a title.
// Ticks only record; the plot is redrawn by a timer, at most ten times a
// second and only when the clock or new data moves it by a pixel, so that
// drawing never delays a tick. A lost link shows as a shaded gap that grows
// while it lasts.

#include "link/BoardLink.h"
#include "link/PolledBoard.h"
#include "plot/CountsHistory.h"
#include "plot/CountsPlotWindow.h"

#include <QDialog>
#include <QElapsedTimer>
#include <QTimer>

#include <array>
#include <chrono>
#include <functional>

class CountsPlotView;
class QCheckBox;
class QComboBox;
class QPushButton;

class CCountsPlotWnd : public QDialog, public CountsPlotWindow {
    Q_OBJECT
public:
    CCountsPlotWnd(const BoardLink& link, const PolledBoard& board, QWidget* owner);
    ~CCountsPlotWnd() override;

    void RecordTick(Answer answer) override;
    void ShowOnTop() override;
    void WhenGone(std::function<void()> gone) override { m_gone = std::move(gone); }
    // Where `now` is, in ms since the plot opened, and the wall clock at ms 0;
    // tests script time with them.
    void SetClock(std::function<double()> msSinceOpened,
                  std::chrono::system_clock::time_point openedAt);

    bool SaveCsv(const QString& path) const;
    bool SaveImage(const QString& path);
    void SetPaused(bool paused);
    bool IsPaused() const { return m_paused; }
    void SetWindowSeconds(int seconds);
    // The redraw timer's check: draws when the view or the data moved by a pixel.
    void RedrawWhenMoved();
    // Draws now.
    void Redraw();
    int Redraws() const { return m_redraws; }

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    std::function<void()> m_gone;
    QWidget* BuildControls();
    // The shown window's end: now, or where the pause froze it.
    double ViewEndMs() const;
    double MsPerPixel() const;
    // "Counts of board 1 at 10.201.0.2:6100, <from> to <to> (UTC)"
    QString ImageTitle() const;
    void SaveWithDialog(bool image);

    const BoardLink& m_link;
    CountsHistory m_history;
    TickSource m_source;
    QString m_boardText;
    std::function<double()> m_clock;
    QElapsedTimer m_sinceOpened;

    CountsPlotView* m_view = nullptr;
    std::array<QCheckBox*, ENCODER_COUNT> m_shown{};
    QComboBox* m_windowChoice = nullptr;
    QPushButton* m_pauseButton = nullptr;

    QTimer m_redrawTimer;
    double m_windowMs = 10000;
    bool m_paused = false;
    double m_pausedAtMs = 0;
    bool m_dirty = true;
    double m_drawnAtMs = 0;
    double m_drawnEndMs = 0;
    int m_redraws = 0;
};
