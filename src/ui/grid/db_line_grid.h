#pragma once
// TDBLineGrid: the data-aware line grid of the windows. Columns with
// identifiers, widths shared over the client width, a layout kept per
// operator, editors over the current cell, keyboard-only entry (Enter
// advances, a blank record appended at the end), fly search, copying to the
// clipboard and columns the operator may hide.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ui/control_support.h"
#include "ui/grid/custom_db_grid.h"
#include "ui/grid/grid_hot_bar_action.h"
#include "ui/grid/grid_options.h"
#include "ui/grid/highlight_marks.h"

namespace kelm {

class TDBColumn;
class TDBLineGridPagePainter;
class TFlySearchTimer;
class TpGridHotBarController;
class KeptStateKey;

// The words a grid marks in its cells.
struct THighlightOptions {
  std::string Values;  // separated by blanks
  std::string Fields;  // column identifiers; empty: every column
  bool Enabled = false;
  QColor Color = Qt::blue;
};


class TDBLineGrid : public TpCustomDBGrid, public TranslatableControl {
  Q_OBJECT
 public:
  explicit TDBLineGrid(QWidget* parent = nullptr);
  ~TDBLineGrid() override;

  // ---- Columns
  TDBColumn* DBColumn(int index) const;
  // The column of exactly this identifier, or null; an empty one is a programming fault.
  TDBColumn* DBColumn(std::string_view columnId) const;
  TDBColumn* AddDBColumn(const std::string& fieldName, std::string_view columnId, const std::string& title,
                         int width);
  std::string SelectedColumnID() const;
  int ColumnMostLeft() const;
  int ColumnMostRight() const;
  std::string TitleText(int column) const override;

  // ---- Options and settings
  const TpGridOptions& Options() const { return options_; }
  void SetOptions(TpGridOptions options);
  bool EnableFlySearch() const { return enableFlySearch_; }
  void SetEnableFlySearch(bool on);
  bool EnableCopyHotBar() const { return enableCopyHotBar_; }
  void SetEnableCopyHotBar(bool on) { enableCopyHotBar_ = on; }
  void SetDefaultRowHeight(int height);
  int DefaultRowHeight() const;
  QColor InactiveRowForeColor = Qt::black;
  QColor InactiveRowBackColor = QColor(0xFF, 0xFF, 0xC4);
  QColor MusicLineBackColor = QColor(0xE8, 0xFE, 0xFE);
  // The background of a row shown neither highlighted nor selected, asked
  // with that row as the table's record; none keeps the usual one.
  std::function<std::optional<QColor>()> RowBackColor;
  std::optional<QColor> RowBackColorAt(int row) const;
  const THighlightOptions& HighlightOptions() const { return highlight_; }
  void SetHighlightOptions(const THighlightOptions& options);

  // ---- Widths and layout
  void DistributeColumnsWidths();
  std::string GetColumnsLayoutStr() const;
  std::string GetColumnsIDStr() const;
  // False when the text is no layout (the columns keep theirs).
  bool ApplyColumnsLayout(std::string_view layout);
  // The stored layout (with pgoSaveLayout), else the designed one; then interactive resizing.
  void RestoreLayout();
  void SaveLayout();
  // Takes the designed layout and the operator's column choices (the form was read).
  void Loaded();
  const std::string& DesignedLayout() const { return designedLayout_; }
  bool InteractiveResizing() const { return interactiveResizing_; }

  // ---- User visibility
  bool InUserDefinedVisibilityMode() const { return inUserVisibility_; }
  void AdjustUserDefinedVisibilityColumns();

  // ---- Entry
  bool TryAppendBlankRow(bool onlyIfLast);
  TFlySearchTimer& FlySearch() { return *flySearch_; }
  // The editor shown over the current cell, null when none.
  QWidget* ShownEditor() const { return shownEditor_; }

  // ---- Copy
  void HotBarCallBackActionProc(TpGridHotBarAction action);
  // The clipboard text of all records, or of the selected ones; empty when
  // the operator declines a long copy.
  std::string CopyText(bool selectedOnly);
  TpGridHotBarController& HotBar() { return *hotBar_; }

  // ---- Hints, balloons, translation
  // Shows the hint of the cell under a screen point when its text does not
  // fit (or the cell shows a tree code cut to its last section).
  bool DisplayHint(QPoint globalPoint);
  // Back to a column of the current record, with the reason in a balloon.
  void ReEditData(int column, const std::string& message);
  void ShowMessageAtCol(int column, const std::string& message, const std::string& header);
  // The screen point a balloon about a column of the current record points at.
  QPoint BalloonPoint(int column) const;
  // Localized titles in the interface language; in Arabic the grid keeps to
  // the other side of its window.
  void TranslateCaption(const TTranslateCallback& translate) override;
  // Help mode: a press asks for help about the column under the pointer
  // (null outside the columns: help about the grid itself).
  static inline std::function<void(TDBLineGrid* grid, TDBColumn* column)> ShowHelpAboutColumn;

  // ---- Button cells: the one pressed now (column index, record), none: -1.
  bool ButtonDownAt(int row, int column) const;

  // ---- Reading cells
  TCellDispInfo DispInfoAt(int row, int column) const override;
  // The row is selected (multi-select).
  bool RowSelected(int row) const;

  // Events.
  std::function<void(TDBColumn* column, TCellDispInfo& info, bool& inhibitDraw)> BeforeDrawColumnCell;
  std::function<void(TDBColumn* column, bool& show, std::string& caption)> ColumnBeforeShowAsButton;
  std::function<void(TDBLineGrid* sender, bool& append)> OnAutoAppend;
  std::function<void(TDBLineGrid* sender, bool appended)> OnClickOutsideCells;
  std::function<void(TDBLineGrid* sender, TDBColumn* column, bool& canEdit)> OnCanEditCell;
  std::function<void(int column, int row, bool& show, std::string& text)> OnShowHint;
  // A title clicked (before the column's own OnTitleClick), a button cell clicked.
  std::function<void(TDBColumn* column)> OnTitleClick;
  std::function<void(TDBColumn* column)> OnColumnButtonClick;

 protected:
  std::unique_ptr<TpColumn> CreateColumn() override;
  bool CanMove() override;
  void CurrentCellChanged() override;
  void LinkActive(bool active) override;
  bool MoveCol(int column, int direction) override;

  bool event(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void leaveEvent(QEvent* event) override;
  void hideEvent(QHideEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  friend class TDBColumn;
  bool DoCanEditCell(TDBColumn* column);
  QWidget* SelectedEditor();
  void PlaceEditor();
  void HideEditor();
  bool EditorKeepsFocus();
  bool NextColumn(bool forward);
  void ApplyOptionsToView();
  std::vector<int> VisibleColumns() const;
  void TerminateHotBarCopy();
  KeptStateKey LayoutKey() const;
  // Mouse moves over the title row and the cells, in the grid's own coordinates.
  void MouseMovedAt(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers, QPoint position);
  void HideHint();
  void TitleClicked(int column);
  void ReleaseButtonCell();

  TpGridOptions options_ = TpGridOptions::Defaults();
  bool enableFlySearch_ = true;
  bool enableCopyHotBar_ = true;
  std::unique_ptr<TFlySearchTimer> flySearch_;
  std::unique_ptr<TDBLineGridPagePainter> pagePainter_;
  std::unique_ptr<TpGridHotBarController> hotBar_;
  THighlightOptions highlight_;
  std::string designedLayout_;
  bool interactiveResizing_ = false;
  bool spreading_ = false;
  int adjustedAtWidth_ = -1;
  int spreadPivot_ = -1;
  bool inDistribution_ = false;
  bool inUserVisibility_ = false;
  bool userSizing_ = false;
  QPointer<QWidget> shownEditor_;
  // The copy under way: where to come back, and whether multi-select was on before.
  bool beforeCopyMultiSelect_ = false;
  std::optional<int64_t> beforeCopyRecord_;
  std::vector<int64_t> selectedRowIds_;
  // The cell whose hint shows (page row, column), -1 when none.
  int hintRow_ = -1, hintColumn_ = -1;
  // The press being followed: its column (cells, titles) and a pressed button cell.
  int cellClickColumn_ = -1;
  int titlePressColumn_ = -1;
  int buttonDownColumn_ = -1;
  int64_t buttonDownRowId_ = 0;
  bool columnMoved_ = false;
};

}  // namespace kelm
