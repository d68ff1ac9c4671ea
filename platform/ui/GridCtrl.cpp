#include "platform/ui/GridCtrl.h"

#include "platform/ui/GridAccessible.h"

#include <QPalette>

#include <algorithm>

GridCtrl::GridCtrl(QWidget* parent) : QWidget(parent) {
    // The paint fills every pixel it is asked for, so the dialog's background
    // need not be painted beneath first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    InstallGridAccessibility();
    setMouseTracking(true); // for the resize cursor over borders
    setFocusPolicy(Qt::StrongFocus);
}

const GridCtrl::CellData& GridCtrl::Cell(int row, int column) const {
    return m_cells[static_cast<size_t>(row * GetColumnCount() + column)];
}

GridCtrl::CellData& GridCtrl::Cell(int row, int column) {
    return m_cells[static_cast<size_t>(row * GetColumnCount() + column)];
}

void GridCtrl::DeleteAllItems() {
    m_geometry.Clear();
    m_cells.clear();
    m_fixedRows = m_fixedColumns = 0;
    SetSelection(std::nullopt);
    StructureChanged();
}

void GridCtrl::SetTextBkColor(COLORREF colour) {
    m_defaultBackground = ToQColor(colour);
    update();
}

void GridCtrl::SetTextColor(COLORREF colour) {
    m_defaultForeground = ToQColor(colour);
    update();
}

void GridCtrl::SetFixedRowCount(int count) {
    m_fixedRows = std::max(0, count);
    if (GetRowCount() < m_fixedRows)
        SetRowCount(m_fixedRows);
    StructureChanged();
}

void GridCtrl::SetFixedColumnCount(int count) {
    m_fixedColumns = std::max(0, count);
    if (GetColumnCount() < m_fixedColumns)
        SetColumnCount(m_fixedColumns);
    StructureChanged();
}

void GridCtrl::SetFixedColumnSelection(bool selectable) {
    m_fixedColumnSelection = selectable;
}

void GridCtrl::ResetSelectedRange() {
    SetSelection(std::nullopt);
}

void GridCtrl::SetColumnCount(int count) {
    Reshape(GetRowCount(), std::max(0, count));
    m_geometry.SetColumnCount(count, GRID_DEFAULT_COLUMN_WIDTH);
    m_fixedColumns = std::min(m_fixedColumns, GetColumnCount());
    StructureChanged();
}

void GridCtrl::SetRowCount(int count) {
    Reshape(std::max(0, count), GetColumnCount());
    m_geometry.SetRowCount(count, GRID_DEFAULT_ROW_HEIGHT);
    m_fixedRows = std::min(m_fixedRows, GetRowCount());
    StructureChanged();
}

void GridCtrl::Reshape(int rows, int columns) {
    std::vector<CellData> cells(static_cast<size_t>(rows * columns));
    const int keptRows = std::min(rows, GetRowCount());
    const int keptColumns = std::min(columns, GetColumnCount());
    for (int row = 0; row < keptRows; ++row)
        for (int column = 0; column < keptColumns; ++column)
            cells[static_cast<size_t>(row * columns + column)] = std::move(Cell(row, column));
    m_cells = std::move(cells);
    // A selection reaching beyond the new shape would name cells that are gone.
    if (m_selection && (m_selection->maxRow >= rows || m_selection->maxColumn >= columns))
        SetSelection(std::nullopt);
}

void GridCtrl::StructureChanged() {
    m_drag = Drag::None; // what a press started no longer fits the cells
    AnnounceGridReset(this);
    update();
}

// Setters repaint only the cells that changed: the poll refreshes a column
// every 30 ms, and mostly only some of its cells change.
void GridCtrl::SetItem(int row, int column, const QString& text, unsigned format) {
    CellData& cell = Cell(row, column);
    if (cell.format == format && cell.text == text)
        return;
    cell.format = format;
    UpdateCell(row, column);
    if (cell.text == text)
        return;
    cell.text = text;
    AnnounceCellText(this, row, column);
}

void GridCtrl::SetItemBkColour(int row, int column, COLORREF colour) {
    SetCellColour(row, column, Cell(row, column).background, colour);
}

void GridCtrl::SetItemFgColour(int row, int column, COLORREF colour) {
    SetCellColour(row, column, Cell(row, column).foreground, colour);
}

void GridCtrl::SetCellColour(int row, int column, std::optional<QColor>& field, COLORREF colour) {
    const QColor wanted = ToQColor(colour);
    if (field == wanted)
        return;
    field = wanted;
    UpdateCell(row, column);
}

void GridCtrl::UpdateCell(int row, int column) {
    update(CellRect(row, column));
}

void GridCtrl::SetColumnWidth(int column, int width) {
    m_geometry.SetColumnWidth(column, std::max(0, width));
    update();
}

void GridCtrl::SetRowHeight(int row, int height) {
    m_geometry.SetRowHeight(row, std::max(0, height));
    update();
}

// The grid has no scroll bars to hide or bring up to date: the client area is the whole widget.
void GridCtrl::ExpandColumnsToFit() {
    m_geometry.FitColumns(width());
    update();
}

void GridCtrl::ExpandRowsToFit() {
    m_geometry.FitRows(height());
    update();
}

bool GridCtrl::IsCellSelected(int row, int column) const {
    return m_selection && m_selection->Contains(row, column);
}

QColor GridCtrl::CellBackground(int row, int column) const {
    return CellColour(row, column, Cell(row, column).background, m_defaultBackground,
                      {QPalette::Highlight, QPalette::Button, QPalette::Base});
}

QColor GridCtrl::CellForeground(int row, int column) const {
    return CellColour(row, column, Cell(row, column).foreground, m_defaultForeground,
                      {QPalette::HighlightedText, QPalette::WindowText, QPalette::Text});
}

// System colours do not change with the window's focus, so the active group serves throughout.
QColor GridCtrl::CellColour(int row, int column, const std::optional<QColor>& own,
                            const std::optional<QColor>& normal, const ColourRoles& roles) const {
    const auto system = [this](QPalette::ColorRole role) {
        return palette().color(QPalette::Active, role);
    };
    if (IsCellSelected(row, column))
        return system(roles.selected);
    if (own)
        return *own;
    if (IsFixedCell(row, column))
        return system(roles.fixed);
    return normal.value_or(system(roles.normal));
}
