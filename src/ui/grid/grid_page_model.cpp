#include "ui/grid/grid_page_model.h"

#include "ui/grid/custom_db_grid.h"
#include "ui/grid/db_column.h"
#include "ui/qt_text.h"

namespace kelm {

GridPageModel::GridPageModel(TpCustomDBGrid* grid) : QAbstractTableModel(grid), grid_(grid) {}

int GridPageModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

int GridPageModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : columns_; }

QVariant GridPageModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || role != Qt::DisplayRole) return {};
  return ToQString(grid_->CellText(index.row(), index.column()));
}

QVariant GridPageModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || section >= grid_->ColumnCount()) return {};
  if (role == Qt::TextAlignmentRole) {
    // Titles of number columns stand right, like their cells (mirrored in Arabic).
    const TAlignment a = grid_->Column(section)->Alignment();
    const Qt::Alignment h = a == taRightJustify ? Qt::AlignRight : a == taCenter ? Qt::AlignHCenter : Qt::AlignLeft;
    return static_cast<int>(h | Qt::AlignVCenter);
  }
  if (role != Qt::DisplayRole) return {};
  return ToQString(grid_->TitleText(section));
}

void GridPageModel::SetPage(std::vector<db::CursorRow> rows, int currentRow, int64_t firstRecordNumber) {
  const bool sameShape = rows.size() == rows_.size();
  if (!sameShape) beginResetModel();
  rows_ = std::move(rows);
  currentRow_ = currentRow;
  first_ = firstRecordNumber;
  if (!sameShape)
    endResetModel();
  else if (!rows_.empty())
    emit dataChanged(index(0, 0), index(static_cast<int>(rows_.size()) - 1, columns_ - 1));
}

void GridPageModel::SetCurrent(int row, const db::CursorRow& values) {
  currentRow_ = row;
  if (row < 0 || row >= static_cast<int>(rows_.size())) return;
  rows_[static_cast<size_t>(row)] = values;
  emit dataChanged(index(row, 0), index(row, columns_ - 1));
}

void GridPageModel::ColumnsChanged() {
  beginResetModel();
  columns_ = grid_->ColumnCount();
  endResetModel();
}

}  // namespace kelm
