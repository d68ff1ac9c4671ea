#pragma once
// A line through the plot's points, clipped to the plot area before it
// becomes pixels, so that no point far outside reaches the canvas: a line
// that leaves the area and comes back is drawn as two pieces. Points that
// fall on the pixel before them are dropped, and so are the pieces wholly
// left or right of the columns being repainted.

#include "plot/PlotMapping.h"
#include "plot/PlotScene.h"

#include "platform/ui/Canvas.h"

#include <span>
#include <vector>

// In the canvas's current pen, within the columns of `dirty`; `pixels` is a
// buffer kept between frames.
void DrawClippedRun(Canvas& canvas, const PlotMapping& mapping, const Rect& area, const Rect& dirty,
                    std::span<const CountPoint> run, std::vector<Point>& pixels);
