#include "ui/grid/line_grid_page_painter.h"

#include <QHeaderView>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <vector>

#include "ui/drawing_helpers.h"
#include "ui/grid/cell_delegate.h"
#include "ui/grid/db_column.h"
#include "ui/grid/db_line_grid.h"

namespace kelm {

namespace {

// A column shown in the area painted, in display order.
struct ShownColumn {
  int index = 0;  // in the model
  int x = 0, width = 0;
  TDBColumn* column = nullptr;
};

}  // namespace

void TDBLineGridPagePainter::Paint(QPainter& painter, const QRegion& region, const QStyleOptionViewItem& option) {
  const QHeaderView* columns = grid_.horizontalHeader();
  const QHeaderView* rows = grid_.verticalHeader();
  if (columns->count() == 0 || rows->count() == 0) return;
  const bool rtl = grid_.isRightToLeft();
  const int gridSize = grid_.showGrid() ? 1 : 0;
  QWidget* viewport = grid_.viewport();

  // The cells under the area painted, as the view finds them; cells outside
  // the region proper are clipped away by the paint.
  QRect area = region.boundingRect();
  area.setBottom(std::min(area.bottom(), rows->length() - rows->offset() - 1));
  const int lastX = columns->length() - columns->offset() - (rtl ? 0 : 1);
  if (rtl)
    area.setLeft(std::max(area.left(), viewport->width() - lastX));
  else
    area.setRight(std::min(area.right(), lastX));
  if (!area.isValid()) return;
  int left = columns->visualIndexAt(area.left()), right = columns->visualIndexAt(area.right());
  if (rtl) std::swap(left, right);
  if (left == -1) left = 0;
  if (right == -1) right = columns->count() - 1;
  int bottom = rows->visualIndexAt(area.bottom());
  if (bottom == -1) bottom = rows->count() - 1;
  const int top = rows->visualIndexAt(area.top());
  if (top == -1 || top > bottom) return;

  std::vector<ShownColumn> shown;
  for (int visual = left; visual <= right; ++visual) {
    const int index = columns->logicalIndex(visual);
    if (columns->isSectionHidden(index)) continue;
    shown.push_back({index, grid_.columnViewportPosition(index) + (gridSize != 0 && rtl ? 1 : 0),
                     grid_.columnWidth(index) - gridSize, grid_.DBColumn(index)});
  }

  // The view draws an enabled cell in the normal colours, whatever the
  // window's state.
  QPalette palette = option.palette;
  if (option.state & QStyle::State_Enabled) palette.setCurrentColorGroup(QPalette::Normal);
  // What the viewport's own fill left under the cells.
  const QBrush& fill = viewport->palette().brush(viewport->backgroundRole());
  const QColor background =
      viewport->autoFillBackground() && fill.style() == Qt::SolidPattern ? fill.color() : QColor();
  const QItemSelectionModel* selection = grid_.selectionModel();
  const QModelIndex current = grid_.currentIndex();
  const bool focused = grid_.hasFocus() || viewport->hasFocus();
  const QAbstractItemModel* model = grid_.model();
  // Alternate rows get their colour from the style's row panel.
  const bool plainCells = !grid_.alternatingRowColors();
  QColor pen;  // the text colour the painter's pen has, once set here
  texts_.UseFont(painter.font());

  for (int visualRow = top; visualRow <= bottom; ++visualRow) {
    const int row = rows->logicalIndex(visualRow);
    if (rows->isSectionHidden(row)) continue;
    const int y = grid_.rowViewportPosition(row);
    const int height = grid_.rowHeight(row) - gridSize;
    const bool rowSelected = selection != nullptr && selection->rowIntersectsSelection(row);
    for (const ShownColumn& c : shown) {
      const QRect rect(c.x, y, c.width, height);
      const QModelIndex index = model->index(row, c.index);
      const bool selected = rowSelected && selection->isSelected(index);
      TCellDispInfo info;
      bool inhibit = false;
      TGridCellLook look;
      if (c.column != nullptr) {
        look = delegate_.LookOf(palette, row, c.index);
        info = delegate_.InfoOf(*c.column, row, c.index, inhibit);
        if (plainCells && !selected && delegate_.DrawsPlainText(look, info, row, c.index)) {
          if (look.back != background) painter.fillRect(rect, look.back);
          if (inhibit) continue;
          const QString text = TDBLineGridDelegate::PlainText(*c.column, info);
          if (text.isEmpty()) continue;
          if (!pen.isValid() || pen != look.text) painter.setPen(pen = look.text);
          if (!texts_.Draw(painter, rect, 2, 2, text, info.Alignment)) {
            painter.save();
            DrawTextRect(painter, rect, 2, 2, text, info.Alignment, rtl);
            painter.restore();
          }
          continue;
        }
      }
      // The full drawing, as the view gives it: the style's row panel, then the cell.
      QStyleOptionViewItem cell = option;
      cell.rect = rect;
      cell.palette = palette;
      if (!plainCells && (visualRow & 1) != 0) cell.features |= QStyleOptionViewItem::Alternate;
      if (selected) cell.state |= QStyle::State_Selected;
      if (index == current && focused) cell.state |= QStyle::State_HasFocus;
      grid_.style()->drawPrimitive(QStyle::PE_PanelItemViewRow, &cell, &painter, &grid_);
      pen = QColor();  // the style may leave another pen
      if (c.column == nullptr) continue;
      painter.save();
      delegate_.PaintCell(painter, rect, *c.column, row, c.index, look, info, inhibit);
      painter.restore();
    }
  }
}

}  // namespace kelm
