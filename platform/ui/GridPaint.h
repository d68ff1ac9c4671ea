#pragma once
// Drawing of a grid over any canvas, in the canvas's current font: cells in
// their colours, text in its format, then the grid lines over the last pixel
// column and row of every cell. Only the cells that meet `dirty` are drawn.

#include "platform/ui/Canvas.h"
#include "platform/ui/Grid.h"

#include <span>

void PaintGrid(Canvas& canvas, const Grid& grid, const GridColours& colours,
               std::span<const Rect> dirty);
