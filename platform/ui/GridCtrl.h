#pragma once
// A table of text cells with one fixed header row and column, drawn in the
// manner of the grid the operators know: default and per-cell colours, one
// font for all cells, grid lines, fitting to the client area, cell and block
// selection, border dragging, and a click notification.

#include "platform/ui/Colors.h"

#include <QWidget>

constexpr unsigned DT_CENTER = 0x0001;
constexpr unsigned DT_WORDBREAK = 0x0010;
constexpr unsigned DT_NOPREFIX = 0x0800;

class GridCtrl : public QWidget {
    Q_OBJECT
public:
    explicit GridCtrl(QWidget* parent = nullptr);
    ~GridCtrl() override;

    void DeleteAllItems();
    void SetTextBkColor(COLORREF colour);
    void SetTextColor(COLORREF colour);
    void SetFixedRowCount(int count);
    void SetFixedColumnCount(int count);
    void SetEditable(bool editable);
    void SetSingleRowSelection(bool single);
    void ResetSelectedRange();
    void SetSortColumn(int column);
    void SetListMode(bool listMode);
    void SetFixedColumnSelection(bool selectable);
    void EnableDragAndDrop(bool enable);
    void SetColumnCount(int count);
    void SetRowCount(int count);
    void SetItem(int row, int column, const QString& text, unsigned format);
    void SetItemBkColour(int row, int column, COLORREF colour);
    void SetItemFgColour(int row, int column, COLORREF colour);
    void ExpandColumnsToFit();
    void ExpandRowsToFit();

    int GetRowCount() const;
    int GetColumnCount() const;
    QString GetItemText(int row, int column) const;
    unsigned GetItemFormat(int row, int column) const;
    int GetColumnWidth(int column) const;
    int GetRowHeight(int row) const;

signals:
    // Left button released after a press at (row, column), or (-1, -1) outside every cell.
    void Clicked(int row, int column);

private:
    struct Private;
    Private* d;
};
