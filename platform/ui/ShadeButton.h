#pragma once
// A push button with a shaded face, a caption font and colour of its own.

#include "platform/ui/Colors.h"

#include <QPushButton>

class ShadeButton : public QPushButton {
    Q_OBJECT
public:
    explicit ShadeButton(QWidget* parent = nullptr);

    // Face name (cut to 31 characters), height in pixels, weight 0..1000.
    void SetFont(const char* faceName, int height, int weight, bool italic, bool underline);
    void SetTextColor(COLORREF colour);
    // Shade style, noise amplitude, highlight percent while hovered,
    // colouring percent (capped at 100) and the colour blended in.
    void SetShade(int shadeStyle, int granularity, int highlight, int colouring, COLORREF colour);

    COLORREF TextColor() const { return m_textColour; }
    COLORREF ShadeColor() const { return m_shadeColour; }

private:
    COLORREF m_textColour;
    COLORREF m_shadeColour = 0;
};
