#pragma once
// From times and counts to the plot area's pixels: the window's ends fall on
// the area's first and last columns, the count range's on its bottom and top
// rows. A time's column is its place on a scale of pixels from time zero,
// less the window's start on that scale: when that start is a whole pixel,
// as in a view scrolled by whole pixels, a time keeps the same fraction of a
// pixel, and so rounds the same way, wherever the view has moved on to.

#include "platform/ui/Geometry.h"

#include <algorithm>
#include <cmath>

class PlotMapping {
public:
    PlotMapping(const Rect& area, double fromMs, double toMs, double low, double high)
        : m_left(area.left), m_bottom(area.Bottom() - 1),
          m_xScale((area.width - 1) / std::max(toMs - fromMs, 1e-9)),
          m_yScale((area.height - 1) / std::max(high - low, 1e-9)),
          m_fromPixel(WholeIfNearly(fromMs * m_xScale)), m_low(low) {}

    double X(double ms) const { return m_left + (ms * m_xScale - m_fromPixel); }
    double Y(double count) const { return m_bottom - (count - m_low) * m_yScale; }
    int Column(double ms) const { return Pixel(X(ms)); }
    int Row(double count) const { return Pixel(Y(count)); }

private:
    static double WholeIfNearly(double pixel) {
        const double whole = std::round(pixel);
        return std::abs(pixel - whole) < 1e-6 ? whole : pixel;
    }
    // Far beyond any screen, but within an int.
    static int Pixel(double coordinate) {
        return static_cast<int>(std::lround(std::clamp(coordinate, -1e6, 1e6)));
    }

    int m_left;
    int m_bottom;
    double m_xScale;
    double m_yScale;
    double m_fromPixel;
    double m_low;
};
