// Drawing of the grid: cells in their colours, text in its format, then the
// grid lines over the last pixel column and row of every cell.

#include "platform/ui/GridCtrl.h"

#include <QPaintEvent>
#include <QPainter>

namespace {

// Space between a cell's edges and its text.
constexpr int TEXT_MARGIN_X = 2;
constexpr int TEXT_MARGIN_Y = 1;

int TextFlagsOf(unsigned format) {
    int flags = Qt::AlignTop | ((format & DT_CENTER) ? Qt::AlignHCenter : Qt::AlignLeft);
    if (format & DT_WORDBREAK)
        flags |= Qt::TextWordWrap;
    if (!(format & DT_NOPREFIX))
        flags |= Qt::TextShowMnemonic;
    return flags;
}

} // namespace

void GridCtrl::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    painter.fillRect(event->rect(), palette().color(QPalette::Active, QPalette::Window));
    painter.setFont(font());
    for (int row = 0; row < GetRowCount(); ++row)
        for (int column = 0; column < GetColumnCount(); ++column)
            if (event->region().intersects(CellRect(row, column)))
                PaintCell(painter, row, column);
    PaintGridLines(painter);
}

void GridCtrl::PaintCell(QPainter& painter, int row, int column) const {
    const QRect face = CellRect(row, column).adjusted(0, 0, -1, -1);
    if (face.isEmpty())
        return;
    painter.fillRect(face, CellBackground(row, column));
    const CellData& cell = Cell(row, column);
    if (cell.text.isEmpty())
        return;
    painter.save();
    painter.setClipRect(face);
    painter.setPen(CellForeground(row, column));
    painter.drawText(face.adjusted(TEXT_MARGIN_X, TEXT_MARGIN_Y, -TEXT_MARGIN_X, -TEXT_MARGIN_Y),
                     TextFlagsOf(cell.format), cell.text);
    painter.restore();
}

void GridCtrl::PaintGridLines(QPainter& painter) const {
    const int right = m_geometry.TotalWidth() - 1;
    const int bottom = m_geometry.TotalHeight() - 1;
    if (right < 0 || bottom < 0)
        return;
    painter.setPen(ToQColor(GRID_LINE_COLOUR));
    for (int column = 0; column < GetColumnCount(); ++column) {
        const int x = m_geometry.ColumnLeft(column + 1) - 1;
        if (GetColumnWidth(column) > 0)
            painter.drawLine(x, 0, x, bottom);
    }
    for (int row = 0; row < GetRowCount(); ++row) {
        const int y = m_geometry.RowTop(row + 1) - 1;
        if (GetRowHeight(row) > 0)
            painter.drawLine(0, y, right, y);
    }
}
