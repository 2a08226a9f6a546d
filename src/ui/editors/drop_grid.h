#pragma once
// TDropGrid: the list a code selector drops below itself. A borderless
// pop-up window over the selector's lookup table, built on the data-aware
// grid: its columns are the lookup display fields, sized from their kinds
// and sizes; the current row stands for the selector's value; moving
// through the rows picks each code into the selector, a click picks and
// closes. Records the operator may not see are drawn grey, texts wider than
// their column show in a hint, and its own menu offers "Find...",
// "Advanced find..." and "Edit...". The table is counted only while the
// list has few rows, so a large table is counted once.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ui/editors/drop_grid_layout.h"
#include "ui/grid/custom_db_grid.h"

namespace kelm {

class TMenuItem;

class TDropGrid : public TpCustomDBGrid {
  Q_OBJECT
 public:
  // The selector owns the list; the list is a top-level window of its own.
  explicit TDropGrid(QWidget* selector);
  ~TDropGrid() override;

  QWidget* Selector() const { return selector_; }
  void SetLookupSource(TpDataSource* source);
  TpCustomTable* LookupTable() const { return DataSet(); }
  void SetLookupField(const std::string& name);
  const std::string& LookupField() const { return lookupFieldName_; }
  // Field names separated by ';'; empty: the table's default display list.
  void SetLookupDisplayFields(const std::string& names);
  std::string LookupDisplayFields();
  void SetOptions(TDropGridOptions options);
  TDropGridOptions Options() const { return options_; }
  int TitleOffset() const { return (options_ & loTitles) ? 1 : 0; }

  // The code the list stands for; an active list goes to its record.
  void SetLookupValue(const std::string& code);
  const std::string& LookupValue() const { return lookupValue_; }
  bool FoundValue() const { return foundValue_; }
  void SetFreeInputValueValid(bool valid) { freeInputValueValid_ = valid; }

  // The layout from the fields: raises "InitFields: field %s not found" when asked.
  void InitFields(bool raise);
  int LookupFieldNo() const { return lookupFieldNo_; }
  // The field the selector's name label reads, -1 for none.
  int NameFieldNo() const { return nameFieldNo_; }
  // The width of all computed columns.
  int ComputedWidth() const { return computedWidth_; }
  const std::vector<int>& ColumnWidths() const { return widths_; }

  // The page row of a restricted record (drawn grey).
  bool RowRestricted(int row) const;
  // A cell as the list draws it: "<Restricted>" (translated) for a field the operator may not read.
  TCellDispInfo DispInfoAt(int row, int column) const override;
  // The hint over a cell: its text when it does not fit its column, else empty.
  std::string CellHint(int row, int column) const;

  // ---- Opening and closing below the selector
  // Places the list below the selector (above it near the screen's bottom),
  // `wantedRows` high at most, `width` wide, and shows it standing on the
  // value. The table is counted only while the list has fewer than 50 rows.
  void DropDown(int wantedRows, int width, bool rightAligned, const std::string& value);
  void CloseUp() { hide(); }
  // How many times the table was counted for the list.
  int TableCounts() const { return tableCounts_; }

  // A key handed on by the selector: moves the list and picks the row when it may edit.
  void HandleKey(int key);
  // Picks the current row's code (then onListClick).
  void ListClick();

  // Rows the owner does not offer (besides restricted ones) are drawn grey too.
  std::function<bool(TpCustomTable& table)> rowAccepted;
  // Asked before picking: a data-aware selector may edit only when its link edits.
  std::function<bool()> canEdit;
  // A row was picked: LookupValue holds its code.
  std::function<void()> onListClick;
  // The list asks to close (a click picked a row).
  std::function<void()> onCloseRequest;
  // The menu's items.
  std::function<void()> onFind, onAdvancedFind, onEdit;
  bool hasAdvancedFind = false;

  // The list's own menu (built once): "Find...", "Advanced find..." (stock
  // tables only), "Edit...".
  TMenuItem& Menu();
  // Opens its menu at a point on the screen (the list stays open).
  void PopupMenu(const QPoint& globalPos);

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  bool viewportEvent(QEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  bool CanEdit() const { return !canEdit || canEdit(); }
  void NewLayout();
  void SetColumnAttributes();

  QWidget* selector_;
  std::string lookupFieldName_;
  std::string lookupDisplayFields_;
  std::string lookupValue_;
  int lookupFieldNo_ = -1;
  int nameFieldNo_ = -1;
  std::vector<int> widths_;
  int computedWidth_ = 0;
  TDropGridOptions options_ = loColLines;
  int64_t gridRowCount_ = 0;
  int tableCounts_ = 0;
  bool foundValue_ = false;
  bool freeInputValueValid_ = true;
  std::unique_ptr<TMenuItem> menu_;
};

}  // namespace kelm
