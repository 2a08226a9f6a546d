#include "ui/grid/line_grid.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QImage>
#include <QPainter>
#include <QRegularExpression>
#include <QScrollBar>
#include <QStyleOptionFocusRect>
#include <algorithm>

#include "foundation/multi_language.h"
#include "ui/form_events.h"
#include "ui/grid/grid_hot_bar.h"
#include "ui/hint_window.h"
#include "ui/grid/line_grid_layout.h"
#include "ui/qt_text.h"
#include "ui/yes_no.h"

namespace kelm {
namespace {

constexpr int kLine = 1;          // grid line width
constexpr int kSizingMargin = 3;  // pixels either side of a column border that size it
constexpr int kLargeCopy = 1000;  // rows from which a copy asks first

}  // namespace

TLineGrid::TLineGrid(QWidget* parent) : QAbstractScrollArea(parent) {
  setObjectName("LineGrid");
  setFocusPolicy(Qt::StrongFocus);
  viewport()->setMouseTracking(true);
  viewport()->setBackgroundRole(QPalette::Base);
  verticalScrollBar()->setSingleStep(1);
  fixedFont_ = font();
  cells_.Empty();
  row_ = FixedRows();
  UpdateScrollBars();
  hotBar_ = std::make_unique<TpGridHotBarController>(
      this, [this](TpGridHotBarAction action) { HotBarCallBackActionProc(action); });
  // Rows of a list are not picked one by one: the bar offers only the copy of all.
  hotBar_->SetHideSelectiveButtons(true);
}

TLineGrid::~TLineGrid() {
  hotBar_.reset();
  HideHint();
}

void TLineGrid::HotBarCallBackActionProc(TpGridHotBarAction action) {
  if (action == ghbaCopyAll) CopyAllToClipboard();
}

// ---- Rows, columns and cells

void TLineGrid::SetColCount(int count) {
  cells_.SetColCount(count);
  col_ = std::clamp(col_, 0, ColCount() - 1);
  UpdateScrollBars();
}

void TLineGrid::SetRowCount(int count) {
  cells_.SetRowCount(count);
  SetCurrent(col_, row_);
}

void TLineGrid::SetFixedRows(int count) {
  cells_.SetFixedRows(count);
  SetCurrent(col_, row_);
}

void TLineGrid::SetFixedCols(int count) {
  fixedCols_ = std::clamp(count, 0, ColCount() - 1);
  SetCurrent(col_, row_);
}

void TLineGrid::SetDataRowCount(int count) {
  cells_.SetDataRowCount(count);
  SetCurrent(col_, row_);
}

int TLineGrid::AppendBlankRow() {
  const int row = cells_.AppendBlankRow();
  UpdateScrollBars();
  viewport()->update();
  return row;
}

void TLineGrid::Empty() {
  cells_.Empty();
  SetCurrent(col_, FixedRows());
}

void TLineGrid::ClearAllRow(int row) {
  cells_.ClearAllRow(row);
  viewport()->update();
}

void TLineGrid::RowDelete() {
  cells_.DeleteRow(row_);
  SetCurrent(col_, row_);
}

void TLineGrid::ColumnDelete() {
  cells_.DeleteColumn(col_);
  SetCurrent(col_, row_);
}

void TLineGrid::SetCell(int col, int row, std::string text) {
  cells_.SetCell(col, row, std::move(text));
  viewport()->update();
}

void TLineGrid::SetCurrent(int col, int row) {
  col_ = std::clamp(col, std::min(fixedCols_, ColCount() - 1), ColCount() - 1);
  row_ = std::clamp(row, FixedRows(), RowCount() - 1);
  UpdateScrollBars();
  MakeCurrentVisible();
  viewport()->update();
}

void TLineGrid::SetColWidth(int col, int width) {
  cells_.SetColWidth(col, width);
  UpdateScrollBars();
  viewport()->update();
}

void TLineGrid::SetDefaultRowHeight(int height) {
  rowHeight_ = std::max(height, 1);
  UpdateScrollBars();
  viewport()->update();
}

void TLineGrid::SetTitlesAsButtons(bool on) {
  if (on == titlesAsButtons_) return;
  titlesAsButtons_ = on;
  viewport()->update();
}

void TLineGrid::SetFixedFont(const QFont& font) {
  fixedFont_ = font;
  fixedFontSet_ = true;
  viewport()->update();
}

void TLineGrid::PaintLock(bool locked) {
  paintLocked_ = locked;
  // Locked, the screen keeps what it showed while the cells are filled.
  viewport()->setUpdatesEnabled(!locked);
  if (!locked) viewport()->repaint();
}

// ---- Geometry

int TLineGrid::FixedWidth() const {
  int width = 0;
  for (int c = 0; c < fixedCols_; ++c) width += ColWidth(c) + kLine;
  return width;
}

int TLineGrid::FixedHeight() const { return FixedRows() * (rowHeight_ + kLine); }

int TLineGrid::TopRow() const { return FixedRows() + verticalScrollBar()->value(); }

int TLineGrid::ColumnLeft(int col) const {
  if (col < fixedCols_) {
    int x = 0;
    for (int c = 0; c < col; ++c) x += ColWidth(c) + kLine;
    return x;
  }
  int x = FixedWidth() - horizontalScrollBar()->value();
  for (int c = fixedCols_; c < col; ++c) x += ColWidth(c) + kLine;
  return x;
}

QRect TLineGrid::CellRect(int col, int row) const {
  if (col < 0 || col >= ColCount() || row < 0 || row >= RowCount()) return {};
  int y = row * (rowHeight_ + kLine);
  if (row >= FixedRows()) {
    if (row < TopRow()) return {};
    y = FixedHeight() + (row - TopRow()) * (rowHeight_ + kLine);
  }
  QRect rect(ColumnLeft(col), y, ColWidth(col), rowHeight_);
  if (col >= fixedCols_ && rect.right() < FixedWidth()) return {};
  if (layoutDirection() == Qt::RightToLeft)
    rect.moveLeft(viewport()->width() - rect.left() - rect.width());
  return rect;
}

bool TLineGrid::MouseToCell(QPoint point, int& col, int& row) const {
  const int step = rowHeight_ + kLine;
  if (point.y() < 0) return false;
  const int r = point.y() < FixedHeight() ? point.y() / step : TopRow() + (point.y() - FixedHeight()) / step;
  if (r >= RowCount()) return false;
  for (int c = 0; c < ColCount(); ++c) {
    const QRect rect = CellRect(c, r);
    if (!rect.isEmpty() && rect.adjusted(0, 0, kLine, kLine).contains(point)) {
      col = c, row = r;
      return true;
    }
  }
  return false;
}

// The column whose right border lies under a point of the title rows, or -1.
int TLineGrid::SizingBorderAt(QPoint point) const {
  if (!colSizing_ || point.y() >= FixedHeight()) return -1;
  for (int c = 0; c < ColCount(); ++c) {
    const QRect rect = CellRect(c, 0);
    if (rect.isEmpty()) continue;
    const int border = layoutDirection() == Qt::RightToLeft ? rect.left() : rect.right() + 1;
    if (std::abs(point.x() - border) <= kSizingMargin) return c;
  }
  return -1;
}

void TLineGrid::UpdateScrollBars() {
  const int dataRows = RowCount() - FixedRows();
  const int fullRows = std::max(0, (viewport()->height() - FixedHeight()) / (rowHeight_ + kLine));
  verticalScrollBar()->setRange(0, std::max(0, dataRows - fullRows));
  verticalScrollBar()->setPageStep(std::max(1, fullRows));
  int scrollable = 0;
  for (int c = fixedCols_; c < ColCount(); ++c) scrollable += ColWidth(c) + kLine;
  const int room = std::max(0, viewport()->width() - FixedWidth());
  horizontalScrollBar()->setRange(0, std::max(0, scrollable - room));
  horizontalScrollBar()->setPageStep(std::max(1, room));
}

void TLineGrid::MakeCurrentVisible() {
  if (row_ >= FixedRows()) {
    const int fullRows = std::max(1, (viewport()->height() - FixedHeight()) / (rowHeight_ + kLine));
    QScrollBar* v = verticalScrollBar();
    const int index = row_ - FixedRows();
    if (index < v->value()) v->setValue(index);
    else if (index >= v->value() + fullRows) v->setValue(index - fullRows + 1);
  }
  if (col_ >= fixedCols_) {
    QScrollBar* h = horizontalScrollBar();
    int left = 0;
    for (int c = fixedCols_; c < col_; ++c) left += ColWidth(c) + kLine;
    const int room = std::max(0, viewport()->width() - FixedWidth());
    if (left < h->value()) h->setValue(left);
    else if (left + ColWidth(col_) > h->value() + room) h->setValue(left + ColWidth(col_) - room);
  }
}

// ---- Drawing

TLineGridCellDraw TLineGrid::PrepareCell(int col, int row, const QRect& rect) const {
  TLineGridCellDraw cell;
  cell.col = col, cell.row = row, cell.rect = rect;
  cell.fixed = col < fixedCols_ || row < FixedRows();
  cell.selected = !cell.fixed && col == col_ && row == row_;
  cell.focused = cell.selected && hasFocus();
  cell.text = Cell(col, row);
  // The current cell shows highlighted while the grid is not focused; focused, it has a focus frame.
  const bool highlighted = cell.selected && !cell.focused;
  cell.backColor = cell.fixed ? palette().color(QPalette::Button)
                   : highlighted ? palette().color(QPalette::Highlight)
                                 : QColor(Qt::white);
  cell.foreColor = highlighted ? palette().color(QPalette::HighlightedText) : QColor(Qt::black);
  cell.isDefaultDrawing = defaultDrawing_;
  return cell;
}

void TLineGrid::paintEvent(QPaintEvent*) {
  if (paintLocked_) return;
  QPainter painter(viewport());
  painter.fillRect(viewport()->rect(), Qt::white);
  // The title rows, then the data rows from the top one down to the bottom edge.
  const auto drawRow = [&](int row) {
    for (int col = 0; col < ColCount(); ++col)
      if (const QRect rect = CellRect(col, row); !rect.isEmpty()) DrawCell(painter, col, row, rect);
  };
  for (int row = 0; row < FixedRows(); ++row) drawRow(row);
  const int rowsShown = (viewport()->height() - FixedHeight()) / (rowHeight_ + kLine) + 1;
  for (int row = TopRow(); row < RowCount() && row < TopRow() + rowsShown; ++row) drawRow(row);
}

void TLineGrid::DrawCell(QPainter& painter, int col, int row, const QRect& rect) {
  TLineGridCellDraw cell = PrepareCell(col, row, rect);
  cell.painter = &painter;
  if (OnBeforeDrawCell) OnBeforeDrawCell(cell);
  // The lines right and below the cell: darker around the titles.
  painter.fillRect(QRect(rect.left(), rect.bottom() + 1, rect.width() + kLine, kLine),
                   cell.fixed ? palette().color(QPalette::Dark) : QColor(192, 192, 192));
  painter.fillRect(QRect(rect.right() + 1, rect.top(), kLine, rect.height()),
                   cell.fixed ? palette().color(QPalette::Dark) : QColor(192, 192, 192));
  painter.fillRect(rect, cell.backColor);
  if (titlesAsButtons_ && cell.fixed) {
    DrawTitleButton(painter, cell);
  } else if (cell.isDefaultDrawing) {
    WriteCellText(painter, cell, font());
  }
  if (cell.focused) {
    QStyleOptionFocusRect option;
    option.initFrom(this);
    option.rect = rect;
    option.backgroundColor = cell.backColor;
    style()->drawPrimitive(QStyle::PE_FrameFocusRect, &option, &painter, this);
  }
  if (OnAfterDrawCell) OnAfterDrawCell(cell);
}

void TLineGrid::DrawTitleButton(QPainter& painter, TLineGridCellDraw& cell) {
  const bool down = titleButtonIsPressed_ && cell.col == titlePressedCol_ && cell.row < FixedRows();
  QRect r = cell.rect;
  const QColor light = palette().color(QPalette::Light), dark = palette().color(QPalette::Dark);
  const QColor& topLeft = down ? dark : light;
  const QColor& bottomRight = down ? light : dark;
  painter.fillRect(QRect(r.left(), r.top(), r.width(), 1), topLeft);
  painter.fillRect(QRect(r.left(), r.top(), 1, r.height()), topLeft);
  painter.fillRect(QRect(r.left(), r.bottom(), r.width(), 1), bottomRight);
  painter.fillRect(QRect(r.right(), r.top(), 1, r.height()), bottomRight);
  r.adjust(1, 1, -1, -1);
  if (down) r.translate(1, 1);
  QFont font = fixedFont_;
  QColor background = palette().color(QPalette::Button);
  if (OnGetBtnParams) OnGetBtnParams(font, background, down);
  painter.fillRect(r.adjusted(0, 0, down ? -1 : 0, down ? -1 : 0), background);
  TLineGridCellDraw inner = cell;
  inner.rect = r;
  WriteCellText(painter, inner, font);
}

// Vertically centred; left 2 pixels in, right 3 pixels before the edge,
// centred over the cell. In an Arabic interface left and right swap sides.
void TLineGrid::WriteCellText(QPainter& painter, const TLineGridCellDraw& cell, const QFont& font) {
  if (cell.text.empty()) return;
  painter.save();
  painter.setFont(font);
  painter.setPen(cell.foreColor);
  painter.setClipRect(cell.rect);
  TAlignment alignment = cell.alignment;
  if (layoutDirection() == Qt::RightToLeft && alignment != taCenter)
    alignment = alignment == taLeftJustify ? taRightJustify : taLeftJustify;
  const QRect inner = cell.rect.adjusted(2, 0, -3, 0);
  const QString text = ToQString(cell.text);
  if (alignment == taCenter)
    painter.drawText(cell.rect, Qt::AlignCenter | Qt::TextWordWrap | Qt::TextExpandTabs, text);
  else
    painter.drawText(inner, Qt::AlignVCenter | Qt::TextSingleLine | (alignment == taLeftJustify ? Qt::AlignLeft : Qt::AlignRight),
                     text);
  painter.restore();
}

// ---- Keys

bool TLineGrid::event(QEvent* event) {
  if (event->type() == TShowHintEvent::kType) {
    auto* hint = static_cast<TShowHintEvent*>(event);
    hint->shown = DisplayHint(hint->cursor);
    return true;
  }
  if (FormMessageEvent* message = FormMessage(event);
      message && message->Message == PrivateMessage::PMDefaultPositionLayout) {
    RestoreColumnsLayout();
    return true;
  }
  // Tab reaches the cells before the focus chain when it moves between them.
  if (event->type() == QEvent::KeyPress) {
    auto* key = static_cast<QKeyEvent*>(event);
    if ((key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) &&
        !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) && tabs_) {
      HideHint();
      TabMove(key->key() == Qt::Key_Backtab || (key->modifiers() & Qt::ShiftModifier));
      return true;
    }
  }
  return QAbstractScrollArea::event(event);
}

void TLineGrid::TabMove(bool backwards) {
  if (!backwards) {
    if (col_ < ColCount() - 1) SetCurrent(col_ + 1, row_);
    else if (row_ < RowCount() - 1) SetCurrent(fixedCols_, row_ + 1);
  } else {
    if (col_ > fixedCols_) SetCurrent(col_ - 1, row_);
    else if (row_ > FixedRows()) SetCurrent(ColCount() - 1, row_ - 1);
  }
}

void TLineGrid::MoveBy(int dCol, int dRow) { SetCurrent(col_ + dCol, row_ + dRow); }

void TLineGrid::keyPressEvent(QKeyEvent* event) {
  HideHint();
  const bool control = event->modifiers() & Qt::ControlModifier;
  const int page = std::max(1, verticalScrollBar()->pageStep());
  const int ahead = layoutDirection() == Qt::RightToLeft ? -1 : 1;
  switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
      // Enter is Tab: to the next cell, or to the next control.
      if (tabs_) TabMove(event->modifiers() & Qt::ShiftModifier);
      else focusNextPrevChild(!(event->modifiers() & Qt::ShiftModifier));
      return;
    case Qt::Key_Up: MoveBy(0, -1); return;
    case Qt::Key_Down: MoveBy(0, 1); return;
    case Qt::Key_Left: MoveBy(-ahead, 0); return;
    case Qt::Key_Right: MoveBy(ahead, 0); return;
    case Qt::Key_PageUp: MoveBy(0, -page); return;
    case Qt::Key_PageDown: MoveBy(0, page); return;
    case Qt::Key_Home: SetCurrent(fixedCols_, control ? FixedRows() : row_); return;
    case Qt::Key_End: SetCurrent(ColCount() - 1, control ? RowCount() - 1 : row_); return;
    default: break;
  }
  QString text = event->text();
  if (!text.isEmpty() && text[0].isPrint()) {
    if (OnKeyPress) OnKeyPress(text);
    return;
  }
  QAbstractScrollArea::keyPressEvent(event);
}

// ---- Mouse: current cell, column sizing, title buttons, hints

bool TLineGrid::viewportEvent(QEvent* event) {
  if (event->type() == QEvent::Leave) {
    HideHint();
    hotBar_->OwnerMouseLeave();
  }
  return QAbstractScrollArea::viewportEvent(event);
}

void TLineGrid::mousePressEvent(QMouseEvent* event) {
  HideHint();
  const QPoint point = event->position().toPoint();
  const int border = SizingBorderAt(point);
  int col = -1, row = -1;
  const bool onCell = MouseToCell(point, col, row);
  const bool onTitle = point.y() < FixedHeight();
  if (titlesAsButtons_ && onTitle && border < 0 && event->button() == Qt::LeftButton) {
    bool enabled = onCell;
    if (enabled && OnCheckTitleButtonEnabled) OnCheckTitleButtonEnabled(col, enabled);
    if (!enabled) {
      WarningBeep();
      return;
    }
    titlePressedCol_ = col;
    titleButtonIsPressed_ = trackingTitleButtonPress_ = true;
    viewport()->update();
    return;
  }
  // A right press on the titles sizes columns as a left press does.
  const bool asLeft = event->button() == Qt::LeftButton || (event->button() == Qt::RightButton && onTitle && colSizing_);
  if (!asLeft) return;
  if (border >= 0) {
    sizingCol_ = border, sizingStartX_ = point.x(), sizingStartWidth_ = ColWidth(border);
    return;
  }
  setFocus(Qt::MouseFocusReason);
  if (onCell && row >= FixedRows() && col >= fixedCols_) SetCurrent(col, row);
}

void TLineGrid::mouseMoveEvent(QMouseEvent* event) {
  const QPoint point = event->position().toPoint();
  if (enableCopyHotBar_) hotBar_->OwnerMouseMove(event->buttons(), event->modifiers(), viewport()->mapTo(this, point));
  if (sizingCol_ >= 0) {
    const int moved = point.x() - sizingStartX_;
    SetColWidth(sizingCol_, std::max(1, sizingStartWidth_ + (layoutDirection() == Qt::RightToLeft ? -moved : moved)));
    return;
  }
  int col = -1, row = -1;
  const bool onCell = MouseToCell(point, col, row);
  if (trackingTitleButtonPress_) {
    const bool down = viewport()->rect().contains(point) && onCell && col == titlePressedCol_ && row == 0;
    if (down != titleButtonIsPressed_) {
      titleButtonIsPressed_ = down;
      viewport()->update();
    }
    return;
  }
  viewport()->setCursor(SizingBorderAt(point) >= 0 ? Qt::SplitHCursor : Qt::ArrowCursor);
  if (event->buttons() != Qt::NoButton || event->modifiers() != Qt::NoModifier) return;
  if (!onCell || col != hintCol_ || row != hintRow_) HideHint();
  if (hintWhenClipped_ && QApplication::activeWindow()) PublicHintWindow().StartShowingHintFor(this);
}

void TLineGrid::mouseReleaseEvent(QMouseEvent* event) {
  if (sizingCol_ >= 0) {
    sizingCol_ = -1;
    return;
  }
  if (!trackingTitleButtonPress_) return;
  const int pressed = titlePressedCol_;
  int col = -1, row = -1;
  const bool over = MouseToCell(event->position().toPoint(), col, row) && col == pressed && row == 0;
  EndTitleTracking();
  if (over) {
    HideHint();
    if (OnTitleClick) OnTitleClick(pressed);
  }
}

void TLineGrid::EndTitleTracking() {
  trackingTitleButtonPress_ = titleButtonIsPressed_ = false;
  titlePressedCol_ = -1;
  viewport()->update();
}

void TLineGrid::focusOutEvent(QFocusEvent* event) {
  HideHint();
  QAbstractScrollArea::focusOutEvent(event);
  viewport()->update();
}

void TLineGrid::changeEvent(QEvent* event) {
  if (event->type() == QEvent::FontChange && !fixedFontSet_) fixedFont_ = font();
  QAbstractScrollArea::changeEvent(event);
}

void TLineGrid::scrollContentsBy(int, int) {
  // Scrolling ends a title press.
  if (trackingTitleButtonPress_) EndTitleTracking();
  viewport()->update();
}

void TLineGrid::resizeEvent(QResizeEvent* event) {
  QAbstractScrollArea::resizeEvent(event);
  UpdateScrollBars();
  hotBar_->OwnerPosChanged();
}

void TLineGrid::moveEvent(QMoveEvent* event) {
  QAbstractScrollArea::moveEvent(event);
  hotBar_->OwnerPosChanged();
}

void TLineGrid::hideEvent(QHideEvent* event) {
  hotBar_->HideHotBar();
  QAbstractScrollArea::hideEvent(event);
}

void TLineGrid::HideHint() {
  if (hintCol_ >= 0 || PublicHintWindow().IsHintShowingFor(this)) PublicHintWindow().StopShowingHint(this);
  hintCol_ = hintRow_ = -1;
}

bool TLineGrid::DisplayHint(QPoint globalPoint) {
  const QPoint point = viewport()->mapFromGlobal(globalPoint);
  int col = -1, row = -1;
  if (!MouseToCell(point, col, row)) return false;
  const QRect rect = CellRect(col, row);
  TLineGridCellDraw cell = PrepareCell(col, row, rect);
  if (OnBeforeDrawCell) OnBeforeDrawCell(cell);
  std::string text = cell.text;
  if (text.empty() || !rect.contains(point)) return false;
  // The widest line and the height of all lines, in the grid's font.
  const QFontMetrics metrics(font());
  const QStringList lines = ToQString(text).split(QRegularExpression("\r\n|\r|\n"));
  int width = 0;
  for (const QString& line : lines) width = std::max(width, metrics.horizontalAdvance(line));
  const int height = metrics.height() * static_cast<int>(lines.size());
  bool show = width > rect.width() || height > rect.height();
  if (OnShowHint) OnShowHint(col, row, show, text);
  if (!show) return false;
  QRect hint = rect.translated(viewport()->pos());
  if (hint.height() < height) hint.setHeight(height);
  PublicHintWindow().ShowHintWindow(ToQString(text), hint, false, font(), false, cell.alignment);
  hintCol_ = col, hintRow_ = row;
  return true;
}

// ---- Layout

KeptStateKey& TLineGrid::LayoutKey() {
  if (!layoutKey_) layoutKey_ = std::make_unique<KeptStateKey>(this, "grid layout: " + FromQString(objectName()));
  return *layoutKey_;
}

std::string TLineGrid::GetColumnsLayoutStr() const { return ColumnsLayoutText(rowHeight_, cells_.ColWidths()); }

void TLineGrid::RestoreColumnsLayout() {
  const auto text = LayoutKey().Read();
  if (!text) return;
  int height = rowHeight_;
  std::vector<int> widths = cells_.ColWidths();
  ApplyColumnsLayoutText(*text, colSizing_, height, widths);
  rowHeight_ = height;
  for (int c = 0; c < ColCount(); ++c) cells_.SetColWidth(c, widths[c]);
  UpdateScrollBars();
  viewport()->update();
}

void TLineGrid::SaveContents() {
  if (!saveLayout_) return;
  const std::string text = GetColumnsLayoutStr();
  if (text.size() <= kMaxStoredLayoutLength) LayoutKey().Write(text);
}

void TLineGrid::RestoreContents() {
  if (saveLayout_) RestoreColumnsLayout();
}

// ---- Copying

void TLineGrid::CopyAllToClipboard() {
  QApplication::setOverrideCursor(Qt::WaitCursor);
  // Each cell drawn once: the drawing events fill the cells they compute.
  {
    QImage scratch(1, 1, QImage::Format_RGB32);
    QPainter painter(&scratch);
    for (int row = 0; row < RowCount(); ++row)
      for (int col = 0; col < ColCount(); ++col) DrawCell(painter, col, row, QRect(0, 0, ColWidth(col), rowHeight_));
  }
  QApplication::restoreOverrideCursor();
  // Declined, the clipboard keeps what it held.
  if (DataRowCount() >= kLargeCopy &&
      !AskYesNo(XFormat("copying %d rows may take time, proceed?", {DataRowCount()}),
                XFormat("copying rows from grid to clipboard")))
    return;
  QApplication::clipboard()->setText(ToQString(cells_.AllRowsText()));
  viewport()->update();
  WarningMsg(XFormat("all rows were copied"));
}

}  // namespace kelm
