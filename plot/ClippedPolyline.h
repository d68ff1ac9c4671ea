#pragma once
// A line through the plot's points, clipped to the plot area before it
// becomes pixels, so that no point far outside reaches the canvas: a line
// that leaves the area and comes back is drawn as two pieces. Points that
// fall on the pixel before them are dropped.

#include "plot/PlotMapping.h"
#include "plot/PlotScene.h"

#include "platform/ui/Canvas.h"

#include <span>
#include <vector>

// In the canvas's current pen; `pixels` is a buffer kept between frames.
void DrawClippedRun(Canvas& canvas, const PlotMapping& mapping, const Rect& area,
                    std::span<const CountPoint> run, std::vector<Point>& pixels);
