#pragma once
// Looks at what a widget shows: its pixels, grabbed and counted.

#include <QColor>
#include <QImage>
#include <QRect>

class QWidget;

QImage GrabImage(QWidget& widget);
// What the screen holds of a shown window, once pending repaints are done:
// the pixels that repaints of parts left behind, where GrabImage paints anew.
QImage ScreenImage(QWidget& window);
// Pixels that differ; all of them when the sizes do.
int DifferentPixels(const QImage& a, const QImage& b);
// Pixels in `area` whose channels are all within `tolerance` of `colour`.
int CountNear(const QImage& image, QColor colour, int tolerance, QRect area);
// The smallest rectangle holding them; empty when there are none.
QRect BoundsNear(const QImage& image, QColor colour, int tolerance, QRect area);
// The largest difference of one channel between two colours.
int ChannelGap(QColor a, QColor b);
