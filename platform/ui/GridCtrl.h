#pragma once
// A table of text cells with fixed header rows and columns, drawn in the
// manner of the grid the operators know: default and per-cell colours, one
// font for all cells (the widget's font), grid lines, fitting to the client
// area, cell and block selection, border dragging, and a click notification.
// It has no cell editor, no sorting and no drag and drop.

#include "platform/ui/Colors.h"
#include "platform/ui/GridGeometry.h"

#include <QPalette>
#include <QWidget>

#include <optional>
#include <vector>

// Text drawing format of a cell; without DT_CENTER the text is left-aligned,
// without DT_WORDBREAK it is one line, without DT_NOPREFIX an "&" underlines
// the next character. Text is always top-aligned.
constexpr unsigned DT_CENTER = 0x0001;
constexpr unsigned DT_WORDBREAK = 0x0010;
constexpr unsigned DT_NOPREFIX = 0x0800;

// Size of every new column and row until the grid is fitted or resized.
constexpr int GRID_DEFAULT_COLUMN_WIDTH = 60;
constexpr int GRID_DEFAULT_ROW_HEIGHT = 20;
constexpr COLORREF GRID_LINE_COLOUR = RGB(192, 192, 192);

// An inclusive block of cells.
struct GridRange {
    int minRow, minColumn, maxRow, maxColumn;
    bool Contains(int row, int column) const {
        return row >= minRow && row <= maxRow && column >= minColumn && column <= maxColumn;
    }
    bool operator==(const GridRange&) const = default;
};

class GridCtrl : public QWidget {
    Q_OBJECT
public:
    explicit GridCtrl(QWidget* parent = nullptr);

    // No rows, columns or fixed cells remain; colours of cells and the selection go with them.
    void DeleteAllItems();
    // Colours of normal cells that have none of their own.
    void SetTextBkColor(COLORREF colour);
    void SetTextColor(COLORREF colour);
    // Fixed rows and columns lead the grid; setting them adds rows or columns as needed.
    void SetFixedRowCount(int count);
    void SetFixedColumnCount(int count);
    // Whether a click on a fixed-column cell selects the normal cells of its row.
    void SetFixedColumnSelection(bool selectable);
    void ResetSelectedRange();
    void SetColumnCount(int count);
    void SetRowCount(int count);
    // Stores text and format only; the cell's colours stay.
    void SetItem(int row, int column, const QString& text, unsigned format);
    void SetItemBkColour(int row, int column, COLORREF colour);
    void SetItemFgColour(int row, int column, COLORREF colour);
    void SetColumnWidth(int column, int width);
    void SetRowHeight(int row, int height);
    void ExpandColumnsToFit();
    void ExpandRowsToFit();

    int GetRowCount() const { return m_geometry.RowCount(); }
    int GetColumnCount() const { return m_geometry.ColumnCount(); }
    int GetFixedRowCount() const { return m_fixedRows; }
    int GetFixedColumnCount() const { return m_fixedColumns; }
    QString GetItemText(int row, int column) const { return Cell(row, column).text; }
    unsigned GetItemFormat(int row, int column) const { return Cell(row, column).format; }
    int GetColumnWidth(int column) const { return m_geometry.ColumnWidth(column); }
    int GetRowHeight(int row) const { return m_geometry.RowHeight(row); }
    // In widget coordinates, grid lines included.
    QRect CellRect(int row, int column) const { return m_geometry.CellRect({row, column}); }
    std::optional<GridCell> CellAt(QPoint point) const { return m_geometry.CellAt(point); }
    bool IsFixedCell(int row, int column) const {
        return row < m_fixedRows || column < m_fixedColumns;
    }

    std::optional<GridRange> GetSelectedRange() const { return m_selection; }
    bool IsCellSelected(int row, int column) const;
    // The colours a cell is drawn in: selection, then its own, then the defaults.
    QColor CellBackground(int row, int column) const;
    QColor CellForeground(int row, int column) const;

signals:
    // Left button released after a press at (row, column), or at (-1, -1)
    // outside every cell; not after dragging a border.
    void Clicked(int row, int column);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    struct CellData {
        QString text;
        unsigned format = DT_NOPREFIX;
        std::optional<QColor> background;
        std::optional<QColor> foreground;
    };
    // What a left-button press started.
    enum class Drag { None, Cells, Columns, Rows, ResizeColumn, ResizeRow };

    // Palette roles for selected, fixed and normal cells without colours of their own.
    struct ColourRoles {
        QPalette::ColorRole selected, fixed, normal;
    };

    const CellData& Cell(int row, int column) const;
    CellData& Cell(int row, int column);
    // Keeps each cell's data at its row and column when the shape changes.
    void Reshape(int rows, int columns);
    void StructureChanged();
    void SetCellColour(int row, int column, std::optional<QColor>& field, COLORREF colour);
    // Schedules the repaint of one cell, its grid lines included.
    void UpdateCell(int row, int column);
    QColor CellColour(int row, int column, const std::optional<QColor>& own,
                      const std::optional<QColor>& normal, const ColourRoles& roles) const;

    void PaintCell(QPainter& painter, int row, int column) const;
    void PaintGridLines(QPainter& painter) const;

    void StartDrag(QPoint point);
    void ExtendDrag(QPoint point);
    void ResizeTo(QPoint point);
    void UpdateCursor(QPoint point);
    void SetSelection(std::optional<GridRange> selection);
    GridRange NormalCells() const;

    GridGeometry m_geometry;
    std::vector<CellData> m_cells;
    int m_fixedRows = 0;
    int m_fixedColumns = 0;
    bool m_fixedColumnSelection = false;
    std::optional<QColor> m_defaultBackground;
    std::optional<QColor> m_defaultForeground;
    std::optional<GridRange> m_selection;

    bool m_leftPressed = false;
    Drag m_drag = Drag::None;
    GridCell m_pressCell; // (-1, -1) when the press was outside every cell
    int m_resizeIndex = -1;
    int m_resizeGrabOffset = 0;
};
