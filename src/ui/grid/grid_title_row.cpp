#include "ui/grid/grid_title_row.h"

#include <QGuiApplication>
#include <QPaintEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionHeader>

namespace kelm {

TpGridTitleRow::TpGridTitleRow(QWidget* parent) : QHeaderView(Qt::Horizontal, parent) {
  // As the table view sets up its own title row.
  setSectionsClickable(true);
  setHighlightSections(true);
}

KeptStyleDrawing::Look TpGridTitleRow::CurrentLook() const {
  KeptStyleDrawing::Look look{count(),
                              offset(),
                              isEnabled(),
                              window()->isActiveWindow(),
                              sectionsClickable(),
                              isSortIndicatorShown(),
                              sortIndicatorSection(),
                              sortIndicatorOrder(),
                              static_cast<long long>(qHash(font().key())),
                              static_cast<long long>(palette().cacheKey()),
                              static_cast<long long>(defaultAlignment()),
                              static_cast<long long>(textElideMode())};
  // Highlighted titles follow the selection, mirrored ones are placed by
  // the view itself: neither is kept.
  if (highlightSections() || isRightToLeft()) return {};
  const QAbstractItemModel* m = model();
  for (int visual = 0; visual < count(); ++visual) {
    const int logical = logicalIndex(visual);
    look.insert(look.end(), {logical, sectionSize(logical), isSectionHidden(logical)});
    if (m == nullptr) continue;
    for (int role : {int(Qt::DisplayRole), int(Qt::TextAlignmentRole), int(Qt::FontRole), int(Qt::DecorationRole),
                     int(Qt::ForegroundRole), int(Qt::BackgroundRole)}) {
      const QVariant value = m->headerData(logical, orientation(), role);
      look.push_back(value.isValid() ? static_cast<long long>(qHash(value.toString())) ^ value.typeId() : -1);
      // Fonts, pictures and brushes are not told apart by their text: such a title row is not kept.
      if (value.isValid() && role != Qt::DisplayRole && role != Qt::TextAlignmentRole) return {};
    }
  }
  return look;
}

void TpGridTitleRow::DrawAll(QPainter& painter) const {
  const QWidget* area = viewport();
  const int height = area->height();
  int start = visualIndexAt(0), end = visualIndexAt(area->width() - 1);
  const bool reverse = isRightToLeft();
  if (reverse) {
    start = start == -1 ? count() - 1 : start;
    end = end == -1 ? 0 : end;
  } else {
    start = start == -1 ? 0 : start;
    end = end == -1 ? count() - 1 : end;
  }
  if (start > end) std::swap(start, end);
  QRect last;
  for (int visual = start; visual <= end; ++visual) {
    const int logical = logicalIndex(visual);
    if (isSectionHidden(logical)) continue;
    painter.save();
    last = QRect(sectionViewportPosition(logical), 0, sectionSize(logical), height);
    paintSection(&painter, last, logical);
    painter.restore();
  }
  // Beyond the last title.
  QStyleOption option;
  option.initFrom(this);
  option.state |= QStyle::State_Horizontal;
  if (reverse) {
    if (last.left() > 0) {
      option.rect = QRect(0, 0, last.left(), height);
      style()->drawControl(QStyle::CE_HeaderEmptyArea, &option, &painter, this);
    }
  } else if (last.right() < area->width() - 1) {
    option.rect = QRect(last.right() + 1, 0, area->width() - 1 - last.right(), height);
    style()->drawControl(QStyle::CE_HeaderEmptyArea, &option, &painter, this);
  }
}

void TpGridTitleRow::paintEvent(QPaintEvent* event) {
  const KeptStyleDrawing::Look look = CurrentLook();
  // Clickable titles show the one under the pointer; a press may move or size one.
  if (count() == 0 || look.empty() || (sectionsClickable() && underMouse()) ||
      QGuiApplication::mouseButtons() != Qt::NoButton) {
    kept_.Forget();
    QHeaderView::paintEvent(event);
    return;
  }
  // Only a drawing that covers the whole row stands for the style's: its
  // edges would otherwise blend with what lies below differently.
  if (kept_.Update(*viewport(), look, [this](QPainter& p) { DrawAll(p); })) opaque_ = kept_.Opaque();
  if (!opaque_) {
    QHeaderView::paintEvent(event);
    return;
  }
  QPainter painter(viewport());
  kept_.Copy(painter, event->region());
}

}  // namespace kelm
