#include "plot/CountsPlotView.h"

#include "platform/ui/QtCanvas.h"
#include "platform/ui/QtConvert.h"

#include <QPaintEvent>
#include <QPainter>

CountsPlotView::CountsPlotView(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void CountsPlotView::SceneChanged() {
    if (PlotArea().IsEmpty() || m_painter.CountScaleFor(m_scene) != m_painter.CountScale())
        update();
    else
        update(MovingRegion());
}

// The area from its left axis to the view's right edge, and the strip of
// time labels below it across the whole width, where labels reach past the
// area's ends.
QRegion CountsPlotView::MovingRegion() const {
    const PlotLayout& layout = m_painter.Layout();
    const Rect& area = layout.area;
    QRegion region(area.left, area.top, width() - area.left, area.height);
    return region.united(QRect(0, area.Bottom(), width(), layout.timeTitle.top - area.Bottom()));
}

void CountsPlotView::paintEvent(QPaintEvent* event) {
    const Rect areaBefore = PlotArea();
    {
        QPainter painter(this);
        QtCanvas canvas(painter, event->region());
        m_painter.Paint(canvas, ToRect(rect()), m_scene);
    }
    if (PlotArea() == areaBefore)
        return;
    // What lay outside the region painted moved with the layout.
    if (!QRegion(rect()).subtracted(event->region()).isEmpty())
        update();
    if (PlotArea().width != areaBefore.width)
        emit PlotAreaResized();
}

QImage CountsPlotView::ImageWithTitle(const std::string& title) const {
    PlotScene titled = m_scene;
    titled.title = title;
    titled.legend = true;
    // A painter of its own: this one's measures are the screen's.
    CountsPlotPainter imagePainter;
    QImage measure(1, 1, QImage::Format_RGB32);
    int head = 0;
    {
        QPainter painter(&measure);
        QtCanvas canvas(painter);
        head = imagePainter.TitleAndLegendHeight(canvas, titled, width());
    }
    QImage image(width(), height() + head, QImage::Format_RGB32);
    QPainter painter(&image);
    QtCanvas canvas(painter);
    imagePainter.Paint(canvas, {0, 0, image.width(), image.height()}, titled);
    return image;
}
