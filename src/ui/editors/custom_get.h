#pragma once
// The base of every input editor: a one-line edit that holds a data status
// and its message, answers the form's data-status messages, keeps the focus
// while its value is not acceptable (except towards a Cancel button), puts
// back the value held on entry at Escape after typing (Escape with nothing
// typed makes the form's Cancel act), tells a bar-code reader from a person,
// opens a drop-down form from its button, may be bound to a table's field,
// and may serve as the editor of a line-grid column, passing it the keys
// that move between cells. The value and its typed setter belong to each
// family; the base gives them the change protocol (BeforeDataChanged,
// AfterDataChanged) and the hooks they fill.
#include <QLineEdit>
#include <QPointer>
#include <functional>
#include <string>
#include <string_view>

#include "app/core/access_right.h"
#include "app/core/semaphore_rights.h"
#include "data/data_status.h"
#include "data/field_declaration.h"
#include "data/table_types.h"
#include "ui/alignment.h"
#include "ui/buttons.h"
#include "ui/control_support.h"
#include "ui/data_link.h"
#include "ui/editors/change_cascade.h"
#include "ui/editors/custom_get_model.h"
#include "ui/grid/grid_cell_editor.h"

namespace kelm {

class TAccessRightLinkControl;
class TCustomGet;
class TCustomGetDropForm;
class TDBColumn;
class TpCustomTable;

enum TButtonSide { bsButtonAtLeft, bsButtonAtRight };
enum TButtonWhen { bwButtonNever, bwButtonOnFocus, bwButtonAlways };

// The four fixed contexts of a change, none inserting.
inline constexpr TChangeContext kNonUserChange{NonUserChange, false};
inline constexpr TChangeContext kChangeByControl{ChangeByControl, false};
inline constexpr TChangeContext kChangeProgrammatic{ChangeProgrammatic, false};
inline constexpr TChangeContext kChangeByEdit{ChangeByEdit, false};

// The drop button inside the edit box.
class TGetButton : public TDualSpeedButton {
  Q_OBJECT
 public:
  explicit TGetButton(TCustomGet* editor);
  TCustomGet* CustomGet() const { return customGet_; }

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;

 private:
  TCustomGet* customGet_;
};

class TCustomGet : public QLineEdit,
                   public GridCellEditor,
                   public TranslatableControl,
                   public FieldPropsReceiver {
  Q_OBJECT
 public:
  // The family chooses how it binds to data before anything else is made.
  TCustomGet(QWidget* parent, TpDataAwareMode dataAwareMode);
  ~TCustomGet() override;

  // ---- Data status
  TDataStatus DataStatus() const { return dataStatus_; }
  // The value's text is red: out of its limits.
  bool ShownRed() const { return shownRed_; }
  const std::string& ErrorMessage() const { return errorMessage_; }
  const TChangeContext& ChangedByContext() const { return changedByContext_; }
  // Checks the value, shows the problem, and tells whether the editor must
  // keep the focus. Empty lines of a document buffer are not checked.
  virtual bool CheckDataStatusKeepFocus(bool evenWhenOnVoidLine);
  bool CheckDataStatusKeepFocus() override { return CheckDataStatusKeepFocus(false); }
  // All fine; families then check their value and set the status.
  virtual void CheckControlData();
  // Families store the checked (perhaps reformatted) value back.
  virtual void SetCheckedData() {}
  bool KELMmsgInvolved() const { return kelmMsgInvolved_; }
  void SetKELMmsgInvolved(bool on) { kelmMsgInvolved_ = on; }
  bool ShuttlingToCancel() const { return shuttlingToCancel_; }
  bool BarcodeRead() const { return entry_.BarcodeRead; }
  const TEditorEntry& Entry() const { return entry_; }

  // ---- Data binding
  bool IsDataAware() const;
  TpDataLink& GetDataLink() const;  // raises "FDataLink is nil" without one
  bool HasDataLink() const { return dataLink_ != nullptr; }
  TpDataSource* DataSource() const;
  void SetDataSource(TpDataSource* source);
  std::string DataField() const;
  void SetDataField(const std::string& name);
  // The bound table and field number (null and -1 when none).
  TpCustomTable* Table() const;
  int FieldNo() const;
  // The editor's own flag, or a data-aware editor's inactive or read-only link.
  bool ReadOnly() const;
  bool OwnReadOnly() const { return readOnly_; }
  void SetReadOnly(bool on);
  std::function<void(TCustomGet* sender, TpCustomTable& table, int fieldNo)> OnGetPropsFromField;

  // ---- Changes
  bool ChangeEventInhibit() const { return changeEventInhibit_; }
  void SetChangeEventInhibit(bool on) { changeEventInhibit_ = on; }
  bool DisableOptimizeOnProgrammaticChange = false;

  // ---- Look and button
  TAlignment Alignment() const { return alignment_; }
  void SetAlignment(TAlignment alignment);
  TButtonSide ButtonSide() const { return buttonSide_; }
  void SetButtonSide(TButtonSide side);
  TButtonWhen ButtonWhen() const { return buttonWhen_; }
  void SetButtonWhen(TButtonWhen when);
  TGetButton* GetButton() const { return button_; }
  bool HasFocusLook() const { return hasFocus_; }
  std::function<void(TCustomGet* sender)> OnButtonClick;
  std::function<void(TCustomGet* sender)> OnRButtonClick;
  // Lets the owner rewrite a text before it is shown.
  std::function<void(TCustomGet* sender, std::string& text)> OnSetText;
  bool Localized = true;

  // ---- Cursor
  virtual int GetCursorPos() const { return selectionStart() >= 0 ? selectionStart() : cursorPosition(); }
  // While nothing is typed the whole text is selected; then the caret stands
  // at the position.
  virtual void SetCursorPos(int position);
  void SetCaretSelection(int selStart, int selLength);

  // ---- Grid
  TDBColumn* GridColumn() const { return gridColumn_; }
  virtual void AttachToGridColumn(TDBColumn* column);

  // ---- Rights
  void SetAccessRightID(const std::string& id) { kelm::SetAccessRightID(this, id); }
  TAccessRightLinkControl& AccessRightLink() const { return *accessLink_; }
  TAccessRightMode AccessRightMode() const;
  void SetAccessRightMode(TAccessRightMode mode);
  TSemaphoreAccessRights SemAccessRightID = semNone;
  // After the window is built: hidden without the semaphore right.
  virtual void Loaded();

  // ---- Drop-down form
  // Asks for the drop-down form (replacing a pending request).
  void PostOpenDropFormRequest();
  TCustomGetDropForm* DropForm() const { return dropForm_; }

  void TranslateCaption(const TTranslateCallback& translate) override;
  void GetPropsFromField(TpCustomTable& table, int fieldNo) override;

  // The event type of the drop-down request posted to itself.
  static constexpr int kShowDropFormEvent = 40001;

 protected:
  // ---- The change protocol of the families' setters
  bool BeforeDataChanged(const TChangeContext& context);
  bool AfterDataChanged(const TChangeContext& context);
  // One change of a family's value: an unchanged value is left alone unless a
  // programmatic change is forced; the owner may refuse it; `apply` stores and
  // shows the value; `notify` runs the family's change event with the cascade
  // guard up, so that a handler cannot start a second change of this editor.
  template <class Apply, class Notify>
  void ChangeData(bool unchanged, const TChangeContext& context, Apply&& apply, Notify&& notify) {
    const bool forced = context.Action == ChangeProgrammatic && DisableOptimizeOnProgrammaticChange;
    if (unchanged && !forced) return;
    if (!BeforeDataChanged(context)) return;
    apply();
    if (AfterDataChanged(context)) changeCascade_.Run(notify);
  }
  // While a change event runs.
  bool InChangeCascade() const { return changeCascade_.Running(); }
  // Shows a text, through OnSetText first.
  void SetText(std::string text);
  // The text in red (out of its limits), or back in the colours it had.
  void ShowTextInRed(bool red);
  // Selects `length` characters from `start`; none: the cursor stands there.
  void ShowTextSelection(int start, int length);
  void SetDataStatus(TDataStatus status, std::string message) {
    dataStatus_ = status;
    errorMessage_ = std::move(message);
  }
  void SetDataStatusAllFine() { SetDataStatus(dsAllFine, {}); }
  bool MustKeepFocus() const;
  bool ComponentInLoadingState() const { return false; }
  // A character the family accepted: the entry is no longer "nothing typed".
  void NoteTyped() { entry_.Typed(EditorTickCount()); }
  bool FirstKeyPress() const { return entry_.FirstKeyPress; }
  void SetFirstKeyPress(bool on) { entry_.FirstKeyPress = on; }
  void AddValidationTime(int64_t ms) { entry_.ValidationTime += ms; }

  // ---- Hooks of the families
  virtual void DoBeforeShowButtonWhen(TButtonWhen& /*when*/) {}
  // The operator entered the editor (before the pre-edit value is saved),
  // and left it for good (after the checks let it go).
  virtual void EditorEntered() {}
  virtual void EditorLeft() {}
  virtual void SavePreEdit() {}
  virtual void RestorePreEdit() { SetCursorPos(0); }
  // Shows the value.
  virtual void FDataToText() {}
  // The family makes its drop-down form (none in the base).
  virtual TCustomGetDropForm* CreateDropForm() { return nullptr; }
  virtual void BeforeReleaseDropForm(int /*modalResult*/) {}
  virtual void GetDataFromField(TpCustomTable& /*table*/, int /*fieldNo*/, const TChangeContext& /*context*/) {}
  virtual void SetDataInField(TpCustomTable& /*table*/, int /*fieldNo*/) {}
  virtual void GetPropsFromFieldProps(TpCustomTable& /*table*/, int /*fieldNo*/, const TpFieldProps& /*props*/) {}
  // The kinds of field the family edits (any, in the base).
  virtual bool AcceptsFieldKind(TpDataKind /*kind*/) const { return true; }
  virtual void SetHasFocus(bool on);
  virtual void ShowProblem(const std::string& text);
  virtual void CheckOnRestriction() {}
  virtual bool IsRestricted() const { return false; }
  virtual bool BeforeButtonMouseDown() { return true; }
  virtual void AfterButtonMouseDown() {}
  virtual void AfterButtonMouseMove() {}
  virtual bool SendLeftRightKeyDownToGrid() const { return false; }
  // Clipboard keys; families with a value of their own override them.
  virtual void PasteFromClipboard() { paste(); }
  virtual void CopyToClipboard() { copy(); }
  void RepositionButton();
  void ResizeEditRectangle();
  // The keys every editor handles the same way (drop-down, clipboard, the
  // grid's keys, Return, Escape); true when the key was taken. Families
  // call it first in their own key handling.
  bool BaseKeyDown(QKeyEvent* event);

  // ---- Platform
  bool event(QEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void keyReleaseEvent(QKeyEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void moveEvent(QMoveEvent* event) override;
  void changeEvent(QEvent* event) override;

  // Position to restore when a grid refuses to move, and whether the
  // character before it is selected then.
  int newCursorPos_ = 0;
  bool setCaretOnNewPos_ = false;

 private:
  TChangeCascade changeCascade_;
  bool shownRed_ = false;
  QPalette paletteSave_;

 private:
  friend class TGetButton;
  void ShowDropForm();
  void DropButtonClick();
  void DropButtonRightClick();
  bool CheckGetPropsFromField(TpCustomTable* table, int fieldNo);
  bool SendKeyToGrid(QKeyEvent* event, int key);
  void UpdateButtonEnabled();
  void DataLinkDataChange();
  bool AnswerDataStatus(QEvent* event);

  TpDataAwareMode dataAwareMode_;
  TpDataLink* dataLink_ = nullptr;
  TAccessRightLinkControl* accessLink_;
  TGetButton* button_;
  TButtonSide buttonSide_ = bsButtonAtRight;
  TButtonWhen buttonWhen_ = bwButtonOnFocus;
  TAlignment alignment_ = taLeftJustify;
  TDBColumn* gridColumn_ = nullptr;
  TCustomGetDropForm* dropForm_ = nullptr;
  TpCustomTable* propsTable_ = nullptr;
  int propsField_ = -1;
  TChangeContext changedByContext_;
  TDataStatus dataStatus_ = dsAllFine;
  std::string errorMessage_;
  TEditorEntry entry_;
  bool readOnly_ = false;
  bool hasFocus_ = false;
  bool retainPreEdit_ = false;
  bool kelmMsgInvolved_ = true;
  bool shuttlingToCancel_ = false;
  bool changeEventInhibit_ = false;
  bool keyDownSentToGrid_ = false;
  bool keepingFocus_ = false;
  // Inside the editor since its last entry (a visit to another window or a popup does not count as leaving).
  bool entered_ = false;
};

// An editor with a text for its empty value.
class TCustomGetVoid : public TCustomGet {
  Q_OBJECT
 public:
  TCustomGetVoid(QWidget* parent, TpDataAwareMode dataAwareMode);
  const std::string& VoidDisplay() const { return voidDisplay_; }
  // Held normalised: "" is "<default>", blanks are "<empty>".
  void SetVoidDisplay(std::string_view text);
  // 1 for "<default>", 2 for "<empty>", 0 for any other text.
  int VoidDisplayKind() const;

 private:
  std::string voidDisplay_;
};

// Whether a widget is the form's Cancel button.
bool IsCancelButton(const QWidget* widget);

}  // namespace kelm
