#pragma once
// The line grid's own pass over the cells of its page. The table view
// would prepare a style option, ask the style for a row panel and save the
// painter for every cell; most cells of a page show only a line of text on
// the viewport's own background, so they are drawn here in one pass: the
// background left as the viewport filled it, the text from a kept layout.
// The current row, selected and picked rows, framed, dimmed and marked
// cells, buttons and pictures take the full drawing, as the view gives it.
#include "ui/grid/kept_cell_texts.h"

class QPainter;
class QRegion;
class QStyleOptionViewItem;

namespace kelm {

class TDBLineGrid;
class TDBLineGridDelegate;

class TDBLineGridPagePainter {
 public:
  TDBLineGridPagePainter(TDBLineGrid& grid, TDBLineGridDelegate& delegate) : grid_(grid), delegate_(delegate) {}

  // Paints the cells inside `region` with the viewport's painter; `option`
  // is the view's item option. The grid lines are left to the grid.
  void Paint(QPainter& painter, const QRegion& region, const QStyleOptionViewItem& option);

  const KeptCellTexts& Texts() const { return texts_; }

 private:
  TDBLineGrid& grid_;
  TDBLineGridDelegate& delegate_;
  KeptCellTexts texts_;
};

}  // namespace kelm
