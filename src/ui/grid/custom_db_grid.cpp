#include "ui/grid/custom_db_grid.h"

#include <QHeaderView>
#include <QPaintEvent>
#include <QPainter>
#include <QResizeEvent>
#include <QScrollBar>
#include <QStyleOption>
#include <QTimer>
#include <algorithm>

#include "data/custom_table.h"
#include "ui/data_link.h"
#include "ui/grid/db_column.h"
#include "ui/grid/grid_page_model.h"
#include "ui/grid/grid_title_row.h"
#include "ui/grid/record_scroll_bar.h"

namespace kelm {

namespace {

// Reads a page row through the table's typed readers, and puts the table
// back on its own record however the reading ends.
class PaintRowScope {
 public:
  PaintRowScope(TpCustomTable* table, const db::CursorRow* row) : table_(table) {
    if (row != nullptr) table_->SetGridPaintRow(row);
  }
  ~PaintRowScope() { table_->SetGridPaintRow(nullptr); }
  PaintRowScope(const PaintRowScope&) = delete;
  PaintRowScope& operator=(const PaintRowScope&) = delete;

 private:
  TpCustomTable* table_;
};

int64_t CurrentRowId(TpCustomTable& table) {
  db::CursorRow row;
  table.CurrentRow(row);
  return table.HasRecord() ? row.RowId() : 0;
}

}  // namespace

TpCustomDBGrid::TpCustomDBGrid(QWidget* parent)
    : QTableView(parent), model_(new GridPageModel(this)), recordBar_(new TpRecordScrollBar(this)) {
  setModel(model_);
  setHorizontalHeader(new TpGridTitleRow(this));
  // The view's own bar would scroll the page's rows; ours runs over the records.
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  verticalHeader()->hide();
  verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  verticalHeader()->setDefaultSectionSize(18);
  horizontalHeader()->setSectionsMovable(true);
  horizontalHeader()->setHighlightSections(false);
  setSelectionMode(QAbstractItemView::SingleSelection);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setTabKeyNavigation(false);
  // The grid lines are drawn by paintEvent.
  setGridStyle(Qt::NoPen);
  connect(recordBar_, &QScrollBar::actionTriggered, this, &TpCustomDBGrid::RecordBarAction);
  connect(horizontalHeader(), &QHeaderView::sectionResized, this, [this](int index, int, int width) {
    if (!syncing_ && index < ColumnCount()) Column(index)->SetWidth(width);
  });
}

TpCustomDBGrid::~TpCustomDBGrid() {
  // The model asks the columns while it goes.
  setModel(nullptr);
}

void TpCustomDBGrid::SetDataSource(TpDataSource* source) {
  if (source == source_) return;
  if (source_ != nullptr) disconnect(source_, nullptr, this, nullptr);
  source_ = source;
  if (source_ != nullptr) {
    connect(source_, &TpDataSource::RecordChanged, this, [this](int) {
      if (!notifying_) SyncToCursor();
    });
    connect(source_, &TpDataSource::StateChanged, this, [this] {
      if (!notifying_) SyncToCursor();
    });
    connect(source_, &TpDataSource::ActiveChanged, this, [this] {
      LinkActive(DataSet() != nullptr && DataSet()->Active());
      SyncToCursor();
    });
    connect(source_, &QObject::destroyed, this, [this] {
      source_ = nullptr;
      SyncToCursor();
    });
  }
  LinkActive(DataSet() != nullptr && DataSet()->Active());
  SyncToCursor();
}

TpCustomTable* TpCustomDBGrid::DataSet() const { return source_ != nullptr ? source_->DataSet() : nullptr; }

bool TpCustomDBGrid::HasData() const {
  TpCustomTable* t = DataSet();
  return t != nullptr && t->Active() && t->HasRecord();
}

// ---------------------------------------------------------------- columns

TpColumn* TpCustomDBGrid::Column(int index) const {
  return index >= 0 && index < ColumnCount() ? columns_[static_cast<size_t>(index)].get() : nullptr;
}

std::unique_ptr<TpColumn> TpCustomDBGrid::CreateColumn() { return std::make_unique<TpColumn>(this); }

TpColumn* TpCustomDBGrid::AddColumn() {
  columns_.push_back(CreateColumn());
  TpColumn* column = columns_.back().get();
  column->SetItemID(nextItemId_++);
  syncing_ = true;
  model_->ColumnsChanged();
  for (int i = 0; i < ColumnCount(); ++i) {
    setColumnWidth(i, Column(i)->Width());
    setColumnHidden(i, !Column(i)->Visible());
  }
  syncing_ = false;
  if (selectedIndex_ < 0) selectedIndex_ = 0;
  SyncToCursor();
  return column;
}

std::vector<int> TpCustomDBGrid::DisplayOrder() const {
  std::vector<int> order;
  for (int position = 0; position < ColumnCount(); ++position)
    order.push_back(horizontalHeader()->logicalIndex(position));
  return order;
}

void TpCustomDBGrid::MoveColumnTo(int index, int position) {
  const int from = horizontalHeader()->visualIndex(index);
  if (from >= 0 && from != position) horizontalHeader()->moveSection(from, position);
}

void TpCustomDBGrid::ColumnChanged(TpColumn* column) {
  for (int i = 0; i < ColumnCount(); ++i) {
    if (Column(i) != column) continue;
    syncing_ = true;
    if (columnWidth(i) != column->Width()) setColumnWidth(i, column->Width());
    if (isColumnHidden(i) == column->Visible()) setColumnHidden(i, !column->Visible());
    syncing_ = false;
    model_->headerDataChanged(Qt::Horizontal, i, i);
    viewport()->update();
  }
}

std::string TpCustomDBGrid::TitleText(int column) const {
  const TpColumn* c = Column(column);
  return c != nullptr ? c->Caption() : std::string();
}

// ---------------------------------------------------------------- the page

int TpCustomDBGrid::VisibleRowCount() const {
  const int rowHeight = std::max(1, verticalHeader()->defaultSectionSize());
  return std::max(1, viewport()->height() / rowHeight);
}

int TpCustomDBGrid::PageRowCount() const { return static_cast<int>(model_->Rows().size()); }
int TpCustomDBGrid::CurrentPageRow() const { return model_->CurrentRow(); }
int64_t TpCustomDBGrid::PageFirstRecordNumber() const {
  if (numberPending_) const_cast<TpCustomDBGrid*>(this)->SettleRecordNumber();
  return model_->FirstRecordNumber();
}

const db::CursorRow* TpCustomDBGrid::PageRow(int row) const {
  return row >= 0 && row < PageRowCount() ? &model_->Rows()[static_cast<size_t>(row)] : nullptr;
}

void TpCustomDBGrid::WithPageRow(int row, const std::function<void()>& read) const {
  TpCustomTable* t = DataSet();
  // The current row reads the record itself: it shows the values being edited.
  PaintRowScope scope(t, row == CurrentPageRow() ? nullptr : PageRow(row));
  read();
}

TCellDispInfo TpCustomDBGrid::DispInfoAt(int row, int column) const {
  TCellDispInfo info;
  info.FieldKind = db::pdkUnknown;
  info.DisplayMethod = dmAsDefault;
  const TpColumn* c = Column(column);
  if (c == nullptr || !HasData() || PageRow(row) == nullptr) return info;
  const auto* dbColumn = dynamic_cast<const TDBColumn*>(c);
  WithPageRow(row, [&] {
    if (dbColumn != nullptr) {
      info = dbColumn->CellDispInfo();
    } else {
      CellDisplaySettings plain;
      plain.alignment = c->Alignment();
      info = ComputeCellDispInfo(DataSet(), c->FieldNo(), plain);
    }
  });
  return info;
}

std::string TpCustomDBGrid::CellText(int row, int column) const {
  const TCellDispInfo info = DispInfoAt(row, column);
  if (info.DisplayMethod == dmAsInteger) return std::to_string(info.AsInteger);
  return info.AsString;
}

void TpCustomDBGrid::SyncToCursor() {
  // A grid not on screen reads no page: it catches up once, when shown.
  if (!isVisible()) {
    pageStale_ = true;
    return;
  }
  pageStale_ = false;
  TpCustomTable* t = DataSet();
  if (t == nullptr || !t->Active() || !t->HasRecord()) {
    model_->SetPage({}, -1, 0);
    recordNumber_ = -1;
    numberPending_ = false;
    UpdateRecordBar();
    CurrentCellChanged();
    return;
  }
  const int rows = VisibleRowCount();
  db::CursorRow current;
  t->CurrentRow(current);
  const int64_t number = t->RecordNumber();  // -1 while inserting
  // A page whose number was left open is placed afresh, the record on top.
  const bool pageKnown = !numberPending_;
  numberPending_ = false;
  const int64_t first = pageKnown ? model_->FirstRecordNumber() : std::max<int64_t>(0, number);
  const int pageRows = PageRowCount();
  if (number >= 0 && pageKnown) {
    // Still on the page shown: only the current row changes.
    const int64_t at = number - first;
    if (pageRows == std::min<int64_t>(rows, t->GetRecordCount()) && at >= 0 && at < pageRows &&
        PageRow(static_cast<int>(at))->RowId() == current.RowId()) {
      recordNumber_ = number;
      syncing_ = true;
      model_->SetCurrent(static_cast<int>(at), current);
      syncing_ = false;
      ShowCurrentCell();
      return;
    }
  }
  std::vector<db::CursorRow> page;
  int currentRow = 0;
  int64_t top = 0;
  if (number < 0) {
    // A record being inserted shows below the rows before the current one
    // and takes its number (the current record moves one down).
    t->PeekRows(true, rows - 1, page);
    std::reverse(page.begin(), page.end());
    const int64_t before = static_cast<int64_t>(page.size());
    page.push_back(current);
    currentRow = static_cast<int>(before);
    top = pageKnown && recordNumber_ >= 0 ? std::max<int64_t>(0, recordNumber_ - before) : model_->FirstRecordNumber();
  } else {
    const int64_t count = t->GetRecordCount();
    top = first;
    if (number >= first + rows) top = number - rows + 1;
    if (number < first) top = number;
    top = std::clamp<int64_t>(top, 0, std::max<int64_t>(0, count - rows));
    top = std::min(top, number);
    const int before = static_cast<int>(number - top);
    const int gotBefore = t->PeekRows(true, before, page);
    std::reverse(page.begin(), page.end());
    page.push_back(current);
    currentRow = gotBefore;
    top = number - gotBefore;
    t->PeekRows(false, rows - 1 - gotBefore, page);
    recordNumber_ = number;
  }
  syncing_ = true;
  model_->SetPage(std::move(page), currentRow, top);
  syncing_ = false;
  ShowCurrentCell();
}

void TpCustomDBGrid::SyncToSoughtRecord() {
  if (!isVisible()) {
    pageStale_ = true;
    return;
  }
  TpCustomTable* t = DataSet();
  if (t == nullptr || !t->Active() || !t->HasRecord() || t->State() != TableState::Browse) {
    SyncToCursor();
    return;
  }
  const int rows = VisibleRowCount();
  db::CursorRow current;
  t->CurrentRow(current);
  // Still on the page shown: only the current row changes.
  if (PageRowCount() == std::min<int64_t>(rows, t->GetRecordCount())) {
    for (int at = 0; at < PageRowCount(); ++at) {
      if (PageRow(at)->RowId() != current.RowId()) continue;
      if (!numberPending_) recordNumber_ = model_->FirstRecordNumber() + at;
      syncing_ = true;
      model_->SetCurrent(at, current);
      syncing_ = false;
      ShowCurrentCell();
      return;
    }
  }
  // Elsewhere: the record on top and the rows after it, which the seek has
  // just read; near the end the rows before it fill the page.
  std::vector<db::CursorRow> page;
  page.push_back(current);
  const int after = t->PeekRows(false, rows - 1, page);
  int before = 0;
  if (1 + after < rows) {
    std::vector<db::CursorRow> earlier;
    before = t->PeekRows(true, rows - 1 - after, earlier);
    page.insert(page.begin(), std::make_move_iterator(earlier.rbegin()), std::make_move_iterator(earlier.rend()));
  }
  if (!numberPending_) {
    numberPending_ = true;
    QTimer::singleShot(0, this, [this] { SettleRecordNumber(); });
  }
  syncing_ = true;
  model_->SetPage(std::move(page), before, model_->FirstRecordNumber());
  syncing_ = false;
  ShowCurrentCell();
}

void TpCustomDBGrid::SettleRecordNumber() {
  if (!numberPending_) return;
  TpCustomTable* t = DataSet();
  const db::CursorRow* shown = PageRow(CurrentPageRow());
  if (t == nullptr || !t->Active() || !t->HasRecord() || shown == nullptr || t->State() != TableState::Browse) {
    SyncToCursor();
    return;
  }
  db::CursorRow current;
  t->CurrentRow(current);
  if (current.RowId() != shown->RowId()) {
    // The table went on meanwhile without telling: the page follows it.
    SyncToCursor();
    return;
  }
  numberPending_ = false;
  recordNumber_ = t->RecordNumber();
  model_->SetFirstRecordNumber(recordNumber_ - CurrentPageRow());
  UpdateRecordBar();
  viewport()->update();
}

bool TpCustomDBGrid::FollowTypedSeek(const std::function<bool()>& seek) {
  notifying_ = true;
  bool moved = false;
  try {
    moved = seek();
  } catch (...) {
    notifying_ = false;
    throw;
  }
  notifying_ = false;
  if (moved) SyncToSoughtRecord();
  return moved;
}

void TpCustomDBGrid::ShowCurrentCell() {
  syncing_ = true;
  const int row = CurrentPageRow();
  if (row >= 0 && selectedIndex_ >= 0)
    setCurrentIndex(model_->index(row, selectedIndex_));
  else
    setCurrentIndex({});
  syncing_ = false;
  UpdateRecordBar();
  viewport()->update();
  CurrentCellChanged();
}

// ---------------------------------------------------------------- moves

void TpCustomDBGrid::TellDataSource() {
  if (source_ == nullptr) return;
  notifying_ = true;
  try {
    source_->NotifyRecordChange();
  } catch (...) {
    notifying_ = false;
    throw;
  }
  notifying_ = false;
}

bool TpCustomDBGrid::MoveBy(int64_t delta) {
  TpCustomTable* t = DataSet();
  if (t == nullptr || !t->Active() || delta == 0 || !CanMove()) return false;
  SettleRecordNumber();  // the page keeps its place through the move
  const int64_t rowId = CurrentRowId(*t);
  for (int64_t i = 0; i < delta && !t->Eof(); ++i) t->Next();
  for (int64_t i = 0; i > delta && !t->Bof(); --i) t->Prior();
  SyncToCursor();
  const bool moved = CurrentRowId(*t) != rowId;
  if (moved) TellDataSource();
  return moved;
}

bool TpCustomDBGrid::MoveFirst() {
  TpCustomTable* t = DataSet();
  if (t == nullptr || !t->Active() || !CanMove()) return false;
  SettleRecordNumber();  // the page keeps its place through the move
  t->First();
  SyncToCursor();
  TellDataSource();
  return true;
}

bool TpCustomDBGrid::MoveLast() {
  TpCustomTable* t = DataSet();
  if (t == nullptr || !t->Active() || !CanMove()) return false;
  SettleRecordNumber();  // the page keeps its place through the move
  t->Last();
  SyncToCursor();
  TellDataSource();
  return true;
}

bool TpCustomDBGrid::MoveCol(int column, int direction) {
  (void)direction;
  if (column < 0 || column >= ColumnCount() || column == selectedIndex_) return false;
  if (!CanMove()) return false;
  selectedIndex_ = column;
  ShowCurrentCell();
  return true;
}

// ---------------------------------------------------------------- view events

void TpCustomDBGrid::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
  QTableView::currentChanged(current, previous);
  if (syncing_ || !current.isValid()) return;
  // A click or a key of the view: the table follows, unless the move is refused.
  const int row = current.row();
  const int column = current.column();
  const int from = CurrentPageRow();
  if (row != from && from >= 0) MoveBy(row - from);
  if (column != selectedIndex_) MoveCol(column, column > selectedIndex_ ? 1 : -1);
  ShowCurrentCell();
}

bool TpCustomDBGrid::event(QEvent* event) {
  // The grid's own paint is its frame (the view's corner is never shown:
  // the view has no vertical bar of its own).
  if (event->type() == QEvent::Paint) {
    PaintFrame(*static_cast<QPaintEvent*>(event));
    return true;
  }
  return QTableView::event(event);
}

void TpCustomDBGrid::PaintFrame(const QPaintEvent& event) {
  // The style's frame strokes both sides of the whole height, a fill of
  // every pixel row; kept, it is copied along the border only.
  QStyleOptionFrame option;
  initStyleOption(&option);
  const KeptStyleDrawing::Look look{static_cast<long long>(option.state), option.lineWidth, option.midLineWidth,
                                    option.frameShape, static_cast<long long>(option.features), frameStyle()};
  const QRect inside = rect().marginsRemoved(QMargins(frameWidth(), frameWidth(), frameWidth(), frameWidth()));
  if (frame_.Update(*this, look, [this](QPainter& p) { drawFrame(&p); })) frameOnBorder_ = frame_.Untouched(inside);
  QPainter painter(this);
  frame_.Copy(painter, frameOnBorder_ ? event.region() - QRegion(inside) : event.region());
}

void TpCustomDBGrid::paintEvent(QPaintEvent* event) {
  // The view keeps the one-pixel gaps of its grid but draws no lines (its
  // pen is empty): its lines are pen strokes the height of the dirty area,
  // which the paint engine fills pixel by pixel through its helper threads,
  // costing more than the page's texts. The same pixels are filled here as
  // rectangles, the column lines in bands of pixel rows short enough for
  // the engine to fill them itself.
  QTableView::paintEvent(event);
  if (!showGrid()) return;
  QPainter painter(viewport());
  DrawGridLines(painter, event->region());
}

void TpCustomDBGrid::DrawGridLines(QPainter& painter, const QRegion& region) {
  const QHeaderView* columns = horizontalHeader();
  const QHeaderView* rows = verticalHeader();
  if (columns->count() == 0 || rows->count() == 0) return;
  QStyleOptionViewItem option;
  initViewItemOption(&option);
  const QColor color = QColor::fromRgba(static_cast<QRgb>(style()->styleHint(QStyle::SH_Table_GridLineColor, &option, this)));
  const bool rtl = isRightToLeft();
  // As the kept drawings copy (see KeptStyleDrawing::Copy).
  constexpr int band = 64;
  const auto across = [&](int from, int to, int y) {
    painter.fillRect(QRect(std::min(from, to), y, std::abs(to - from) + 1, 1), color);
  };
  const auto down = [&](int x, int from, int to) {
    for (int y = from; y <= to; y += band) painter.fillRect(QRect(x, y, 1, std::min(band, to - y + 1)), color);
  };
  // The lines end at the last row and column.
  const int lastX = columns->length() - columns->offset() - (rtl ? 0 : 1);
  const int lastY = rows->length() - rows->offset() - 1;
  for (QRect area : region) {
    area.setBottom(std::min(area.bottom(), lastY));
    if (rtl)
      area.setLeft(std::max(area.left(), viewport()->width() - lastX));
    else
      area.setRight(std::min(area.right(), lastX));
    // An area beside the last column or below the last row has no lines.
    if (area.isEmpty()) continue;
    const int top = rows->visualIndexAt(area.top());
    int bottom = rows->visualIndexAt(area.bottom());
    if (bottom < 0) bottom = rows->count() - 1;
    if (top < 0 || top > bottom) continue;
    int left = columns->visualIndexAt(area.left()), right = columns->visualIndexAt(area.right());
    if (rtl) std::swap(left, right);
    if (left < 0) left = 0;
    if (right < 0) right = columns->count() - 1;
    for (int visual = top; visual <= bottom; ++visual) {
      const int row = rows->logicalIndex(visual);
      if (!rows->isSectionHidden(row)) across(area.left(), area.right(), rowViewportPosition(row) + rowHeight(row) - 1);
    }
    for (int visual = left; visual <= right; ++visual) {
      const int column = columns->logicalIndex(visual);
      if (columns->isSectionHidden(column)) continue;
      down(columnViewportPosition(column) + (rtl ? 0 : columnWidth(column) - 1), area.top(), area.bottom());
    }
  }
}

void TpCustomDBGrid::resizeEvent(QResizeEvent* event) {
  QTableView::resizeEvent(event);
  const int before = PageRowCount();
  if (HasData() && VisibleRowCount() != before) {
    // Another number of rows: the page is read again from its first record.
    SyncToCursor();
  }
}

void TpCustomDBGrid::showEvent(QShowEvent* event) {
  QTableView::showEvent(event);
  if (pageStale_) {
    // Wherever the record went meanwhile, the page is placed afresh around it.
    numberPending_ = true;
    SyncToCursor();
  }
}

void TpCustomDBGrid::updateGeometries() {
  QTableView::updateGeometries();
  // The view keeps room for its titles; ours is the bar's room beside the rows.
  // Mirrored, the bar's room is at the left.
  const int bar = recordBar_->sizeHint().width();
  const bool mirrored = layoutDirection() == Qt::RightToLeft;
  const QMargins margins = viewportMargins();
  if ((mirrored ? margins.left() : margins.right()) != bar)
    setViewportMargins(mirrored ? bar : margins.left(), margins.top(), mirrored ? margins.right() : bar,
                       margins.bottom());
  const QRect area = viewport()->geometry();
  const int top = horizontalHeader()->isVisible() ? horizontalHeader()->geometry().top() : area.top();
  const int x = layoutDirection() == Qt::RightToLeft ? area.left() - bar : area.right() + 1;
  recordBar_->setGeometry(x, top, bar, area.bottom() - top + 1);
  recordBar_->raise();
  recordBar_->show();
}

void TpCustomDBGrid::UpdateRecordBar() {
  TpCustomTable* t = DataSet();
  const QSignalBlocker block(recordBar_);
  if (t == nullptr || !t->Active() || !t->HasRecord()) {
    recordBar_->setRange(0, 0);
    return;
  }
  const int64_t count = t->GetRecordCount();
  recordBar_->setRange(0, static_cast<int>(std::max<int64_t>(0, count - 1)));
  recordBar_->setPageStep(VisibleRowCount());
  if (recordNumber_ >= 0 && !numberPending_) recordBar_->setValue(static_cast<int>(recordNumber_));
}

void TpCustomDBGrid::RecordBarAction(int action) {
  SettleRecordNumber();
  const int target = recordBar_->sliderPosition();
  switch (action) {
    case QAbstractSlider::SliderSingleStepAdd:
      MoveBy(1);
      break;
    case QAbstractSlider::SliderSingleStepSub:
      MoveBy(-1);
      break;
    case QAbstractSlider::SliderPageStepAdd:
      MoveBy(VisibleRowCount());
      break;
    case QAbstractSlider::SliderPageStepSub:
      MoveBy(-VisibleRowCount());
      break;
    case QAbstractSlider::SliderToMinimum:
      MoveFirst();
      break;
    case QAbstractSlider::SliderToMaximum:
      MoveLast();
      break;
    default:
      // Dragging the thumb: its ends are the first and last records, other
      // places are reached by moving (the cursor reads ahead in long steps).
      if (target <= recordBar_->minimum())
        MoveFirst();
      else if (target >= recordBar_->maximum())
        MoveLast();
      else if (recordNumber_ >= 0)
        MoveBy(target - recordNumber_);
      break;
  }
  UpdateRecordBar();
}

}  // namespace kelm
