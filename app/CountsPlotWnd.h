#pragma once
// A live chart of the eight counts: a time window of 10 s, 60 s or 10 min,
// a line per encoder that can be hidden, pause and resume, and the shown
// data saved as CSV or as a PNG image. Ticks only record; the chart is
// redrawn by a timer, at most twenty times a second and only as often as
// the newest data moves it by a pixel, so that drawing never delays a tick.

#include "app/CountsHistory.h"
#include "app/CountsPlotWindow.h"
#include "link/BoardLink.h"

#include <QElapsedTimer>
#include <QTimer>
#include <QValueAxis>

#include <array>
#include <vector>

class CountsChartView;
class QCheckBox;
class QChart;
class QComboBox;
class QLineSeries;
class QPushButton;

class CCountsPlotWnd : public CountsPlotWindow {
    Q_OBJECT
public:
    CCountsPlotWnd(const BoardLink& link, QWidget* owner);
    ~CCountsPlotWnd() override;

    void RecordTick(Answer answer) override;
    // Where `now` is for the next record, in ms since the plot opened; tests
    // script time with it.
    void SetClock(std::function<double()> msSinceOpened) { m_clock = std::move(msSinceOpened); }

    bool SaveCsv(const QString& path) const;
    bool SaveImage(const QString& path);
    void SetPaused(bool paused);
    bool IsPaused() const { return m_paused; }
    void SetWindowSeconds(int seconds);
    // Draws now; the redraw timer calls it when the data has moved.
    void Redraw();
    int Redraws() const { return m_redraws; }

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    QWidget* BuildControls();
    void OnRedrawTimer();
    // The shown window's end: the newest data, or where the pause froze it.
    double ViewEndMs() const;
    void SaveWithDialog(bool image);

    const BoardLink& m_link;
    CountsHistory m_history;
    std::function<double()> m_clock;
    QElapsedTimer m_sinceOpened;

    QChart* m_chart = nullptr;
    CountsChartView* m_view = nullptr;
    QValueAxis* m_timeAxis = nullptr;
    QValueAxis* m_countAxis = nullptr;
    // On no chart: works out the count axis's nice range, which the chart's
    // axis then takes only when it changes; every range given to an axis on
    // the chart lays the chart out again.
    QValueAxis m_niceCounts;
    // Empty series: they give the legend its names and colours.
    std::array<QLineSeries*, ENCODER_COUNT> m_legend{};
    std::array<QCheckBox*, ENCODER_COUNT> m_shown{};
    QComboBox* m_windowChoice = nullptr;
    QPushButton* m_pauseButton = nullptr;

    QTimer m_redrawTimer;
    QElapsedTimer m_sinceRedraw;
    double m_windowMs = 10000;
    bool m_paused = false;
    double m_pausedAtMs = 0;
    bool m_dirty = true;
    int m_redraws = 0;
};
