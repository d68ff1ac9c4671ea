#include "platform/ui/GridCtrl.h"

#include <vector>

// Cell storage only; drawing, selection and fitting come with the table work.
struct GridCtrl::Private {
    int rows = 0, columns = 0;
    std::vector<QString> texts;
    std::vector<unsigned> formats;
};

GridCtrl::GridCtrl(QWidget* parent) : QWidget(parent), d(new Private) {}
GridCtrl::~GridCtrl() {
    delete d;
}

void GridCtrl::DeleteAllItems() {
    *d = Private{};
}
void GridCtrl::SetTextBkColor(COLORREF) {}
void GridCtrl::SetTextColor(COLORREF) {}
void GridCtrl::SetFixedRowCount(int) {}
void GridCtrl::SetFixedColumnCount(int) {}
void GridCtrl::SetEditable(bool) {}
void GridCtrl::SetSingleRowSelection(bool) {}
void GridCtrl::ResetSelectedRange() {}
void GridCtrl::SetSortColumn(int) {}
void GridCtrl::SetListMode(bool) {}
void GridCtrl::SetFixedColumnSelection(bool) {}
void GridCtrl::EnableDragAndDrop(bool) {}
void GridCtrl::SetColumnCount(int count) {
    d->columns = count;
    d->texts.resize(d->rows * d->columns);
    d->formats.resize(d->rows * d->columns);
}
void GridCtrl::SetRowCount(int count) {
    d->rows = count;
    d->texts.resize(d->rows * d->columns);
    d->formats.resize(d->rows * d->columns);
}
void GridCtrl::SetItem(int row, int column, const QString& text, unsigned format) {
    d->texts[row * d->columns + column] = text;
    d->formats[row * d->columns + column] = format;
}
void GridCtrl::SetItemBkColour(int, int, COLORREF) {}
void GridCtrl::SetItemFgColour(int, int, COLORREF) {}
void GridCtrl::ExpandColumnsToFit() {}
void GridCtrl::ExpandRowsToFit() {}
int GridCtrl::GetRowCount() const {
    return d->rows;
}
int GridCtrl::GetColumnCount() const {
    return d->columns;
}
QString GridCtrl::GetItemText(int row, int column) const {
    return d->texts[row * d->columns + column];
}
unsigned GridCtrl::GetItemFormat(int row, int column) const {
    return d->formats[row * d->columns + column];
}
int GridCtrl::GetColumnWidth(int) const {
    return 0;
}
int GridCtrl::GetRowHeight(int) const {
    return 0;
}
