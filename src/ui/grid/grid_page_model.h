#pragma once
// The rows a data-aware grid shows: the page of records around the table's
// current record, read without moving it. The model only holds them; the
// grid fills it after every move and asks its columns what a cell shows.
#include <QAbstractTableModel>
#include <cstdint>
#include <vector>

#include "data/engine/row_window.h"

namespace kelm {

class TpCustomDBGrid;

class GridPageModel : public QAbstractTableModel {
  Q_OBJECT
 public:
  explicit GridPageModel(TpCustomDBGrid* grid);

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

  // A new page: its rows, the row of the current record in it (-1: none)
  // and the record number of its first row.
  void SetPage(std::vector<db::CursorRow> rows, int currentRow, int64_t firstRecordNumber);
  // The current record's row read again (its values changed, or another
  // row of the same page became current).
  void SetCurrent(int row, const db::CursorRow& values);
  void ColumnsChanged();
  // The record number of the first row, once it is counted.
  void SetFirstRecordNumber(int64_t number) { first_ = number; }

  const std::vector<db::CursorRow>& Rows() const { return rows_; }
  int CurrentRow() const { return currentRow_; }
  int64_t FirstRecordNumber() const { return first_; }

 private:
  TpCustomDBGrid* grid_;
  std::vector<db::CursorRow> rows_;
  int currentRow_ = -1;
  int64_t first_ = 0;
  int columns_ = 0;
};

}  // namespace kelm
