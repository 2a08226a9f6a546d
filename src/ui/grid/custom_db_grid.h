#pragma once
// TpCustomDBGrid: the base of the data-aware grids. A QTableView over the
// page of records around its table's current record. The page is read
// without moving the record (the table peeks at the rows around it), so
// painting, hints and copying never run a move or its notifications; the
// grid moves the record only when the user moves in it, and then tells the
// data source. Its vertical scroll bar shows the record number, carried
// through moves and counted once after a jump.
#include <QTableView>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "data/engine/row_window.h"
#include "ui/grid/cell_disp_info.h"
#include "ui/grid/kept_style_drawing.h"

class QScrollBar;

namespace kelm {

class TpColumn;
class TpCustomTable;
class TpDataSource;
class GridPageModel;

class TpCustomDBGrid : public QTableView {
  Q_OBJECT
 public:
  explicit TpCustomDBGrid(QWidget* parent = nullptr);
  ~TpCustomDBGrid() override;

  TpDataSource* DataSource() const { return source_; }
  void SetDataSource(TpDataSource* source);
  TpCustomTable* DataSet() const;
  // The table is open and has a current record.
  bool HasData() const;

  // ---- Columns, by their index in the collection (the model's columns)
  int ColumnCount() const { return static_cast<int>(columns_.size()); }
  TpColumn* Column(int index) const;
  TpColumn* AddColumn();
  // The indexes of the columns in the order they are shown.
  std::vector<int> DisplayOrder() const;
  // Moves a column to a display position.
  void MoveColumnTo(int index, int position);
  // Width, visibility and title of a column changed.
  void ColumnChanged(TpColumn* column);
  virtual std::string TitleText(int column) const;

  // ---- The page and the current cell
  int VisibleRowCount() const;
  int PageRowCount() const;
  // The page row of the current record, -1 without one.
  int CurrentPageRow() const;
  int64_t PageFirstRecordNumber() const;
  const db::CursorRow* PageRow(int row) const;
  // The column index of the current cell, -1 without columns.
  int SelectedIndex() const { return selectedIndex_; }
  void SetSelectedIndex(int column) { MoveCol(column, 0); }
  QScrollBar* RecordScrollBar() const { return recordBar_; }

  // What a cell of the page shows, read from the page row without moving
  // the table; outside the page an empty cell of unknown kind.
  virtual TCellDispInfo DispInfoAt(int row, int column) const;
  std::string CellText(int row, int column) const;

  // ---- Moves made for the user; each asks CanMove first and tells the
  // data source afterwards. False when nothing moved.
  bool MoveBy(int64_t delta);
  bool MoveFirst();
  bool MoveLast();
  // Makes a column current (direction: -1 left, 1 right, 0 as asked);
  // every column move goes through here.
  virtual bool MoveCol(int column, int direction);
  // Reads the page again around the table's current record.
  void SyncToCursor();
  // The same after a type-ahead seek: the record's number (a count over the
  // rows before it) is left to the first idle moment, so a burst of typed
  // characters counts once instead of once a character.
  void SyncToSoughtRecord();

 protected:
  // Whether the grid may leave its current cell now (an editor may object).
  virtual bool CanMove() { return true; }
  virtual std::unique_ptr<TpColumn> CreateColumn();
  // Runs a type-ahead seek (true: the table moved and told its data source);
  // the grid then follows with SyncToSoughtRecord.
  bool FollowTypedSeek(const std::function<bool()>& seek);
  // After the page or the current cell changed.
  virtual void CurrentCellChanged() {}
  virtual void LinkActive(bool active) { (void)active; }
  // Calls `read` with the table reading the page row (the current record's
  // own values for the current row).
  void WithPageRow(int row, const std::function<void()>& read) const;

  bool event(QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
  void updateGeometries() override;

  GridPageModel* PageModel() const { return model_; }
  void TellDataSource();
  // The grid lines over the cells of the region, with the viewport's painter.
  void DrawGridLines(QPainter& painter, const QRegion& region);

 private:
  void RecordBarAction(int action);
  void UpdateRecordBar();
  void ShowCurrentCell();
  void PaintFrame(const QPaintEvent& event);
  // Counts the record number a sought page left open (see SyncToSoughtRecord).
  void SettleRecordNumber();

  TpDataSource* source_ = nullptr;
  GridPageModel* model_;
  QScrollBar* recordBar_;
  KeptStyleDrawing frame_;
  bool frameOnBorder_ = false;  // the style's frame leaves the inside alone
  std::vector<std::unique_ptr<TpColumn>> columns_;
  int selectedIndex_ = -1;
  int nextItemId_ = 0;
  bool syncing_ = false;    // the view is being set from the table
  bool notifying_ = false;  // the grid tells the data source of its own move
  int64_t recordNumber_ = -1;
  bool numberPending_ = false;  // the page shows a sought record not yet counted
  bool pageStale_ = false;      // the record moved while the grid was hidden
};

}  // namespace kelm
