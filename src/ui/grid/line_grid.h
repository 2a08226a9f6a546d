#pragma once
// The string grid of the program for lists bound to no table: result lists,
// small tables of values, previews. Title rows are kept apart from the data
// rows (a grid always shows at least one, blank, data row); title cells may
// act as push buttons; drawing events may change the text, colours and
// alignment of any cell; row height and column widths are kept per
// operator; a cell whose text does not fit shows it in a hint; the whole
// grid copies to the clipboard as tab-separated text; Enter acts as Tab.
#include <QAbstractScrollArea>
#include <QColor>
#include <QFont>
#include <functional>
#include <memory>
#include <string>

#include "ui/control_support.h"
#include "ui/drawing_helpers.h"
#include "ui/grid/grid_hot_bar_action.h"
#include "ui/grid/line_grid_cells.h"

namespace kelm {

class TpGridHotBarController;

// What a drawing event may change in a cell about to be (or just) drawn.
struct TLineGridCellDraw {
  int col = 0, row = 0;
  QRect rect;
  bool fixed = false, selected = false, focused = false;
  std::string text;
  QColor foreColor, backColor;
  TAlignment alignment = taLeftJustify;
  bool isDefaultDrawing = true;
  // The grid's painter while the cell is drawn (an after-draw event draws
  // over the cell with it); null when a cell is only prepared, for a hint.
  QPainter* painter = nullptr;
};

class TLineGrid : public QAbstractScrollArea, public KeptStateControl {
  Q_OBJECT
 public:
  static constexpr int kDefaultRowHeight = 18;

  explicit TLineGrid(QWidget* parent = nullptr);
  ~TLineGrid() override;

  // ---- Rows, columns and cells
  int ColCount() const { return cells_.ColCount(); }
  void SetColCount(int count);
  int RowCount() const { return cells_.RowCount(); }
  void SetRowCount(int count);
  int FixedRows() const { return cells_.FixedRows(); }
  void SetFixedRows(int count);
  int FixedCols() const { return fixedCols_; }
  void SetFixedCols(int count);
  int DataRowCount() const { return cells_.DataRowCount(); }
  void SetDataRowCount(int count);
  int GetLastRow() const { return cells_.LastRow(); }
  int AppendBlankRow();
  void Empty();
  void ClearAllRow(int row);
  // Delete the current row or column.
  void RowDelete();
  void ColumnDelete();

  std::string Cell(int col, int row) const { return cells_.Cell(col, row); }
  void SetCell(int col, int row, std::string text);
  void SetTitleCell(int col, std::string text) { SetCell(col, 0, std::move(text)); }
  std::string GetLastCell(int col) const { return Cell(col, GetLastRow()); }
  void SetLastCell(int col, std::string text) { SetCell(col, GetLastRow(), std::move(text)); }
  std::string GetCurrentCell(int col) const { return Cell(col, row_); }
  void SetCurrentCell(int col, std::string text) { SetCell(col, row_, std::move(text)); }

  // The current cell.
  int Col() const { return col_; }
  int Row() const { return row_; }
  void SetCurrent(int col, int row);

  int ColWidth(int col) const { return cells_.ColWidth(col); }
  void SetColWidth(int col, int width);
  int DefaultRowHeight() const { return rowHeight_; }
  void SetDefaultRowHeight(int height);
  // Where a cell lies in the viewport; empty when scrolled out of view.
  QRect CellRect(int col, int row) const;
  // The cell under a viewport point; false outside the cells.
  bool MouseToCell(QPoint point, int& col, int& row) const;

  // ---- Options
  bool ColumnSizing() const { return colSizing_; }
  void SetColumnSizing(bool on) { colSizing_ = on; }
  // Tab (and Enter) moves between cells instead of to the next control.
  bool TabsMoveCells() const { return tabs_; }
  void SetTabsMoveCells(bool on) { tabs_ = on; }
  bool DefaultDrawing() const { return defaultDrawing_; }
  void SetDefaultDrawing(bool on) { defaultDrawing_ = on; }
  bool TitlesAsButtons() const { return titlesAsButtons_; }
  void SetTitlesAsButtons(bool on);
  // The font of title cells drawn as buttons.
  const QFont& FixedFont() const { return fixedFont_; }
  void SetFixedFont(const QFont& font);
  bool SaveLayout() const { return saveLayout_; }
  void SetSaveLayout(bool on) { saveLayout_ = on; }
  bool HintWhenClipped() const { return hintWhenClipped_; }
  void SetHintWhenClipped(bool on) { hintWhenClipped_ = on; }
  bool EnableCopyHotBar() const { return enableCopyHotBar_; }
  void SetEnableCopyHotBar(bool on) { enableCopyHotBar_ = on; }
  // Kept for the forms that set them; nothing here depends on them.
  bool ShowGlyphs = true, ShowMemoAsText = true, ClearSelection = true;

  // While locked the grid does not paint; unlocking paints at once.
  void PaintLock(bool locked);
  bool IsPaintLocked() const { return paintLocked_; }

  // ---- Layout kept per operator
  std::string GetColumnsLayoutStr() const;
  void RestoreColumnsLayout();
  void SaveContents() override;
  void RestoreContents() override;

  // ---- Hints and copying
  // Shows the hint of the cell under a screen point when its text does not fit.
  bool DisplayHint(QPoint globalPoint);
  // Every cell, titles included, to the clipboard as tab-separated rows;
  // 1000 rows or more ask first.
  void CopyAllToClipboard();
  // The bar of the grid's top-left corner; this grid answers only its copy of all rows.
  TpGridHotBarController& HotBar() { return *hotBar_; }
  void HotBarCallBackActionProc(TpGridHotBarAction action);

  // ---- Events
  std::function<void(TLineGridCellDraw& cell)> OnBeforeDrawCell, OnAfterDrawCell;
  std::function<void(int col, bool& enabled)> OnCheckTitleButtonEnabled;
  std::function<void(QFont& font, QColor& background, bool isDown)> OnGetBtnParams;
  std::function<void(int col)> OnTitleClick;
  // A typed character; clearing it keeps it from the grid.
  std::function<void(QString& key)> OnKeyPress;
  std::function<void(int col, int row, bool& show, std::string& text)> OnShowHint;

  int ColumnWhereTitlePressed() const { return titlePressedCol_; }
  bool TitleButtonIsPressed() const { return titleButtonIsPressed_; }

 protected:
  bool event(QEvent* event) override;
  bool viewportEvent(QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  void changeEvent(QEvent* event) override;
  void moveEvent(QMoveEvent* event) override;
  void hideEvent(QHideEvent* event) override;
  void scrollContentsBy(int dx, int dy) override;

 private:
  int FixedWidth() const;
  int FixedHeight() const;
  int TopRow() const;
  int ColumnLeft(int col) const;
  int SizingBorderAt(QPoint point) const;
  void UpdateScrollBars();
  void MakeCurrentVisible();
  void MoveBy(int dCol, int dRow);
  void TabMove(bool backwards);
  TLineGridCellDraw PrepareCell(int col, int row, const QRect& rect) const;
  void DrawCell(QPainter& painter, int col, int row, const QRect& rect);
  void DrawTitleButton(QPainter& painter, TLineGridCellDraw& cell);
  void WriteCellText(QPainter& painter, const TLineGridCellDraw& cell, const QFont& font);
  void EndTitleTracking();
  void HideHint();
  KeptStateKey& LayoutKey();

  TLineGridCells cells_;
  int fixedCols_ = 0;
  int rowHeight_ = kDefaultRowHeight;
  int col_ = 0, row_ = 1;
  bool colSizing_ = false, tabs_ = false, defaultDrawing_ = true;
  bool titlesAsButtons_ = false, saveLayout_ = true, hintWhenClipped_ = true, enableCopyHotBar_ = true;
  bool paintLocked_ = false;
  QFont fixedFont_;
  // Until a font of its own is set, the titles take the grid's font.
  bool fixedFontSet_ = false;
  // A title button being pressed.
  int titlePressedCol_ = -1;
  bool titleButtonIsPressed_ = false, trackingTitleButtonPress_ = false;
  // A column border being dragged.
  int sizingCol_ = -1, sizingStartX_ = 0, sizingStartWidth_ = 0;
  int hintCol_ = -1, hintRow_ = -1;
  std::unique_ptr<KeptStateKey> layoutKey_;
  std::unique_ptr<TpGridHotBarController> hotBar_;
};

}  // namespace kelm
