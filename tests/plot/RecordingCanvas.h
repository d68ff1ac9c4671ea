#pragma once
// A canvas that keeps what is drawn on it, in order, with the pen, font and
// text colour of the moment; its texts measure a fixed width a character in
// each weight, so that a layout can be checked to the pixel.

#include "platform/ui/Canvas.h"

#include <string>
#include <vector>

class RecordingCanvas final : public Canvas {
public:
    static constexpr int CHARACTER_WIDTH = 7;
    static constexpr int BOLD_CHARACTER_WIDTH = 8;
    static constexpr int LINE_HEIGHT = 14;

    struct Fill {
        Rect area;
        COLORREF colour;
    };
    // A line, a polyline or a single point (a line to itself).
    struct Stroke {
        std::vector<Point> points;
        COLORREF colour;
    };
    struct Text {
        Rect area;
        std::string text;
        unsigned format;
        bool bold;
    };
    enum class Kind { Fill, Stroke, Text };

    void FillRect(const Rect& area, COLORREF colour) override;
    void SetPen(COLORREF colour, PenStyle style, int width) override;
    void DrawLine(Point from, Point to) override;
    void DrawPolyline(std::span<const Point> points) override;
    void DrawFocusRect(const Rect&) override {}
    void SetFont(const FontChoice& font) override { m_font = font; }
    void SetTextColour(COLORREF) override {}
    void DrawText(const Rect& area, std::string_view text, unsigned format) override;
    Size MeasureText(std::string_view text) override;
    TextMetrics FontMetrics() override { return {LINE_HEIGHT - 3, 3}; }
    void SetClip(const Rect&) override {}
    void ResetClip() override {}
    void DrawPixels(Point, const PixelImage&) override {}

    void Clear();
    // What was drawn in one colour.
    std::vector<Stroke> StrokesIn(COLORREF colour) const;
    std::vector<Fill> FillsIn(COLORREF colour) const;
    const Text* FindText(std::string_view text) const;

    std::vector<Fill> fills;
    std::vector<Stroke> strokes;
    std::vector<Text> texts;
    std::vector<Kind> order; // of every fill, stroke and text
    int measured = 0;        // texts measured

private:
    bool Bold() const { return m_font.weight >= FONT_WEIGHT_BOLD; }

    COLORREF m_pen = 0;
    FontChoice m_font;
};
