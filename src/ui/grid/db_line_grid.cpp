#include "ui/grid/db_line_grid.h"

#include <QApplication>
#include <QClipboard>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyleOptionViewItem>
#include <algorithm>

#include "data/custom_table.h"
#include "data/private_messages.h"
#include "foundation/errors.h"
#include "foundation/format.h"
#include "foundation/strings.h"
#include "ui/bubble_message.h"
#include "ui/control_popup_menu.h"
#include "ui/control_services.h"
#include "ui/control_support.h"
#include "ui/data_link.h"
#include "ui/form_events.h"
#include "ui/font_language.h"
#include "ui/grid/cell_delegate.h"
#include "ui/grid/cell_hint_rules.h"
#include "ui/grid/column_widths.h"
#include "ui/grid/db_column.h"
#include "ui/grid/fly_search_timer.h"
#include "ui/grid/grid_cell_editor.h"
#include "ui/grid/grid_copy_text.h"
#include "ui/grid/grid_hot_bar.h"
#include "ui/grid/grid_layout_text.h"
#include "ui/grid/grid_page_model.h"
#include "ui/grid/line_grid_page_painter.h"
#include "ui/hint_window.h"
#include "ui/qt_text.h"
#include "ui/yes_no.h"

namespace kelm {

TDBLineGrid::TDBLineGrid(QWidget* parent)
    : TpCustomDBGrid(parent),
      flySearch_(std::make_unique<TFlySearchTimer>(this, [this] { return enableFlySearch_; })),
      hotBar_(std::make_unique<TpGridHotBarController>(
          this, [this](TpGridHotBarAction action) { HotBarCallBackActionProc(action); })) {
  auto* delegate = new TDBLineGridDelegate(this);
  setItemDelegate(delegate);
  pagePainter_ = std::make_unique<TDBLineGridPagePainter>(*this, *delegate);
  setMouseTracking(true);
  // The hot corner lies over the title row, which is a widget of its own.
  horizontalHeader()->viewport()->setMouseTracking(true);
  horizontalHeader()->viewport()->installEventFilter(this);
  // A title press neither selects a column nor moves the record: the grid
  // tells title clicks itself (see eventFilter).
  horizontalHeader()->setSectionsClickable(false);
  connect(horizontalHeader(), &QHeaderView::sectionMoved, this, [this] { columnMoved_ = true; });
  connect(horizontalHeader(), &QHeaderView::sectionResized, this, [this] {
    if (titlePressColumn_ >= 0) columnMoved_ = true;
  });
  ApplyOptionsToView();
}

TDBLineGrid::~TDBLineGrid() {
  HideHint();
  horizontalHeader()->viewport()->removeEventFilter(this);
  // The hot bar and the search talk to the grid while they go.
  hotBar_.reset();
  flySearch_.reset();
}

std::unique_ptr<TpColumn> TDBLineGrid::CreateColumn() { return std::make_unique<TDBColumn>(this); }

// ---------------------------------------------------------------- columns

TDBColumn* TDBLineGrid::DBColumn(int index) const { return static_cast<TDBColumn*>(Column(index)); }

TDBColumn* TDBLineGrid::DBColumn(std::string_view columnId) const {
  if (columnId.empty()) throw TpExceptionProgram("DBColumn: empty ColumnID");
  for (int i = 0; i < ColumnCount(); ++i)
    if (DBColumn(i)->ColumnID() == columnId) return DBColumn(i);
  return nullptr;
}

TDBColumn* TDBLineGrid::AddDBColumn(const std::string& fieldName, std::string_view columnId,
                                    const std::string& title, int width) {
  auto* column = static_cast<TDBColumn*>(AddColumn());
  column->SetColumnID(columnId);
  column->SetFieldName(fieldName);
  column->SetTitleCaption(title);
  column->SetWidth(width);
  // Numbers align right, in the title as in the cells.
  if (TpCustomTable* t = DataSet(); t != nullptr && !fieldName.empty()) {
    const TpFieldProps* props = t->FieldPropsPtr(fieldName, db::pdkUnknown);
    if (props != nullptr && (props->Kind == db::pdkTAmount || props->Kind == db::pdkInt16 ||
                             props->Kind == db::pdkInt32 || props->Kind == db::pdkAutoInc))
      column->SetAlignment(taRightJustify);
  }
  return column;
}

std::string TDBLineGrid::SelectedColumnID() const {
  const TDBColumn* c = DBColumn(SelectedIndex());
  return c != nullptr ? c->ColumnID() : std::string();
}

std::string TDBLineGrid::TitleText(int column) const {
  const TDBColumn* c = DBColumn(column);
  return c != nullptr ? c->TitleCaption() : std::string();
}

std::vector<int> TDBLineGrid::VisibleColumns() const {
  std::vector<int> shown;
  for (int i : DisplayOrder())
    if (DBColumn(i)->Visible()) shown.push_back(i);
  return shown;
}

int TDBLineGrid::ColumnMostLeft() const {
  for (int i : VisibleColumns())
    if (DBColumn(i)->CanSelectColumn()) return i;
  return -1;
}

int TDBLineGrid::ColumnMostRight() const {
  const std::vector<int> shown = VisibleColumns();
  for (auto it = shown.rbegin(); it != shown.rend(); ++it)
    if (DBColumn(*it)->CanSelectColumn()) return *it;
  return -1;
}

// ---------------------------------------------------------------- options

void TDBLineGrid::SetOptions(TpGridOptions options) {
  if (options.Has(pgoSaveLayout) && !options.Has(pgoColResizeMove) && !options.Has(pgoRowResize))
    options.Add(pgoColResizeMove);
  if (options.Has(pgoEditing)) {
    options.Remove(pgoRowSelect);
    enableFlySearch_ = false;
  }
  options_ = options;
  ApplyOptionsToView();
  DistributeColumnsWidths();
  viewport()->update();
}

void TDBLineGrid::SetEnableFlySearch(bool on) {
  enableFlySearch_ = on;
  if (on) options_.Remove(pgoEditing);
}

void TDBLineGrid::ApplyOptionsToView() {
  horizontalHeader()->setVisible(options_.Has(pgoTitles));
  horizontalHeader()->setSectionsMovable(options_.Has(pgoColResizeMove));
  horizontalHeader()->setSectionResizeMode(options_.Has(pgoColResizeMove) ? QHeaderView::Interactive
                                                                          : QHeaderView::Fixed);
  setShowGrid(options_.Has(pgoColLines) || options_.Has(pgoRowLines));
  setSelectionBehavior(options_.Has(pgoRowSelect) ? QAbstractItemView::SelectRows : QAbstractItemView::SelectItems);
  setHorizontalScrollBarPolicy(options_.Has(pgoNoHorizScrollBar) ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAsNeeded);
}

void TDBLineGrid::SetDefaultRowHeight(int height) {
  if (height <= 0) return;
  verticalHeader()->setDefaultSectionSize(height);
  SyncToCursor();
}

int TDBLineGrid::DefaultRowHeight() const { return verticalHeader()->defaultSectionSize(); }

void TDBLineGrid::SetHighlightOptions(const THighlightOptions& options) {
  highlight_ = options;
  viewport()->update();
}

// ---------------------------------------------------------------- widths and layout

void TDBLineGrid::DistributeColumnsWidths() {
  // Only once the grid is on screen: before, its width is not the window's.
  if (!options_.Has(pgoNoHorizScrollBar) || inDistribution_ || ColumnCount() == 0 || !isVisible()) return;
  inDistribution_ = true;
  try {
    std::vector<grid::ColumnWidthSpec> specs;
    // The title row draws no column narrower than its minimum: a narrower
    // width would make the columns overrun the grid's width.
    const int narrowest = horizontalHeader()->minimumSectionSize();
    for (int i = 0; i < ColumnCount(); ++i) {
      const TDBColumn* c = DBColumn(i);
      specs.push_back({c->Width(), std::max(c->MinWidth(), narrowest), c->MaxWidth(), c->Visible()});
    }
    grid::WidthDistribution how;
    how.clientWidth = viewport()->width();
    how.lineWidth = options_.Has(pgoColLines) ? 1 : 0;
    how.spread = spreading_;
    how.pivot = spreadPivot_;
    const std::vector<int> widths = grid::DistributeColumnsWidths(specs, how);
    spreadPivot_ = how.pivot;
    for (int i = 0; i < ColumnCount(); ++i)
      if (widths[static_cast<size_t>(i)] != DBColumn(i)->Width()) DBColumn(i)->SetWidth(widths[static_cast<size_t>(i)]);
  } catch (...) {
    inDistribution_ = false;
    throw;
  }
  inDistribution_ = false;
}

std::string TDBLineGrid::GetColumnsLayoutStr() const {
  grid::GridLayout layout;
  layout.rowHeight = DefaultRowHeight();
  for (int i : VisibleColumns()) layout.columns.push_back({DBColumn(i)->ItemID(), DBColumn(i)->Width()});
  return grid::LayoutText(layout);
}

std::string TDBLineGrid::GetColumnsIDStr() const {
  grid::GridLayout layout;
  layout.rowHeight = DefaultRowHeight();
  for (int i : VisibleColumns()) layout.columns.push_back({DBColumn(i)->ItemID(), 0});
  return grid::LayoutIdentity(layout);
}

bool TDBLineGrid::ApplyColumnsLayout(std::string_view text) {
  const std::optional<grid::GridLayout> layout = grid::ParseLayoutText(text);
  if (!layout) return false;
  std::vector<int> ids;
  for (int i : DisplayOrder()) ids.push_back(DBColumn(i)->ItemID());
  const grid::AppliedLayout applied = grid::ApplyLayout(*layout, ids);
  for (size_t position = 0; position < applied.order.size(); ++position)
    for (int i = 0; i < ColumnCount(); ++i)
      if (DBColumn(i)->ItemID() == applied.order[position]) {
        MoveColumnTo(i, static_cast<int>(position));
        if (applied.widths[position] >= 0) DBColumn(i)->SetWidth(applied.widths[position]);
      }
  DistributeColumnsWidths();
  return true;
}

KeptStateKey TDBLineGrid::LayoutKey() const {
  return KeptStateKey(this, "grid layout: " + FromQString(objectName()) + " " + GetColumnsIDStr());
}

void TDBLineGrid::SaveLayout() {
  const std::string text = GetColumnsLayoutStr();
  if (grid::LayoutStorable(text)) LayoutKey().Write(text);
}

void TDBLineGrid::RestoreLayout() {
  if (options_.Has(pgoSaveLayout)) {
    const std::optional<std::string> stored = LayoutKey().Read();
    if (stored && !ApplyColumnsLayout(*stored)) ApplyColumnsLayout(designedLayout_);
  }
  // Interactive spreading starts once the pending layout work is done.
  QCoreApplication::postEvent(this, new FormMessageEvent(PrivateMessage::PMInteractive));
}

void TDBLineGrid::Loaded() {
  AdaptFontToLanguage(this);
  setHorizontalScrollBarPolicy(options_.Has(pgoNoHorizScrollBar) ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAsNeeded);
  options_.Remove(pgoEditing);
  for (int i = 0; i < ColumnCount(); ++i) {
    TDBColumn* c = DBColumn(i);
    c->SetColumnID(c->ColumnID());
    // A column whose right the operator lacks is not shown, whatever its design.
    if (c->Visible() && !HoldsSemaphoreRight(c->SemAccessRightID)) c->SetVisible(false);
  }
  DistributeColumnsWidths();
  designedLayout_ = GetColumnsLayoutStr();
  AdjustUserDefinedVisibilityColumns();
}

void TDBLineGrid::AdjustUserDefinedVisibilityColumns() {
  inUserVisibility_ = true;
  for (int i = 0; i < ColumnCount(); ++i) {
    TDBColumn* c = DBColumn(i);
    if (!c->UserDefinedVisibility() || c->EditControl() != nullptr) continue;
    const KeptStateKey key(this, "column visibility", c->UserVisibleKeyID());
    const bool userVisible = key.ReadBoolean().value_or(c->UserVisibilityDefaultValue());
    c->SetVisible(userVisible ? c->NonUserVisibility() : false);
  }
  for (int i = 0; i < ColumnCount(); ++i) {
    TDBColumn* c = DBColumn(i);
    if (c->Visible() && !HoldsSemaphoreRight(c->SemAccessRightID)) c->SetVisible(false);
  }
  inUserVisibility_ = false;
  DistributeColumnsWidths();
}

// ---------------------------------------------------------------- messages and events

bool TDBLineGrid::event(QEvent* e) {
  if (e->type() == TShowHintEvent::kType) {
    auto* hint = static_cast<TShowHintEvent*>(e);
    hint->shown = DisplayHint(hint->cursor);
    return true;
  }
  // Tab moves inside the grid (or appends), never to the next control.
  if (e->type() == QEvent::KeyPress) {
    auto* key = static_cast<QKeyEvent*>(e);
    if (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) {
      keyPressEvent(key);
      return true;
    }
  }
  if (FormMessageEvent* m = FormMessage(e)) {
    switch (m->Message) {
      case PrivateMessage::PMInteractive:
        interactiveResizing_ = true;
        return true;
      case PrivateMessage::PMSaveContents:
        if (options_.Has(pgoSaveLayout)) SaveLayout();
        return true;
      case PrivateMessage::PMRestoreContents:
        RestoreLayout();
        return true;
      case PrivateMessage::PMDefaultPositionLayout:
        ApplyColumnsLayout(designedLayout_);
        return true;
      default:
        break;
    }
  }
  return TpCustomDBGrid::event(e);
}

void TDBLineGrid::resizeEvent(QResizeEvent* e) {
  TpCustomDBGrid::resizeEvent(e);
  const int width = viewport()->width();
  if (width == adjustedAtWidth_ || !options_.Has(pgoNoHorizScrollBar)) return;
  // Before the layout is restored the last column takes the slack; after,
  // a resize spreads it over all columns.
  spreading_ = interactiveResizing_ && adjustedAtWidth_ >= 0;
  try {
    DistributeColumnsWidths();
  } catch (...) {
    spreading_ = false;
    throw;
  }
  spreading_ = false;
  adjustedAtWidth_ = width;
  PlaceEditor();
}

void TDBLineGrid::paintEvent(QPaintEvent* e) {
  // The cells in one pass of the grid's own (see TDBLineGridPagePainter),
  // then the grid lines, as the base grid draws them after the view.
  QPainter painter(viewport());
  QStyleOptionViewItem option;
  initViewItemOption(&option);
  pagePainter_->Paint(painter, e->region(), option);
  if (showGrid()) DrawGridLines(painter, e->region());
  if (!options_.Has(pgoExtendCols) || !options_.Has(pgoColLines)) return;
  // Column lines go on below the last row.
  painter.setPen(QColor(Qt::lightGray));
  const int bottom = PageRowCount() * DefaultRowHeight();
  for (int i : VisibleColumns()) {
    const int x = columnViewportPosition(i) + columnWidth(i) - 1;
    painter.drawLine(x, bottom, x, viewport()->height());
  }
}

// ---------------------------------------------------------------- the editor seam

bool TDBLineGrid::DoCanEditCell(TDBColumn* column) {
  bool can = true;
  if (OnCanEditCell) OnCanEditCell(this, column, can);
  return can;
}

QWidget* TDBLineGrid::SelectedEditor() {
  if (options_.Has(pgoRowSelect) || !HasData()) return nullptr;
  TDBColumn* column = DBColumn(SelectedIndex());
  if (column == nullptr || column->EditControl() == nullptr || !column->EditControl()->isEnabled()) return nullptr;
  if (!DoCanEditCell(column)) return nullptr;
  return column->EditControl();
}

void TDBLineGrid::HideEditor() {
  if (shownEditor_ != nullptr) shownEditor_->hide();
  shownEditor_ = nullptr;
}

void TDBLineGrid::PlaceEditor() {
  QWidget* editor = SelectedEditor();
  if (editor != shownEditor_) HideEditor();
  if (editor == nullptr) return;
  const QModelIndex index = model()->index(CurrentPageRow(), SelectedIndex());
  if (!index.isValid()) {
    HideEditor();
    return;
  }
  editor->setGeometry(visualRect(index));
  editor->show();
  shownEditor_ = editor;
  if (hasFocus()) editor->setFocus();
}

bool TDBLineGrid::EditorKeepsFocus() {
  auto* editor = dynamic_cast<GridCellEditor*>(shownEditor_.data());
  return editor != nullptr && shownEditor_->isEnabled() && editor->CheckDataStatusKeepFocus();
}

bool TDBLineGrid::CanMove() { return !EditorKeepsFocus(); }

void TDBLineGrid::CurrentCellChanged() { PlaceEditor(); }

bool TDBLineGrid::MoveCol(int column, int direction) {
  TDBColumn* c = DBColumn(column);
  if (c == nullptr || !c->CanSelectColumn() || !c->Visible()) return false;
  return TpCustomDBGrid::MoveCol(column, direction);
}

void TDBLineGrid::LinkActive(bool active) {
  (void)active;
  DistributeColumnsWidths();
}

// ---------------------------------------------------------------- keys and mouse

bool TDBLineGrid::NextColumn(bool forward) {
  const std::vector<int> shown = VisibleColumns();
  auto at = std::find(shown.begin(), shown.end(), SelectedIndex());
  if (at == shown.end()) return false;
  if (forward) {
    for (auto it = at + 1; it != shown.end(); ++it)
      if (DBColumn(*it)->CanSelectColumn()) return MoveCol(*it, 1);
  } else {
    for (auto it = std::make_reverse_iterator(at); it != shown.rend(); ++it)
      if (DBColumn(*it)->CanSelectColumn()) return MoveCol(*it, -1);
  }
  return false;
}

bool TDBLineGrid::TryAppendBlankRow(bool onlyIfLast) {
  if (!options_.Has(pgoAutoAppend) || options_.Has(pgoRowSelect)) return false;
  TpCustomTable* t = DataSet();
  if (t == nullptr || !CanMove()) return false;
  t->CheckActive();
  if (onlyIfLast && t->HasRecords() && !t->IsLastRecord()) return false;
  bool append = true;
  if (OnAutoAppend) OnAutoAppend(this, append);
  if (!append) return false;
  // Appended and posted at once: the table fills its defaults.
  t->Append();
  try {
    t->Post();
  } catch (...) {
    t->Cancel();
    SyncToCursor();
    throw;
  }
  SyncToCursor();
  TellDataSource();
  MoveCol(ColumnMostLeft(), -1);
  return true;
}

void TDBLineGrid::keyPressEvent(QKeyEvent* e) {
  HideHint();
  hotBar_->HideHotBar();
  const bool rowSelect = options_.Has(pgoRowSelect);
  const bool ctrl = e->modifiers() & Qt::ControlModifier;
  const bool shift = e->modifiers() & Qt::ShiftModifier;
  int key = e->key();
  if ((key == Qt::Key_Return || key == Qt::Key_Enter) && !rowSelect) key = Qt::Key_Tab;
  switch (key) {
    case Qt::Key_Tab:
      if (rowSelect || options_.Has(pgoMultiSelect)) return;
      if (shift) {
        if (!NextColumn(false) && MoveBy(-1)) MoveCol(ColumnMostRight(), -1);
        return;
      }
      if (SelectedIndex() == ColumnMostRight()) {
        if (TryAppendBlankRow(true)) return;
        if (MoveBy(1)) MoveCol(ColumnMostLeft(), -1);
        return;
      }
      NextColumn(true);
      return;
    case Qt::Key_Backtab:
      if (rowSelect || options_.Has(pgoMultiSelect)) return;
      if (!NextColumn(false) && MoveBy(-1)) MoveCol(ColumnMostRight(), -1);
      return;
    case Qt::Key_Down:
      if (TryAppendBlankRow(true)) return;
      MoveBy(1);
      return;
    case Qt::Key_Up:
      MoveBy(-1);
      return;
    case Qt::Key_PageDown:
      MoveBy(VisibleRowCount());
      return;
    case Qt::Key_PageUp:
      MoveBy(-VisibleRowCount());
      return;
    case Qt::Key_Home:
      if (ctrl)
        MoveFirst();
      else if (!rowSelect)
        MoveCol(ColumnMostLeft(), -1);
      return;
    case Qt::Key_End:
      if (ctrl)
        MoveLast();
      else if (!rowSelect)
        MoveCol(ColumnMostRight(), 1);
      return;
    case Qt::Key_Left:
      if (!rowSelect) NextColumn(layoutDirection() == Qt::RightToLeft);
      return;
    case Qt::Key_Right:
      if (!rowSelect) NextColumn(layoutDirection() != Qt::RightToLeft);
      return;
    case Qt::Key_Delete:
      if (ctrl && !options_.Has(pgoAllowCtrlDel)) return;
      break;
    default:
      break;
  }
  const QString text = e->text();
  if (!text.isEmpty() && !ctrl) {
    const char32_t c = text.toUcs4().value(0);
    if (FollowTypedSeek([&] { return flySearch_->SearchMore(c, DataSource()); })) return;
  }
  if (key == Qt::Key_Delete) return;
  QAbstractItemView::keyPressEvent(e);
}

void TDBLineGrid::mousePressEvent(QMouseEvent* e) {
  HideHint();
  hotBar_->HideHotBar();
  const QModelIndex index = indexAt(e->position().toPoint());
  // In help mode the press asks for help about the column under it.
  if (TControlPopupMenu::IsHelpModeActive && TControlPopupMenu::IsHelpModeActive()) {
    if (ShowHelpAboutColumn) ShowHelpAboutColumn(this, index.isValid() ? DBColumn(index.column()) : nullptr);
    return;
  }
  if (EditorKeepsFocus()) return;
  ReleaseButtonCell();
  cellClickColumn_ = -1;
  if (!index.isValid()) {
    const bool appended = TryAppendBlankRow(false);
    if (OnClickOutsideCells) OnClickOutsideCells(this, appended);
    return;
  }
  if (options_.Has(pgoMultiSelect) && index.row() < PageRowCount()) {
    // Ctrl+click picks rows for a selective copy.
    const int64_t id = PageRow(index.row())->RowId();
    auto at = std::find(selectedRowIds_.begin(), selectedRowIds_.end(), id);
    if (at == selectedRowIds_.end())
      selectedRowIds_.push_back(id);
    else if (e->modifiers() & Qt::ControlModifier)
      selectedRowIds_.erase(at);
  }
  TpCustomDBGrid::mousePressEvent(e);
  // The click counts once the button comes up on the same cell.
  if (e->button() != Qt::LeftButton || CurrentPageRow() != index.row()) return;
  cellClickColumn_ = index.column();
  if (DispInfoAt(index.row(), index.column()).DrawButton) {
    buttonDownColumn_ = index.column();
    buttonDownRowId_ = PageRow(index.row())->RowId();
    viewport()->update();
  }
}

void TDBLineGrid::mouseReleaseEvent(QMouseEvent* e) {
  TpCustomDBGrid::mouseReleaseEvent(e);
  const int column = cellClickColumn_;
  const bool button = buttonDownColumn_ >= 0;
  cellClickColumn_ = -1;
  ReleaseButtonCell();
  const QModelIndex index = indexAt(e->position().toPoint());
  if (column < 0 || !index.isValid() || index.column() != column || index.row() != CurrentPageRow()) return;
  TDBColumn* c = DBColumn(column);
  if (c->OnCellClick) c->OnCellClick(c);
  if (!button) return;
  if (OnColumnButtonClick) OnColumnButtonClick(c);
  if (c->OnButtonClick) c->OnButtonClick(c);
}

void TDBLineGrid::ReleaseButtonCell() {
  if (buttonDownColumn_ < 0) return;
  buttonDownColumn_ = -1;
  buttonDownRowId_ = 0;
  viewport()->update();
}

bool TDBLineGrid::ButtonDownAt(int row, int column) const {
  const db::CursorRow* r = PageRow(row);
  return column == buttonDownColumn_ && r != nullptr && r->RowId() == buttonDownRowId_;
}

void TDBLineGrid::TitleClicked(int column) {
  TDBColumn* c = DBColumn(column);
  if (c == nullptr || !options_.Has(pgoTitleClick)) return;
  HideHint();
  if (OnTitleClick) OnTitleClick(c);
  if (c->OnTitleClick) c->OnTitleClick(c);
}

void TDBLineGrid::mouseMoveEvent(QMouseEvent* e) {
  if (e->buttons() == Qt::NoButton && e->modifiers() == Qt::NoModifier && DataSet() != nullptr &&
      DataSet()->Active()) {
    const QModelIndex index = indexAt(e->position().toPoint());
    if (!index.isValid() || index.row() != hintRow_ || index.column() != hintColumn_) HideHint();
    // Over a cell whose column shows clipped texts, the hint window waits its delay.
    if (index.isValid() && DBColumn(index.column())->HintWhenClipped() && QApplication::activeWindow() != nullptr)
      PublicHintWindow().StartShowingHintFor(this);
  }
  TpCustomDBGrid::mouseMoveEvent(e);
  MouseMovedAt(e->buttons(), e->modifiers(), viewport()->mapTo(this, e->position().toPoint()));
}

bool TDBLineGrid::eventFilter(QObject* watched, QEvent* e) {
  if (watched == horizontalHeader()->viewport()) {
    QHeaderView* titles = horizontalHeader();
    if (e->type() == QEvent::MouseButtonPress) {
      auto* press = static_cast<QMouseEvent*>(e);
      HideHint();
      hotBar_->HideHotBar();
      const int column = titles->logicalIndexAt(press->position().toPoint());
      if (TControlPopupMenu::IsHelpModeActive && TControlPopupMenu::IsHelpModeActive()) {
        if (ShowHelpAboutColumn) ShowHelpAboutColumn(this, DBColumn(column));
        return true;
      }
      if (EditorKeepsFocus()) return true;
      columnMoved_ = false;
      titlePressColumn_ = press->button() == Qt::LeftButton ? column : -1;
    } else if (e->type() == QEvent::MouseButtonRelease) {
      auto* release = static_cast<QMouseEvent*>(e);
      const int pressed = titlePressColumn_;
      titlePressColumn_ = -1;
      // A title click is a press and release on one title, no column moved or sized between.
      if (pressed >= 0 && !columnMoved_ && titles->logicalIndexAt(release->position().toPoint()) == pressed)
        TitleClicked(pressed);
    } else if (e->type() == QEvent::MouseMove) {
      auto* move = static_cast<QMouseEvent*>(e);
      MouseMovedAt(move->buttons(), move->modifiers(),
                   horizontalHeader()->viewport()->mapTo(this, move->position().toPoint()));
    } else if (e->type() == QEvent::Leave) {
      hotBar_->OwnerMouseLeave();
    }
  }
  return TpCustomDBGrid::eventFilter(watched, e);
}

void TDBLineGrid::MouseMovedAt(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers, QPoint position) {
  TpCustomTable* t = DataSet();
  if (enableCopyHotBar_ && t != nullptr && t->Active() && t->State() == TableState::Browse)
    hotBar_->OwnerMouseMove(buttons, modifiers, position);
}

void TDBLineGrid::leaveEvent(QEvent* e) {
  HideHint();
  TpCustomDBGrid::leaveEvent(e);
  hotBar_->OwnerMouseLeave();
}

void TDBLineGrid::hideEvent(QHideEvent* e) {
  HideHint();
  hotBar_->HideHotBar();
  TpCustomDBGrid::hideEvent(e);
}

void TDBLineGrid::wheelEvent(QWheelEvent* e) {
  // In row select the wheel moves the record; otherwise the grid keeps still.
  if (options_.Has(pgoRowSelect) && HasData()) {
    MoveBy(e->angleDelta().y() < 0 ? 1 : -1);
    e->accept();
    return;
  }
  e->ignore();
}

void TDBLineGrid::focusInEvent(QFocusEvent* e) {
  TpCustomDBGrid::focusInEvent(e);
  PlaceEditor();
  viewport()->update();
}

void TDBLineGrid::focusOutEvent(QFocusEvent* e) {
  HideHint();
  TpCustomDBGrid::focusOutEvent(e);
  flySearch_->OnTimeOut();
  viewport()->update();
}

// ---------------------------------------------------------------- hints, balloons, translation

void TDBLineGrid::HideHint() {
  if (hintRow_ >= 0 || PublicHintWindow().IsHintShowingFor(this)) PublicHintWindow().StopShowingHint(this);
  hintRow_ = hintColumn_ = -1;
}

bool TDBLineGrid::DisplayHint(QPoint globalPoint) {
  const QPoint point = viewport()->mapFromGlobal(globalPoint);
  const QModelIndex index = indexAt(point);
  if (!index.isValid()) return false;
  TDBColumn* column = DBColumn(index.column());
  const QRect rect = visualRect(index);
  // The delay may have started over another column: this one may show no hints.
  if (column == nullptr || !column->HintWhenClipped() || !rect.contains(point)) return false;
  const TCellDispInfo info = DispInfoAt(index.row(), index.column());
  std::string text = info.AsString;
  if (text.empty()) return false;
  grid::CellHintInput cell;
  cell.text = text;
  cell.textWidth = QFontMetrics(font()).horizontalAdvance(ToQString(text));
  cell.cellWidth = rect.width();
  cell.method = info.DisplayMethod;
  cell.treeType = info.TreeType;
  cell.leaderCount = static_cast<int>(info.TreeLeader.size());
  const grid::CellHintDecision decision = grid::DecideCellHint(cell);
  bool show = decision.show;
  if (OnShowHint) OnShowHint(index.column(), index.row(), show, text);
  if (!show) return false;
  QRect hint = rect.translated(viewport()->pos());
  hint.translate(layoutDirection() == Qt::RightToLeft ? -decision.shiftRight : decision.shiftRight, 0);
  PublicHintWindow().ShowHintWindow(ToQString(text), hint, false, font(), info.DisplayMethod == dmAsMemo,
                                    info.Alignment);
  hintRow_ = index.row();
  hintColumn_ = index.column();
  return true;
}

QPoint TDBLineGrid::BalloonPoint(int column) const {
  const QRect cell = visualRect(model()->index(std::max(0, CurrentPageRow()), column));
  return viewport()->mapToGlobal(QPoint(cell.left() + cell.width() / 3, cell.top()));
}

void TDBLineGrid::ReEditData(int column, const std::string& message) {
  // A disabled grid is enabled for the time it takes the user back to the cell.
  const bool enabled = isEnabled();
  setEnabled(true);
  MoveCol(column, 0);
  if (!message.empty()) BubbleMessageAtPoint(BalloonPoint(column), message, {}, false, bblNone);
  if (isVisible()) setFocus();
  setEnabled(enabled);
}

void TDBLineGrid::ShowMessageAtCol(int column, const std::string& message, const std::string& header) {
  MoveCol(column, 0);
  BubbleMessageAtPoint(BalloonPoint(column), message, header, false, bblInfo);
  if (isVisible()) setFocus();
}

void TDBLineGrid::TranslateCaption(const TTranslateCallback& translate) {
  for (int i = 0; i < ColumnCount(); ++i) DBColumn(i)->TranslateTitle(translate);
  AdaptAnchorToArabic(this);
  horizontalHeader()->viewport()->update();
}

// ---------------------------------------------------------------- cells and copying

TCellDispInfo TDBLineGrid::DispInfoAt(int row, int column) const {
  TCellDispInfo info = TpCustomDBGrid::DispInfoAt(row, column);
  bool inhibit = false;
  if (BeforeDrawColumnCell) {
    TCellDispInfo changed = info;
    BeforeDrawColumnCell(DBColumn(column), changed, inhibit);
    if (!changed.AsString.empty()) info.AsString = changed.AsString;
  }
  return info;
}

std::optional<QColor> TDBLineGrid::RowBackColorAt(int row) const {
  std::optional<QColor> color;
  if (!RowBackColor || PageRow(row) == nullptr) return color;
  WithPageRow(row, [&] { color = RowBackColor(); });
  return color;
}

bool TDBLineGrid::RowSelected(int row) const {
  const db::CursorRow* r = PageRow(row);
  return r != nullptr && std::find(selectedRowIds_.begin(), selectedRowIds_.end(), r->RowId()) != selectedRowIds_.end();
}

std::string TDBLineGrid::CopyText(bool selectedOnly) {
  TpCustomTable* t = DataSet();
  std::string text;
  if (t == nullptr || !t->Active()) return text;
  const int64_t rows = selectedOnly ? static_cast<int64_t>(selectedRowIds_.size()) : t->GetRecordCount();
  if (grid::CopyNeedsQuestion(rows) &&
      !AskYesNo(TranslateForControl(this, "copying %d rows may take time, proceed?"), {rows},
                TranslateForControl(this, "copying rows from grid to clipboard")))
    return text;
  // Each row is read beside the current record, which stays where it is.
  auto copyRow = [&](const db::CursorRow& row) {
    std::vector<grid::CopiedCell> cells;
    t->SetGridPaintRow(&row);
    try {
      for (int i : DisplayOrder()) {
        grid::CopiedCell cell;
        cell.visible = DBColumn(i)->Visible();
        if (cell.visible) {
          cell.info = DBColumn(i)->CellDispInfo();
          bool inhibit = false;
          if (BeforeDrawColumnCell) BeforeDrawColumnCell(DBColumn(i), cell.info, inhibit);
        }
        cells.push_back(std::move(cell));
      }
    } catch (...) {
      t->SetGridPaintRow(nullptr);
      throw;
    }
    t->SetGridPaintRow(nullptr);
    grid::AppendCopiedRow(text, cells);
  };
  if (selectedOnly) {
    db::CursorRow row;
    for (int64_t id : selectedRowIds_)
      if (t->PeekRowById(id, row)) copyRow(row);
  } else {
    constexpr int kChunk = 256;
    std::vector<db::CursorRow> chunk;
    t->PeekEdgeRows(false, kChunk, chunk);
    while (!chunk.empty()) {
      for (const db::CursorRow& row : chunk) copyRow(row);
      const db::CursorRow last = chunk.back();
      chunk.clear();
      t->PeekRowsFrom(last, false, kChunk, chunk);
    }
  }
  return text;
}

void TDBLineGrid::HotBarCallBackActionProc(TpGridHotBarAction action) {
  switch (action) {
    case ghbaCopyAll:
      beforeCopyMultiSelect_ = options_.Has(pgoMultiSelect);
      try {
        QApplication::clipboard()->setText(ToQString(CopyText(false)));
      } catch (...) {
        TerminateHotBarCopy();
        throw;
      }
      TerminateHotBarCopy();
      break;
    case ghbaSelectiveStart:
      beforeCopyMultiSelect_ = options_.Has(pgoMultiSelect);
      options_.Add(pgoMultiSelect);
      selectedRowIds_.clear();
      break;
    case ghbaSelectiveCancel:
      TerminateHotBarCopy();
      break;
    case ghbaSelectiveCopy:
      try {
        QApplication::clipboard()->setText(ToQString(CopyText(true)));
      } catch (...) {
        TerminateHotBarCopy();
        throw;
      }
      TerminateHotBarCopy();
      break;
  }
}

void TDBLineGrid::TerminateHotBarCopy() {
  // Multi-select switched on for the copy goes off again, unless the form had it.
  if (!beforeCopyMultiSelect_) {
    options_.Remove(pgoMultiSelect);
    selectedRowIds_.clear();
  }
  beforeCopyMultiSelect_ = options_.Has(pgoMultiSelect);
  viewport()->update();
}

}  // namespace kelm
