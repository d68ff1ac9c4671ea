#include "platform/ui/ShadeButton.h"

#include "platform/ui/FontHeight.h"

#include <QEnterEvent>
#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>

namespace {

constexpr int MAX_FACE_NAME = 31;
constexpr int MAX_WEIGHT = 1000;
constexpr int FOCUS_INSET = 3;
// One seed for all buttons: the grain is the same on every run and screenshot.
constexpr uint32_t NOISE_SEED = 0x5EEDFACEu;

QFont::Weight WeightFor(int weight) {
    return weight <= 0 ? QFont::Normal : QFont::Weight(std::min(weight, MAX_WEIGHT));
}

} // namespace

ShadeButton::ShadeButton(QWidget* parent) : QPushButton(parent) {}

void ShadeButton::SetFont(const char* faceName, int height, int weight, bool italic,
                          bool underline) {
    QFont caption = font();
    caption.setFamilies({QString::fromLatin1(faceName, qstrnlen(faceName, MAX_FACE_NAME))});
    // A positive height is the character cell, a negative one the em size.
    if (height > 0)
        caption = WithCellHeight(caption, height);
    else if (height < 0)
        caption.setPixelSize(-height);
    caption.setWeight(WeightFor(weight));
    caption.setItalic(italic);
    caption.setUnderline(underline);
    setFont(caption);
}

// A disabled button keeps the system's greyed caption.
void ShadeButton::SetTextColor(COLORREF colour) {
    QPalette colours = palette();
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive})
        colours.setColor(group, QPalette::ButtonText, ToQColor(colour));
    setPalette(colours);
}

COLORREF ShadeButton::TextColor() const {
    return ToColorRef(palette().color(QPalette::Active, QPalette::ButtonText));
}

void ShadeButton::SetShade(int shadeStyle, int granularity, int highlight, int colouring,
                           COLORREF colour) {
    m_shade = ShadeParameters{shadeStyle, granularity, highlight, colouring, colour};
    m_faces = {};
    setAttribute(Qt::WA_OpaquePaintEvent); // the face covers every pixel
    update();
}

void ShadeButton::paintEvent(QPaintEvent* event) {
    if (!m_shade)
        return QPushButton::paintEvent(event);
    const bool down = isDown() || isChecked();
    QPainter painter(this);
    painter.drawImage(0, 0, Face(down));
    DrawFrame(painter, down);
    DrawCaption(painter, down);
    if (hasFocus())
        DrawFocusRect(painter);
}

const QImage& ShadeButton::Face(bool down) {
    if (m_faces.Size() != size()) {
        const QPalette& colours = palette();
        m_faces = ShadeFaces(size(), *m_shade, colours.color(QPalette::Active, QPalette::Button),
                             colours.color(QPalette::Active, QPalette::Highlight), NOISE_SEED);
    }
    if (down)
        return m_faces.Pressed();
    return m_pointerOver && isEnabled() ? m_faces.Hot() : m_faces.Rest();
}

// A dark outline and a one-pixel bevel, raised at rest and sunken when down.
void ShadeButton::DrawFrame(QPainter& painter, bool down) const {
    const QRect outline = rect().adjusted(0, 0, -1, -1);
    painter.setPen(palette().color(QPalette::Shadow));
    painter.drawRect(outline);
    const QRect bevel = outline.adjusted(1, 1, -1, -1);
    const QColor light = palette().color(QPalette::Light);
    const QColor dark = palette().color(QPalette::Dark);
    painter.setPen(down ? dark : light);
    painter.drawLine(bevel.topLeft(), bevel.topRight());
    painter.drawLine(bevel.topLeft(), bevel.bottomLeft());
    painter.setPen(down ? light : dark);
    painter.drawLine(bevel.bottomLeft(), bevel.bottomRight());
    painter.drawLine(bevel.topRight(), bevel.bottomRight());
}

// Centred; one pixel down and to the right while the button is held.
void ShadeButton::DrawCaption(QPainter& painter, bool down) const {
    painter.setFont(font());
    painter.setPen(palette().color(QPalette::ButtonText));
    painter.drawText(down ? rect().translated(1, 1) : rect(),
                     Qt::AlignCenter | Qt::TextShowMnemonic, text());
}

void ShadeButton::DrawFocusRect(QPainter& painter) const {
    painter.setPen(QPen(palette().color(QPalette::ButtonText), 1, Qt::DotLine));
    painter.drawRect(rect().adjusted(FOCUS_INSET, FOCUS_INSET, -FOCUS_INSET - 1, -FOCUS_INSET - 1));
}

void ShadeButton::enterEvent(QEnterEvent* event) {
    m_pointerOver = true;
    update();
    QPushButton::enterEvent(event);
}

void ShadeButton::leaveEvent(QEvent* event) {
    m_pointerOver = false;
    update();
    QPushButton::leaveEvent(event);
}

void ShadeButton::changeEvent(QEvent* event) {
    if (event->type() == QEvent::PaletteChange)
        m_faces = {};
    QPushButton::changeEvent(event);
}
