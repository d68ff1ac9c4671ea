#include "plot/ClippedPolyline.h"

#include <algorithm>
#include <cmath>

namespace {

struct Spot {
    double x;
    double y;
};

struct Box {
    double left;
    double top;
    double right; // the last column and row inside
    double bottom;
};

struct ClippedSegment {
    bool visible = false;
    bool leaves = false; // ends outside the box
    Spot from;
    Spot to;
};

// Liang and Barsky's clipping: the part of the segment from `a` to `b` that
// lies in the box, as the range of the segment's parameter left after each
// edge has cut it.
bool Inside(Spot spot, const Box& box) {
    return spot.x >= box.left && spot.x <= box.right && spot.y >= box.top && spot.y <= box.bottom;
}

ClippedSegment Clip(Spot a, Spot b, const Box& box) {
    if (Inside(a, box) && Inside(b, box)) // most segments: no division
        return {true, false, a, b};
    const double dx = b.x - a.x;
    const double dy = b.y - a.y;
    const double toEdge[4][2] = {
        {-dx, a.x - box.left}, {dx, box.right - a.x}, {-dy, a.y - box.top}, {dy, box.bottom - a.y}};
    double enter = 0;
    double leave = 1;
    for (const auto& [direction, room] : toEdge) {
        if (direction == 0) {
            if (room < 0)
                return {};
            continue;
        }
        const double at = room / direction;
        if (direction < 0)
            enter = std::max(enter, at);
        else
            leave = std::min(leave, at);
        if (enter > leave)
            return {};
    }
    return {true,
            leave < 1,
            {a.x + enter * dx, a.y + enter * dy},
            {a.x + leave * dx, a.y + leave * dy}};
}

// Half away from zero, as lround, without the library call a point.
int Rounded(double coordinate) {
    return coordinate >= 0 ? static_cast<int>(coordinate + 0.5)
                           : -static_cast<int>(0.5 - coordinate);
}

Point PixelOf(Spot spot) {
    return {Rounded(spot.x), Rounded(spot.y)};
}

void Append(std::vector<Point>& pixels, Point pixel) {
    if (pixels.empty() || pixels.back() != pixel)
        pixels.push_back(pixel);
}

// One pixel is a line from it to itself: both ends are drawn.
void Flush(Canvas& canvas, std::vector<Point>& pixels) {
    if (pixels.size() == 1)
        canvas.DrawLine(pixels.front(), pixels.front());
    else if (pixels.size() > 1)
        canvas.DrawPolyline(pixels);
    pixels.clear();
}

} // namespace

void DrawClippedRun(Canvas& canvas, const PlotMapping& mapping, const Rect& area, const Rect& dirty,
                    std::span<const CountPoint> run, std::vector<Point>& pixels) {
    const Box box{static_cast<double>(area.left), static_cast<double>(area.top),
                  static_cast<double>(area.Right() - 1), static_cast<double>(area.Bottom() - 1)};
    const auto spotOf = [&](const CountPoint& point) {
        return Spot{mapping.X(point.ms), mapping.Y(point.count)};
    };
    pixels.clear();
    Spot previous = run.empty() ? Spot{} : spotOf(run.front());
    if (run.size() == 1 && Inside(previous, box))
        Append(pixels, PixelOf(previous));
    // A pixel's slack for the rounding of the ends.
    const double firstColumn = dirty.left - 1;
    const double lastColumn = dirty.Right();
    for (std::size_t i = 1; i < run.size(); ++i) {
        const Spot next = spotOf(run[i]);
        // Not clipped at the repainted columns: a piece cut there would
        // round its new end its own way.
        const bool beside =
            std::max(previous.x, next.x) < firstColumn || std::min(previous.x, next.x) > lastColumn;
        const ClippedSegment segment = beside ? ClippedSegment{} : Clip(previous, next, box);
        previous = next;
        if (!segment.visible) {
            Flush(canvas, pixels);
            continue;
        }
        Append(pixels, PixelOf(segment.from));
        Append(pixels, PixelOf(segment.to));
        if (segment.leaves)
            Flush(canvas, pixels);
    }
    Flush(canvas, pixels);
}
