#pragma once
// Looks at what a widget shows: its pixels, grabbed and counted.

#include <QColor>
#include <QImage>
#include <QRect>

class QWidget;

QImage GrabImage(QWidget& widget);
// Pixels in `area` whose channels are all within `tolerance` of `colour`.
int CountNear(const QImage& image, QColor colour, int tolerance, QRect area);
// The smallest rectangle holding them; empty when there are none.
QRect BoundsNear(const QImage& image, QColor colour, int tolerance, QRect area);
// The largest difference of one channel between two colours.
int ChannelGap(QColor a, QColor b);
