#pragma once
// The chart of the counts: Qt Charts draws the axes and grid; the lines and
// the shading of a lost link are drawn here, as plain polylines over the plot area,
// because a chart series rebuilds paths and hit shapes for every point on
// every change, which costs a tick's budget at twenty frames a second.

#include "plot/CountsHistory.h"

#include <QChartView>

#include <array>
#include <vector>

class CountsChartView : public QChartView {
    Q_OBJECT
public:
    using Runs = std::vector<std::vector<PlotPoint>>;

    CountsChartView(QChart* chart, const std::array<QColor, ENCODER_COUNT>& colours,
                    QWidget* parent);

    // What to draw: each encoder's runs (empty for a hidden one) over the
    // spans where the link was lost, in the window from fromMs to toMs,
    // counts from low to high.
    void Show(std::array<Runs, ENCODER_COUNT> runs, std::vector<TimeSpan> lost, double fromMs,
              double toMs, double low, double high);

protected:
    void drawForeground(QPainter* painter, const QRectF& rect) override;

private:
    std::array<QColor, ENCODER_COUNT> m_colours;
    std::array<Runs, ENCODER_COUNT> m_runs;
    std::vector<TimeSpan> m_lost;
    double m_fromMs = 0, m_toMs = 1, m_low = 0, m_high = 1;
};
