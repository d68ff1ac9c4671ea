// The left button on the grid: a press selects (a cell, a header's column,
// the corner's whole table, a label's row when allowed) or grabs a border in
// the fixed band; a drag extends the selection or resizes; the release
// reports the pressed cell unless a border was dragged.

#include "platform/ui/Grid.h"

#include <algorithm>

namespace {

GridRange Span(GridCell a, GridCell b) {
    return {std::min(a.row, b.row), std::min(a.column, b.column), std::max(a.row, b.row),
            std::max(a.column, b.column)};
}

} // namespace

GridRange Grid::NormalCells() const {
    return {m_fixedRows, m_fixedColumns, GetRowCount() - 1, GetColumnCount() - 1};
}

void Grid::SetSelection(std::optional<GridRange> selection) {
    if (selection &&
        (selection->maxRow < selection->minRow || selection->maxColumn < selection->minColumn))
        selection.reset(); // no normal cells to select
    m_selection = selection;
    m_host.InvalidateAll();
    m_host.SelectionChanged();
}

void Grid::LeftButtonDown(Point point) {
    m_leftPressed = true;
    StartDrag(point);
}

void Grid::MouseMove(Point point, bool leftButtonHeld) {
    if (m_leftPressed && leftButtonHeld)
        ExtendDrag(point);
    else
        UpdateCursor(point);
}

bool Grid::LeftButtonUp(Point point) {
    if (!m_leftPressed)
        return false;
    const bool resized = m_drag == Drag::ResizeColumn || m_drag == Drag::ResizeRow;
    const GridCell pressed = m_pressCell;
    m_leftPressed = false;
    m_drag = Drag::None;
    UpdateCursor(point);
    // The receiver may rebuild the grid or open a modal window; nothing here runs after it.
    if (!resized)
        m_host.CellClicked(pressed.row, pressed.column);
    return true;
}

void Grid::StartDrag(Point point) {
    m_drag = Drag::None;
    m_pressCell = {};
    if (const auto border = m_geometry.BorderAt(point, m_fixedRows, m_fixedColumns)) {
        const bool column = border->kind == GridBorder::Kind::Column;
        m_drag = column ? Drag::ResizeColumn : Drag::ResizeRow;
        m_resizeIndex = border->index;
        const Rect cell = column ? CellRect(0, m_resizeIndex) : CellRect(m_resizeIndex, 0);
        m_resizeGrabOffset = column ? cell.Right() - 1 - point.x : cell.Bottom() - 1 - point.y;
        return;
    }
    const auto cell = m_geometry.CellAt(point);
    if (!cell)
        return;
    m_pressCell = *cell;
    const GridRange normal = NormalCells();
    const bool inFixedRows = cell->row < m_fixedRows;
    const bool inFixedColumns = cell->column < m_fixedColumns;
    if (inFixedRows && inFixedColumns) {
        SetSelection(normal);
    } else if (inFixedRows) {
        m_drag = Drag::Columns;
        SetSelection(GridRange{normal.minRow, cell->column, normal.maxRow, cell->column});
    } else if (inFixedColumns) {
        if (!m_fixedColumnSelection)
            return;
        m_drag = Drag::Rows;
        SetSelection(GridRange{cell->row, normal.minColumn, cell->row, normal.maxColumn});
    } else {
        m_drag = Drag::Cells;
        SetSelection(Span(*cell, *cell));
    }
}

void Grid::ExtendDrag(Point point) {
    if (m_drag == Drag::ResizeColumn || m_drag == Drag::ResizeRow)
        return ResizeTo(point);
    if (m_drag == Drag::None)
        return;
    const GridRange normal = NormalCells();
    if (normal.maxRow < normal.minRow || normal.maxColumn < normal.minColumn)
        return; // no normal cell to select
    GridCell reached = m_geometry.NearestCell(point);
    reached.row = std::clamp(reached.row, normal.minRow, normal.maxRow);
    reached.column = std::clamp(reached.column, normal.minColumn, normal.maxColumn);
    GridRange selection = Span(m_pressCell, reached);
    if (m_drag == Drag::Columns) {
        selection.minRow = normal.minRow;
        selection.maxRow = normal.maxRow;
    } else if (m_drag == Drag::Rows) {
        selection.minColumn = normal.minColumn;
        selection.maxColumn = normal.maxColumn;
    }
    if (m_selection != selection)
        SetSelection(selection);
}

void Grid::ResizeTo(Point point) {
    if (m_drag == Drag::ResizeColumn) {
        const int left = m_geometry.ColumnLeft(m_resizeIndex);
        SetColumnWidth(m_resizeIndex, point.x + m_resizeGrabOffset - left + 1);
    } else {
        const int top = m_geometry.RowTop(m_resizeIndex);
        SetRowHeight(m_resizeIndex, point.y + m_resizeGrabOffset - top + 1);
    }
}

void Grid::UpdateCursor(Point point) {
    const auto border = m_geometry.BorderAt(point, m_fixedRows, m_fixedColumns);
    if (!border)
        m_host.ShowCursor(GridCursor::Arrow);
    else
        m_host.ShowCursor(border->kind == GridBorder::Kind::Column ? GridCursor::SizeColumn
                                                                   : GridCursor::SizeRow);
}
