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

class TDBLineGridDelegate : public QStyledItemDelegate {
  Q_OBJECT
 public:
  explicit TDBLineGridDelegate(TDBLineGrid* grid);
  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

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
