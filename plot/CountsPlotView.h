#pragma once
// The plot of the counts on screen: a plain widget that paints its scene
// through the shared painter, opaquely, with no background erased first. A
// new frame repaints what moves, the plot area and the time axis's labels
// below it; the rest only when the count axis or the layout changes.

#include "plot/CountsPlotPainter.h"
#include "plot/PlotScene.h"

#include <QImage>
#include <QWidget>

class CountsPlotView : public QWidget {
    Q_OBJECT
public:
    explicit CountsPlotView(QWidget* parent);

    PlotScene& Scene() { return m_scene; }
    // Where the last paint put the plot area.
    const Rect& PlotArea() const { return m_painter.PlotArea(); }
    // Repaints what the scene's change moves.
    void SceneChanged();
    // The scene under a title line and over a legend, at the view's width,
    // the plot keeping its size on screen.
    QImage ImageWithTitle(const std::string& title) const;

signals:
    // The plot area took another width: the window thins its lines to it.
    void PlotAreaResized();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QRegion MovingRegion() const;

    CountsPlotPainter m_painter;
    PlotScene m_scene;
};
