#include "ui/editors/drop_grid.h"

#include <QContextMenuEvent>
#include <QHeaderView>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QStyledItemDelegate>
#include <QToolTip>

#include "app/core/menu_items.h"
#include "data/custom_table.h"
#include "foundation/errors.h"
#include "foundation/format.h"
#include "foundation/string_lists.h"
#include "ui/control_popup_menu.h"
#include "ui/control_support.h"
#include "ui/data_link.h"
#include "ui/grid/db_column.h"
#include "ui/qt_text.h"

namespace kelm {

namespace {

// Cells of records the operator may not see are drawn grey.
class DropGridDelegate : public QStyledItemDelegate {
 public:
  explicit DropGridDelegate(TDropGrid* grid) : QStyledItemDelegate(grid), grid_(grid) {}

 protected:
  void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
    QStyledItemDelegate::initStyleOption(option, index);
    if (grid_->RowRestricted(index.row())) option->palette.setColor(QPalette::Text, QColor(128, 128, 128));
  }

 private:
  TDropGrid* grid_;
};

}  // namespace

TDropGrid::TDropGrid(QWidget* selector)
    : TpCustomDBGrid(selector), selector_(selector) {
  // A list that hangs below the selector over other controls, never taking
  // the focus away from the selector.
  setWindowFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus);
  setAttribute(Qt::WA_ShowWithoutActivating);
  setFocusPolicy(Qt::NoFocus);
  setObjectName("DropGrid");
  setSelectionBehavior(QAbstractItemView::SelectRows);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setMouseTracking(true);
  QPalette colours = palette();
  colours.setColor(QPalette::Base, QColor(202, 255, 255));
  setPalette(colours);
  setItemDelegate(new DropGridDelegate(this));
  horizontalHeader()->setVisible(false);
  setShowGrid(true);
  resize(121, 97);
  hide();
}

TDropGrid::~TDropGrid() = default;

void TDropGrid::SetLookupSource(TpDataSource* source) {
  SetDataSource(source);
  NewLayout();
}

void TDropGrid::SetLookupField(const std::string& name) {
  if (name == lookupFieldName_) return;
  lookupFieldName_ = name;
  NewLayout();
}

void TDropGrid::SetLookupDisplayFields(const std::string& names) {
  if (names == lookupDisplayFields_) return;
  lookupDisplayFields_ = names;
  NewLayout();
}

std::string TDropGrid::LookupDisplayFields() {
  if (lookupDisplayFields_.empty() && LookupTable() != nullptr)
    SetLookupDisplayFields(LookupTable()->LookupDisplayFieldList());
  return lookupDisplayFields_;
}

void TDropGrid::SetOptions(TDropGridOptions options) {
  options_ = options;
  setShowGrid((options & (loColLines | loRowLines)) != 0);
  horizontalHeader()->setVisible((options & loTitles) != 0);
}

void TDropGrid::NewLayout() {
  InitFields(true);
  lookupValue_.clear();
}

void TDropGrid::InitFields(bool raise) {
  lookupFieldNo_ = nameFieldNo_ = -1;
  widths_.clear();
  computedWidth_ = 0;
  TpCustomTable* table = LookupTable();
  if (table == nullptr || lookupFieldName_.empty()) return;
  lookupFieldNo_ = table->FieldPropsIndex(lookupFieldName_);
  if (lookupFieldNo_ < 0 && raise)
    throw TpExceptionProgram(Format("InitFields: field %s not found", {lookupFieldName_}));
  TStringArray names = StrCutIntoArray(LookupDisplayFields(), ";");
  if (names.empty()) names.push_back(lookupFieldName_);
  if (static_cast<int>(names.size()) > kMaxDropGridFields)
    throw TpExceptionProgram(Format("InitFields: %d display fields, at most %d are shown",
                                    {static_cast<int>(names.size()), kMaxDropGridFields}));
  const int letter = fontMetrics().horizontalAdvance(QLatin1Char('E'));
  std::vector<std::string> shown;
  for (const std::string& name : names) {
    const int fieldNo = table->FieldPropsIndex(name);
    if (fieldNo < 0) {
      if (raise) throw TpExceptionProgram(Format("InitFields: field %s not found", {name}));
      continue;
    }
    const TpFieldProps& props = table->FieldPropsPtr(fieldNo);
    if (props.Roles.Has(frMainDescription) || props.Roles.Has(frSmartDescription) || props.Name == "NAME" ||
        (props.Kind == db::pdkString && props.Length == 50))
      nameFieldNo_ = fieldNo;
    const int width = DropGridColumnWidth(props.Kind, props.Length, letter);
    widths_.push_back(width);
    computedWidth_ += width;
    shown.push_back(name);
  }
  // One column per shown field, in the listed order.
  for (std::size_t i = 0; i < shown.size(); ++i) {
    TpColumn* column = static_cast<int>(i) < ColumnCount() ? Column(static_cast<int>(i)) : AddColumn();
    column->SetFieldName(shown[i]);
    column->SetCaption(shown[i]);
    column->SetVisible(true);
    ColumnChanged(column);
  }
  for (int i = static_cast<int>(shown.size()); i < ColumnCount(); ++i) {
    Column(i)->SetVisible(false);
    ColumnChanged(Column(i));
  }
  SetColumnAttributes();
}

void TDropGrid::SetColumnAttributes() {
  if (widths_.empty()) return;
  const std::vector<int> widths =
      DropGridColumnWidths(widths_, viewport()->width(), (options_ & loColLines) != 0);
  for (std::size_t i = 0; i < widths.size() && static_cast<int>(i) < ColumnCount(); ++i)
    setColumnWidth(static_cast<int>(i), widths[i]);
}

void TDropGrid::resizeEvent(QResizeEvent* event) {
  TpCustomDBGrid::resizeEvent(event);
  SetColumnAttributes();
}

// ---- Value and picks ----------------------------------------------------------------

void TDropGrid::SetLookupValue(const std::string& code) {
  TpCustomTable* table = LookupTable();
  if (table != nullptr && table->Active() && lookupFieldNo_ >= 0 && !code.empty()) {
    // The selector's search usually left the table on the code already.
    const bool there = table->HasRecord() && table->FldRdString(lookupFieldNo_) == code;
    foundValue_ = there || table->SeekExact({TpKey(code)});
    if (isVisible()) SyncToSoughtRecord();
  }
  lookupValue_ = code;
}

void TDropGrid::DropDown(int wantedRows, int width, bool rightAligned, const std::string& value) {
  TpCustomTable* table = LookupTable();
  if (table == nullptr) return;
  table->CheckActive();
  // A large table is counted once: only while the list has few rows.
  if (gridRowCount_ < kDropGridCountBelowRows) {
    gridRowCount_ = table->GetRecordCount();
    ++tableCounts_;
  }
  const QPoint origin = selector_->mapToGlobal(QPoint(0, 0));
  const QScreen* screen = selector_->screen();
  const QRect area = screen != nullptr ? screen->geometry() : QRect(0, 0, 1024, 768);
  TDropGridPlaceInput in;
  in.selectorX = origin.x() - area.left();
  in.selectorY = origin.y() - area.top();
  in.selectorWidth = selector_->width();
  in.selectorHeight = selector_->height();
  in.listWidth = width;
  in.wantedRows = wantedRows;
  in.recordCount = gridRowCount_;
  in.rowHeight = verticalHeader()->defaultSectionSize();
  in.options = options_;
  in.rightAligned = rightAligned;
  in.screenWidth = area.width();
  in.screenHeight = area.height();
  const TDropGridPlace place = PlaceDropGrid(in);
  setGeometry(place.x + area.left(), place.y + area.top(), place.width, place.height);
  SetLookupValue(value);
  show();
  SyncToCursor();
}

void TDropGrid::ListClick() {
  TpCustomTable* table = LookupTable();
  if (CanEdit() && lookupFieldNo_ >= 0 && table != nullptr && table->HasRecord())
    lookupValue_ = table->FldRdString(lookupFieldNo_);
  if (onListClick) onListClick();
}

void TDropGrid::HandleKey(int key) {
  TpCustomTable* table = LookupTable();
  if (key == Qt::Key_Insert || table == nullptr || !table->Active()) return;
  const bool moving = key == Qt::Key_Up || key == Qt::Key_Down || key == Qt::Key_PageUp ||
                      key == Qt::Key_PageDown || key == Qt::Key_Home || key == Qt::Key_End;
  if (!moving) return;
  if (!CanEdit()) return;
  if (lookupValue_.empty()) {
    // Nothing to stand on: the first record, picked.
    MoveFirst();
    ListClick();
    return;
  }
  const int page = std::max(VisibleRowCount(), 1);
  switch (key) {
    case Qt::Key_Up: MoveBy(-1); break;
    case Qt::Key_Down: MoveBy(1); break;
    case Qt::Key_PageUp: MoveBy(-page); break;
    case Qt::Key_PageDown: MoveBy(page); break;
    case Qt::Key_Home: MoveFirst(); break;
    case Qt::Key_End: MoveLast(); break;
    default: break;
  }
  ListClick();
}

void TDropGrid::keyPressEvent(QKeyEvent* event) {
  // Escape in the list is swallowed; every other key comes from the selector.
  if (event->key() == Qt::Key_Escape) {
    event->accept();
    return;
  }
  HandleKey(event->key());
  event->accept();
}

void TDropGrid::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) {
    const QModelIndex index = indexAt(event->position().toPoint());
    const int from = CurrentPageRow();
    if (index.isValid() && from >= 0 && index.row() != from) MoveBy(index.row() - from);
  }
  event->accept();
}

void TDropGrid::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton && indexAt(event->position().toPoint()).isValid()) {
    ListClick();
    if (onCloseRequest) onCloseRequest();
  }
  event->accept();
}

// ---- Cells, hints and menu ---------------------------------------------------------------

bool TDropGrid::RowRestricted(int row) const {
  TpCustomTable* table = LookupTable();
  if (table == nullptr || PageRow(row) == nullptr) return false;
  bool restricted = false;
  WithPageRow(row, [&] { restricted = table->IsRecordRestricted() || (rowAccepted && !rowAccepted(*table)); });
  return restricted;
}

TCellDispInfo TDropGrid::DispInfoAt(int row, int column) const {
  TCellDispInfo info = TpCustomDBGrid::DispInfoAt(row, column);
  if (info.FieldProps != nullptr && info.FieldProps->ReadAccessFn && !info.FieldProps->ReadAccessFn(std::string()))
    info.AsString = TranslateForControl(const_cast<TDropGrid*>(this), "<Restricted>");
  return info;
}

std::string TDropGrid::CellHint(int row, int column) const {
  const std::string text = CellText(row, column);
  if (text.empty() || !isVisible()) return {};
  return fontMetrics().horizontalAdvance(ToQString(text)) >= columnWidth(column) ? text : std::string();
}

bool TDropGrid::viewportEvent(QEvent* event) {
  if (event->type() == QEvent::ToolTip) {
    auto* help = static_cast<QHelpEvent*>(event);
    const QModelIndex index = indexAt(help->pos());
    const std::string hint = index.isValid() ? CellHint(index.row(), index.column()) : std::string();
    if (hint.empty())
      QToolTip::hideText();
    else
      QToolTip::showText(help->globalPos(), ToQString(hint), this, visualRect(index));
    return true;
  }
  return TpCustomDBGrid::viewportEvent(event);
}

TMenuItem& TDropGrid::Menu() {
  if (menu_ == nullptr) {
    menu_ = std::make_unique<TMenuItem>("DropGridMenu");
    const auto add = [this](const char* name, const char* caption, std::function<void()>* handler) {
      TMenuItem& item = menu_->AddItem<TMenuItem>(name, TranslateForControl(this, caption));
      item.OnClick = [handler] {
        if (*handler) (*handler)();
      };
      return &item;
    };
    add("FindItem", "Find...", &onFind);
    add("AdvancedFindItem", "Advanced find...", &onAdvancedFind)->SetVisible(hasAdvancedFind);
    add("EditItem", "Edit...", &onEdit);
  }
  return *menu_;
}

void TDropGrid::PopupMenu(const QPoint& globalPos) {
  QMenu* menu = MirrorMenu(Menu(), this);
  menu->setAttribute(Qt::WA_DeleteOnClose);
  menu->popup(globalPos);
}

void TDropGrid::contextMenuEvent(QContextMenuEvent* event) {
  PopupMenu(event->globalPos());
  event->accept();
}

}  // namespace kelm
