#include "platform/ui/CanvasWidget.h"

#include "platform/ui/QtCanvas.h"
#include "platform/ui/QtConvert.h"

#include <QPaintEvent>
#include <QPainter>

CanvasWidget::CanvasWidget(QWidget* parent) : QWidget(parent) {
    // The painter fills what it is asked for; nothing beneath needs painting.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void CanvasWidget::SetPainter(CanvasPainter paint) {
    m_paint = std::move(paint);
    update();
}

void CanvasWidget::paintEvent(QPaintEvent* event) {
    if (!m_paint)
        return;
    QPainter painter(this);
    painter.setFont(font());
    // Text outside the parts asked for is not even laid out.
    QtCanvas canvas(painter, event->region());
    m_paint(canvas, ToRect(event->rect()));
}
