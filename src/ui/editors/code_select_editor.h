#pragma once
// The code selector: the editor with which windows and report scopes pick a
// record of a master table by its code. It searches its lookup table while
// the user types (TCodeSelectModel), drops its list below itself
// (TDropGrid), shows the record's name in a label beside or below it
// (TNameCtrl), paints a free-input text that matches no code red, refuses
// records the operator may not see and shows "<Restricted>" for codes the
// operator may not read, always keeping the real code. Its menu offers
// "Find...", "Advanced find..." (stock items and codes) and "Edit...".
// TGetCodeSelect is the free selector (initial selection, a value kept per
// component); TDBGetCodeSelect is bound to a field and, without a lookup
// source, finds its lookup table through the field's master relation.
#include <QPointer>
#include <functional>
#include <memory>
#include <string>

#include "ui/editors/code_select_model.h"
#include "ui/editors/custom_get.h"
#include "ui/editors/drop_grid_layout.h"

class QLabel;

namespace kelm {

class TCustomGetCodeSelect;
class TDropGrid;
class TMenuItem;
class TpCustomTable;

enum TRelativePos { rpRight, rpBelow };

// The name label's settings and the label itself.
class TNameCtrl {
 public:
  explicit TNameCtrl(TCustomGetCodeSelect* getCode) : getCode_(getCode) {}
  ~TNameCtrl();
  TCustomGetCodeSelect* GetCode() const { return getCode_; }
  bool Created() const { return label_ != nullptr; }
  void SetCreated(bool created);
  QLabel* NameLabel() const { return label_; }
  std::string Caption() const;

  int Width = 300;
  TRelativePos RelativePos = rpRight;
  int Margin = 3;
  int HOffset = 0;
  int VOffset = 0;
  bool Framed = true;

  // Places the label by the selector (mirrored right to left).
  void Place();
  void ShowText(const std::string& text);

 private:
  TCustomGetCodeSelect* getCode_;
  QLabel* label_ = nullptr;
};

class TCustomGetCodeSelect : public TCustomGet {
  Q_OBJECT
 public:
  TCustomGetCodeSelect(QWidget* parent, TpDataAwareMode dataAwareMode);
  ~TCustomGetCodeSelect() override;

  TCodeSelectModel& Model() { return model_; }
  const std::string& Value() const { return model_.Value(); }

  // ---- Lookup
  // Raises "%s: cannot use same DataSource & LookupSource" (or the same data
  // set) with "SetLookupSource" when the source is the edited one.
  void SetLookupSource(TpDataSource* source);
  TpDataSource* LookupSource() const { return lookupSource_; }
  // Raises "GetCodeSelect: using a non-KELM table for Lookup" without a program table.
  TpCustomTable* LookupTable() const;
  void SetLookupField(const std::string& name);
  const std::string& LookupField() const;
  void SetLookupDisplayFields(const std::string& names);
  void SetLookupIndex(const std::string& name) { model_.SetLookupIndex(name); }
  void SetAllowFreeInput(bool on) { model_.allowFreeInput = on; }
  void SetAllowEmpty(bool on) { model_.allowEmpty = on; }
  void SetAutoDropDown(bool on) { model_.autoDropDown = on; }
  // The string editor's input mode and options the keys are typed by
  // (ExtendedCode and ConvertSpaceToDash unless changed).
  TStrInputMode InputMode() const { return model_.TypingRules().InputMode; }
  void SetInputMode(TStrInputMode mode) { model_.TypingRules().InputMode = mode; }
  TStrInputOptions InputOptions() const { return model_.TypingRules().InputOptions; }
  void SetInputOptions(TStrInputOptions options) { model_.TypingRules().InputOptions = options; }
  bool ValidInput() const { return model_.ValidInput(); }

  // ---- The list
  TDropGrid* DropGrid() const { return dropGrid_; }
  bool ListVisible() const { return model_.listVisible; }
  int DropDownCount = 8;
  int DropDownWidth = 0;
  bool DropDownRightAligned = false;
  TDropGridOptions GridOptions() const;
  void SetGridOptions(TDropGridOptions options);
  int ObtainDropDownWidth() const;
  virtual void LookupGridDropDown();
  virtual void LookupGridCloseUp();
  std::function<void()> OnDropDown, OnCloseUp;

  // ---- Name label
  TNameCtrl& NameCtrl() { return *nameCtrl_; }
  void UpdateNameCtrl();

  // ---- Values and searches
  // The user's value set by the program (ignored while the change event runs), then searched.
  void UserSetString(const std::string& value);
  void FindTextStringMatch(bool seek);
  bool IssueWarningOnSelection = false;

  // ---- Menu
  void AdjustAndCreatePopMenus();
  TMenuItem* SearchEditPopup() const { return menu_.get(); }
  void FindItemClick();
  void AdvancedFindItemClick();
  void EditItemClick();

 protected:
  void FDataToText() override;
  void SavePreEdit() override;
  void RestorePreEdit() override;
  void CheckControlData() override;
  void CheckOnRestriction() override;
  bool IsRestricted() const override;
  void GetDataFromField(TpCustomTable& table, int fieldNo, const TChangeContext& context) override;
  void SetDataInField(TpCustomTable& table, int fieldNo) override;
  void PasteFromClipboard() override;
  void SetHasFocus(bool on) override;

  void keyPressEvent(QKeyEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  void moveEvent(QMoveEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;

  bool OwnerFormIsModal() const;

 private:
  void ModelValueChanged(TDataChangeBy by);
  void ListPicked();
  void ListAction(TCodeListAction action, int key);
  bool IsStockTable() const;
  // A space joining words becomes ':' in a stock code read by a bar-code
  // reader into a free-input selector, else '-'.
  char32_t SpaceToCharacter() const;

  TCodeSelectModel model_;
  TDropGrid* dropGrid_;
  TpDataSource* lookupSource_ = nullptr;
  std::unique_ptr<TNameCtrl> nameCtrl_;
  std::unique_ptr<TMenuItem> menu_;
  bool showing_ = false;  // the widget shows the model's value (no change event)
  bool typingKey_ = false;  // a typed key or a paste is being searched
  bool searchFollows_ = false;  // the value is a typed text that the search replaces next
};

// The free selector: an initial selection, and a value kept per component.
class TGetCodeSelect : public TCustomGetCodeSelect {
  Q_OBJECT
 public:
  explicit TGetCodeSelect(QWidget* parent = nullptr);
  TInitialSelectionMode InitialSelectionMode() const { return initialMode_; }
  // At run time the initial value is fetched at once.
  void SetInitialSelectionMode(TInitialSelectionMode mode);
  bool SaveValue = false;
  // Completes the lookup binding (the main code field when none is given)
  // and fetches the initial value.
  void Loaded();
  // The value kept under "GetCodeSelect: " and the component's name in the
  // settings; a kept code that no longer exists falls back to the initial selection.
  void SaveContents();
  void RestoreContents();

 private:
  TInitialSelectionMode initialMode_ = iniSelModeUser;
};

// The selector bound to a field.
class TDBGetCodeSelect : public TCustomGetCodeSelect {
  Q_OBJECT
 public:
  explicit TDBGetCodeSelect(QWidget* parent = nullptr);
  ~TDBGetCodeSelect() override;
  // Without a lookup source, the lookup table is the master table of the
  // field's relation (raises "Loaded: DataField %s does not exist)" for a
  // field the table does not have).
  void Loaded();

 private:
  std::unique_ptr<TpCustomTable> autoLookupTable_;
  std::unique_ptr<TpDataSource> autoLookupSource_;
};

}  // namespace kelm
