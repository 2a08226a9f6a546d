#pragma once
// The columns of the data-aware grids: TpColumn, what every grid column
// has (field, width, title, visibility), and TDBColumn, the line grid's
// column, with its identifier, width limits, display rules per field kind,
// editor control and user visibility.
#include <QPixmap>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <memory>
#include <string>

#include "app/core/semaphore_rights.h"
#include "ui/control_support.h"
#include "ui/grid/cell_disp_info.h"
#include "ui/value_displays.h"

namespace kelm {

class TpCustomDBGrid;
class TDBLineGrid;
class TpCustomTable;
class KeptStateKey;

class TpColumn {
 public:
  explicit TpColumn(TpCustomDBGrid* grid);
  virtual ~TpColumn();
  TpColumn(const TpColumn&) = delete;
  TpColumn& operator=(const TpColumn&) = delete;

  TpCustomDBGrid* Grid() const { return grid_; }
  // The identity of the column among the grid's columns, kept by layouts.
  int ItemID() const { return itemId_; }
  void SetItemID(int id) { itemId_ = id; }
  const std::string& FieldName() const { return fieldName_; }
  virtual void SetFieldName(const std::string& name);
  int Width() const { return width_; }
  // Stores the width the column may take.
  void SetWidth(int width);
  bool Visible() const { return visible_; }
  virtual void SetVisible(bool visible);
  const std::string& Caption() const { return caption_; }
  void SetCaption(const std::string& caption);
  TAlignment Alignment() const { return alignment_; }
  void SetAlignment(TAlignment alignment) { alignment_ = alignment; }
  bool ReadOnly() const { return readOnly_; }
  void SetReadOnly(bool on) { readOnly_ = on; }
  // The width a column may take: the base column takes any.
  virtual int CheckWidthOnMinMaxRange(int width) const { return width; }
  // The field's number in the grid's table, -1 when none.
  int FieldNo() const;

 protected:
  bool visible_ = true;

 private:
  TpCustomDBGrid* grid_;
  int itemId_ = 0;
  std::string fieldName_;
  int width_ = 64;
  std::string caption_;
  TAlignment alignment_ = taLeftJustify;
  bool readOnly_ = false;
};

class TDBColumn : public TpColumn {
 public:
  using TBeforeDrawColumnCell = std::function<void(TDBColumn* column, TCellDispInfo& info, bool& inhibitDraw)>;
  using TDBColumnClickEvent = std::function<void(TDBColumn* column)>;

  explicit TDBColumn(TDBLineGrid* grid);
  ~TDBColumn() override;

  TDBLineGrid* DBGrid() const;
  const std::string& ColumnID() const { return columnId_; }
  // Normalised and made unique within the grid.
  void SetColumnID(std::string_view id);
  const std::string& TitleCaption() const { return titleCaption_; }
  void SetTitleCaption(const std::string& caption);
  bool Localized() const { return localized_; }
  void SetLocalized(bool on) { localized_ = on; }
  // The title shown in the interface language, from the caption as designed
  // (so that switching language again starts from the English).
  void TranslateTitle(const TTranslateCallback& translate);
  int MinWidth() const { return minWidth_; }
  int MaxWidth() const { return maxWidth_; }
  // A limit below 7 becomes 7; the other limit follows when they cross.
  void SetMinWidth(int width);
  void SetMaxWidth(int width);
  int CheckWidthOnMinMaxRange(int width) const override;
  bool CanSelectColumn() const { return canSelect_; }
  void SetCanSelectColumn(bool on) { canSelect_ = on; }
  bool HintWhenClipped() const { return hintWhenClipped_; }
  void SetHintWhenClipped(bool on) { hintWhenClipped_ = on; }
  // The help topic shown for the column in help mode.
  int HelpContext = 0;
  std::string HelpKeyWord;
  // The semaphore right the operator must hold to see the column (semNone: anyone).
  TSemaphoreAccessRights SemAccessRightID = semNone;

  // The editor shown over the current cell of this column (any widget),
  // taken from any other column of the form's grids and told so.
  QWidget* EditControl() const { return editControl_; }
  void SetEditControl(QWidget* editor);

  // Display rules.
  CellDisplaySettings& Display() { return display_; }
  const CellDisplaySettings& Display() const { return display_; }
  TAmountDisplay& ShowAmount() { return *amountDisplay_; }
  void SetShowBooleanFormat(TGridFormatBoolean format) { display_.booleanFormat = format; }
  void SetShowTimeZeroBlank(bool on) { display_.timeZeroBlank = on; }
  void SetShowAsButton(bool on) { display_.showAsButton = on; }
  QPixmap ShowBooleanGlyphTrue, ShowBooleanGlyphFalse, ShowAsButtonGlyph;

  // User visibility: the operator may hide the column (column visibility dialog).
  bool UserDefinedVisibility() const { return userDefinedVisibility_; }
  void SetUserDefinedVisibility(bool on) { userDefinedVisibility_ = on; }
  bool UserVisibilityDefaultValue() const { return userVisibilityDefault_; }
  void SetUserVisibilityDefaultValue(bool on) { userVisibilityDefault_ = on; }
  // The visibility the program gave the column, whatever the user chose.
  bool NonUserVisibility() const { return nonUserVisible_; }
  void SetVisible(bool visible) override;
  // The identifier of the kept choice: "<grid's component identifier>\<ColumnID>-UserVisible".
  std::string UserVisibleKeyID() const;

  // What the column's cell shows for the table's current record (or the row the grid paints).
  TCellDispInfo CellDispInfo() const;

  TBeforeDrawColumnCell BeforeDrawColumnCell;
  TDBColumnClickEvent OnTitleClick;
  TDBColumnClickEvent OnCellClick;
  TDBColumnClickEvent OnButtonClick;

 private:
  friend class TDBLineGrid;
  void DetachEditor();

  std::string columnId_;
  std::string titleCaption_;
  std::string designedTitle_;
  bool localized_ = true;
  int minWidth_ = 0;
  int maxWidth_ = 0;
  bool canSelect_ = true;
  bool hintWhenClipped_ = true;
  QPointer<QWidget> editControl_;
  CellDisplaySettings display_;
  std::unique_ptr<TAmountDisplay> amountDisplay_;
  bool userDefinedVisibility_ = false;
  bool userVisibilityDefault_ = true;
  bool nonUserVisible_ = true;
};

}  // namespace kelm
