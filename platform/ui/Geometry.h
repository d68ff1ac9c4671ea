#pragma once
// Points, sizes and rectangles in pixels, for code that draws and lays out
// without a window system's types.

struct Point {
    int x = 0;
    int y = 0;
    bool operator==(const Point&) const = default;
};

struct Size {
    int width = 0;
    int height = 0;
    bool operator==(const Size&) const = default;
};

// Left and top inside, Right() and Bottom() just outside.
struct Rect {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;

    int Right() const { return left + width; }
    int Bottom() const { return top + height; }
    bool IsEmpty() const { return width <= 0 || height <= 0; }
    bool Contains(Point p) const {
        return p.x >= left && p.x < Right() && p.y >= top && p.y < Bottom();
    }
    bool Intersects(const Rect& other) const {
        return !IsEmpty() && !other.IsEmpty() && left < other.Right() && other.left < Right() &&
               top < other.Bottom() && other.top < Bottom();
    }
    // Each edge moved by its own amount: left, top, right, bottom.
    Rect Adjusted(int dLeft, int dTop, int dRight, int dBottom) const {
        return {left + dLeft, top + dTop, width - dLeft + dRight, height - dTop + dBottom};
    }
    Rect Translated(int dx, int dy) const { return {left + dx, top + dy, width, height}; }
    bool operator==(const Rect&) const = default;
};
