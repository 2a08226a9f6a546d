#pragma once
// What the line grid holds, apart from any window: a table of texts with
// fixed (title) rows above a count of data rows, and the widths of its
// columns. There is always at least one data row on the screen: a grid of no
// data rows shows one blank row, which the next appended row takes.
#include <string>
#include <vector>

namespace kelm {

class TLineGridCells {
 public:
  static constexpr int kDefaultColWidth = 64;

  TLineGridCells();

  int ColCount() const { return static_cast<int>(widths_.size()); }
  void SetColCount(int count);
  int RowCount() const { return static_cast<int>(cells_.size()); }
  // The data rows are RowCount less the fixed rows.
  void SetRowCount(int count) { SetDataRowCount(count - fixedRows_); }
  int FixedRows() const { return fixedRows_; }
  // The data rows stay as many as before.
  void SetFixedRows(int count);
  int DataRowCount() const { return dataRows_; }
  // At least one row below the fixed ones; that row is cleared when it had
  // to be added for the purpose.
  void SetDataRowCount(int count);
  int LastRow() const { return RowCount() - 1; }

  // A new, cleared last row; its index.
  int AppendBlankRow();
  // Back to one blank data row.
  void Empty();
  void ClearAllRow(int row);
  // Removes a data row (the rows below move up); fixed rows stay.
  void DeleteRow(int row);
  void DeleteColumn(int col);

  // Empty outside the table.
  const std::string& Cell(int col, int row) const;
  // Outside the table: nothing.
  void SetCell(int col, int row, std::string text);

  int ColWidth(int col) const;
  void SetColWidth(int col, int width);
  const std::vector<int>& ColWidths() const { return widths_; }

  // Every row, titles included: each cell followed by a tab, each row by a
  // carriage return and a line feed.
  std::string AllRowsText() const;

 private:
  void ResizeRows(int rows);
  std::vector<std::vector<std::string>> cells_;  // by row, then column
  std::vector<int> widths_;
  int fixedRows_ = 1;
  int dataRows_ = 1;
};

}  // namespace kelm
