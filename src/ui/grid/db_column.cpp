#include "ui/grid/db_column.h"

#include <algorithm>

#include "data/custom_table.h"
#include "data/private_messages.h"
#include "foundation/amount_text.h"
#include "foundation/format.h"
#include "ui/control_support.h"
#include "ui/form_events.h"
#include "ui/grid/column_id.h"
#include "ui/grid/column_widths.h"
#include "ui/grid/db_line_grid.h"

namespace kelm {

// ---------------------------------------------------------------- TpColumn

TpColumn::TpColumn(TpCustomDBGrid* grid) : grid_(grid) {}
TpColumn::~TpColumn() = default;

void TpColumn::SetFieldName(const std::string& name) {
  fieldName_ = name;
  if (grid_ != nullptr) grid_->ColumnChanged(this);
}

void TpColumn::SetWidth(int width) {
  width_ = CheckWidthOnMinMaxRange(width);
  if (grid_ != nullptr) grid_->ColumnChanged(this);
}

void TpColumn::SetVisible(bool visible) {
  visible_ = visible;
  if (grid_ != nullptr) grid_->ColumnChanged(this);
}

void TpColumn::SetCaption(const std::string& caption) {
  caption_ = caption;
  if (grid_ != nullptr) grid_->ColumnChanged(this);
}

int TpColumn::FieldNo() const {
  TpCustomTable* t = grid_ != nullptr ? grid_->DataSet() : nullptr;
  if (t == nullptr || fieldName_.empty()) return -1;
  return t->FieldPropsIndex(fieldName_);
}

// ---------------------------------------------------------------- TDBColumn

TDBColumn::TDBColumn(TDBLineGrid* grid)
    : TpColumn(grid), amountDisplay_(std::make_unique<TAmountDisplay>(grid, amtAbsolute)) {
  display_.formatAmount = [this](TAmount amount, int decimals, TCellDispInfo& info) {
    amountDisplay_->SetDecimals(decimals);
    Qt::Alignment alignment = Qt::AlignRight;
    const TAmountShowHow how = amountDisplay_->GetDisplayProps(amount, info.AsString, alignment);
    info.Alignment = (alignment & Qt::AlignLeft) ? taLeftJustify : taRightJustify;
    info.AmountDimmed = how == amtShowDimmed;
    if (amountDisplay_->Style() == amtDBCR) {
      // The cell writes the amount and its DB/CR mark itself.
      info.DisplayMethod = dmAsAmountDBCR;
      info.AsString = StrAmount(decimals, amount.raw() < 0 ? -amount : amount);
    }
  };
}

TDBColumn::~TDBColumn() { DetachEditor(); }

TDBLineGrid* TDBColumn::DBGrid() const { return static_cast<TDBLineGrid*>(Grid()); }

void TDBColumn::SetColumnID(std::string_view id) {
  std::vector<std::string> others;
  if (TDBLineGrid* grid = DBGrid())
    for (int i = 0; i < grid->ColumnCount(); ++i)
      if (grid->DBColumn(i) != this) others.push_back(grid->DBColumn(i)->ColumnID());
  columnId_ = grid::UniqueColumnID(id, others);
}

void TDBColumn::SetTitleCaption(const std::string& caption) {
  designedTitle_ = caption;
  titleCaption_ = caption;
  SetCaption(caption);
}

void TDBColumn::TranslateTitle(const TTranslateCallback& translate) {
  if (!localized_ || designedTitle_.empty()) return;
  titleCaption_ = translate(DBGrid(), designedTitle_);
  SetCaption(titleCaption_);
}

void TDBColumn::SetMinWidth(int width) {
  if (width != 0 && width < 7) width = 7;
  if (width == minWidth_) return;
  minWidth_ = width;
  if (minWidth_ > 0 && maxWidth_ > 0 && maxWidth_ < minWidth_) maxWidth_ = minWidth_;
  if (DBGrid() != nullptr) DBGrid()->DistributeColumnsWidths();
}

void TDBColumn::SetMaxWidth(int width) {
  if (width != 0 && width < 7) width = 7;
  if (width == maxWidth_) return;
  maxWidth_ = width;
  if (minWidth_ > 0 && maxWidth_ > 0 && maxWidth_ < minWidth_) minWidth_ = maxWidth_;
  if (DBGrid() != nullptr) DBGrid()->DistributeColumnsWidths();
}

int TDBColumn::CheckWidthOnMinMaxRange(int width) const {
  return grid::WidthWithinLimits(width, minWidth_, maxWidth_);
}

void TDBColumn::SetVisible(bool visible) {
  const bool changed = visible != Visible();
  TpColumn::SetVisible(visible);
  TDBLineGrid* grid = DBGrid();
  if (grid == nullptr || !grid->InUserDefinedVisibilityMode()) nonUserVisible_ = visible;
  if (changed && grid != nullptr && !grid->InUserDefinedVisibilityMode()) grid->DistributeColumnsWidths();
}

std::string TDBColumn::UserVisibleKeyID() const {
  return Format("%s\\%s-UserVisible", {ComponentRegistryID(DBGrid()), columnId_});
}

void TDBColumn::DetachEditor() {
  if (editControl_ == nullptr) return;
  QWidget* editor = editControl_;
  editControl_ = nullptr;
  editor->hide();
  // Back to the grid's window, told it edits no column now.
  if (DBGrid() != nullptr && DBGrid()->window() != DBGrid()) editor->setParent(DBGrid()->window());
  SendFormMessage(editor, PrivateMessage::PMAttachGridCol, 0);
}

void TDBColumn::SetEditControl(QWidget* editor) {
  if (editor == editControl_) return;
  DetachEditor();
  if (editor != nullptr) {
    editor->hide();
    // One editor edits one column: any other grid of the window gives it up.
    if (DBGrid() != nullptr)
      for (TDBLineGrid* other : DBGrid()->window()->findChildren<TDBLineGrid*>())
        for (int i = 0; i < other->ColumnCount(); ++i)
          if (other->DBColumn(i) != this && other->DBColumn(i)->EditControl() == editor)
            other->DBColumn(i)->DetachEditor();
    if (DBGrid() != nullptr) editor->setParent(DBGrid()->viewport());
    editor->hide();
    SendFormMessage(editor, PrivateMessage::PMAttachGridCol, reinterpret_cast<intptr_t>(this));
  }
  editControl_ = editor;
}

TCellDispInfo TDBColumn::CellDispInfo() const {
  TDBLineGrid* grid = DBGrid();
  TpCustomTable* table = grid != nullptr ? grid->DataSet() : nullptr;
  CellDisplaySettings settings = display_;
  settings.alignment = Alignment();
  if (grid != nullptr) {
    settings.restrictedText = TranslateForControl(grid, "<Restricted>");
    settings.booleanTextTrue = TranslateForControl(grid, display_.booleanTextTrue);
    settings.booleanTextFalse = TranslateForControl(grid, display_.booleanTextFalse);
  }
  const int fieldNo = FieldNo();
  TCellDispInfo info = ComputeCellDispInfo(table, fieldNo, settings);
  if (info.DrawButton && grid != nullptr && grid->ColumnBeforeShowAsButton) {
    bool show = true;
    grid->ColumnBeforeShowAsButton(const_cast<TDBColumn*>(this), show, info.AsString);
    info.DrawButton = show;
  }
  return info;
}

}  // namespace kelm
