#include "platform/ui/ShadeButton.h"

// Caption and colours are kept; the shaded drawing comes with the styling work.
ShadeButton::ShadeButton(QWidget* parent) : QPushButton(parent), m_textColour(RGB(0, 0, 0)) {}

void ShadeButton::SetFont(const char* faceName, int height, int weight, bool italic,
                          bool underline) {
    QFont font(QString::fromLatin1(faceName).left(31));
    font.setPixelSize(height);
    font.setWeight(static_cast<QFont::Weight>(weight));
    font.setItalic(italic);
    font.setUnderline(underline);
    setFont(font);
}

void ShadeButton::SetTextColor(COLORREF colour) {
    m_textColour = colour;
}

void ShadeButton::SetShade(int, int, int, int, COLORREF colour) {
    m_shadeColour = colour;
}
