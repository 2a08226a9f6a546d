#pragma once
// Draws the cells of the data-aware line grid from what each column says a
// cell shows: text, DB/CR amounts, tree codes, check boxes, glyphs,
// pictures, memos and integers, with the music line, the inactive selection
// colours and the marking of searched words.
#include <QStyledItemDelegate>

#include "ui/grid/cell_disp_info.h"

namespace kelm {

class TDBLineGrid;
class TDBColumn;

// The colours a cell takes from its row: the current row (or cell), a row
// picked for copying, the music line.
struct TGridCellLook {
  QColor back, text;
  bool highlighted = false;    // the current row, or the current cell
  bool multiSelected = false;  // picked for a selective copy
  bool selected = false;       // drawn in the selection colours
  bool focusFrame = false;     // the current cell of a focused grid, framed
};

class TDBLineGridDelegate : public QStyledItemDelegate {
  Q_OBJECT
 public:
  explicit TDBLineGridDelegate(TDBLineGrid* grid);
  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

  // The pieces of paint(), for the grid's own pass over its page, which
  // draws most cells without them.
  TGridCellLook LookOf(const QPalette& palette, int row, int column) const;
  // What the cell shows, the drawing events applied; `inhibit`: an event
  // asked for no drawing of the value.
  TCellDispInfo InfoOf(TDBColumn& column, int row, int columnIndex, bool& inhibit) const;
  // The whole drawing of a cell whose look and info are known; the caller
  // keeps the painter's state.
  void PaintCell(QPainter& painter, const QRect& rect, TDBColumn& column, int row, int columnIndex,
                 const TGridCellLook& look, const TCellDispInfo& info, bool inhibit) const;
  // The cell draws nothing but its background and one line of text: no
  // selection, frame, button, picture, mark or dimmed amount.
  bool DrawsPlainText(const TGridCellLook& look, const TCellDispInfo& info, int row, int columnIndex) const;
  // The text a plain cell shows.
  static QString PlainText(TDBColumn& column, const TCellDispInfo& info);

  // The horizontal text offset after `count` tree-leader characters.
  static int LeaderTextOffset(int count) { return count * 10 + 7; }

 private:
  void DrawCell(QPainter& painter, const QRect& rect, TDBColumn& column, const TCellDispInfo& info, bool selected,
                const QColor& textColor, bool buttonDown) const;
  void HighlightStringValues(QPainter& painter, const QRect& rect, TDBColumn& column, const std::string& text,
                             bool selected) const;

  TDBLineGrid* grid_;
};

}  // namespace kelm
