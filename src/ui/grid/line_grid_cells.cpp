#include "ui/grid/line_grid_cells.h"

#include <algorithm>

namespace kelm {

TLineGridCells::TLineGridCells() {
  SetColCount(5);
  Empty();
}

void TLineGridCells::SetColCount(int count) {
  count = std::max(count, 1);
  widths_.resize(count, kDefaultColWidth);
  for (auto& row : cells_) row.resize(count);
}

void TLineGridCells::ResizeRows(int rows) {
  cells_.resize(rows, std::vector<std::string>(widths_.size()));
}

void TLineGridCells::SetFixedRows(int count) {
  if (count == fixedRows_ || count < 0) return;
  const int keep = dataRows_;
  if (count >= RowCount()) ResizeRows(count + 1);
  fixedRows_ = count;
  SetDataRowCount(keep);
}

void TLineGridCells::SetDataRowCount(int count) {
  dataRows_ = std::max(count, 0);
  const bool raised = dataRows_ + fixedRows_ < fixedRows_ + 1;
  ResizeRows(std::max(dataRows_ + fixedRows_, fixedRows_ + 1));
  if (raised) ClearAllRow(fixedRows_);
}

int TLineGridCells::AppendBlankRow() {
  SetDataRowCount(dataRows_ + 1);
  ClearAllRow(LastRow());
  return LastRow();
}

void TLineGridCells::Empty() { SetDataRowCount(0); }

void TLineGridCells::ClearAllRow(int row) {
  if (row < 0 || row >= RowCount()) return;
  for (auto& cell : cells_[row]) cell.clear();
}

void TLineGridCells::DeleteRow(int row) {
  if (row < fixedRows_ || row >= RowCount()) return;
  if (dataRows_ <= 1) {
    // The last data row goes: the grid shows its blank row.
    SetDataRowCount(0);
    ClearAllRow(fixedRows_);
    return;
  }
  cells_.erase(cells_.begin() + row);
  SetDataRowCount(dataRows_ - 1);
}

void TLineGridCells::DeleteColumn(int col) {
  if (col < 0 || col >= ColCount() || ColCount() == 1) return;
  widths_.erase(widths_.begin() + col);
  for (auto& row : cells_) row.erase(row.begin() + col);
}

const std::string& TLineGridCells::Cell(int col, int row) const {
  static const std::string none;
  if (row < 0 || row >= RowCount() || col < 0 || col >= ColCount()) return none;
  return cells_[row][col];
}

void TLineGridCells::SetCell(int col, int row, std::string text) {
  if (row < 0 || row >= RowCount() || col < 0 || col >= ColCount()) return;
  cells_[row][col] = std::move(text);
}

int TLineGridCells::ColWidth(int col) const {
  return col >= 0 && col < ColCount() ? widths_[col] : 0;
}

void TLineGridCells::SetColWidth(int col, int width) {
  if (col >= 0 && col < ColCount()) widths_[col] = std::max(width, 0);
}

std::string TLineGridCells::AllRowsText() const {
  std::string text;
  for (const auto& row : cells_) {
    for (const auto& cell : row) text += cell + '\t';
    text += "\r\n";
  }
  return text;
}

}  // namespace kelm
