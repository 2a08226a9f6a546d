#pragma once
// The string editor: a text held apart from the window's text and changed
// only key by key through its typing rules (input modes, maximum length, a
// protected left part, a slot filled like a counter), checked and normalised
// on leaving, with an optional formula between braces, a pipe mark where the
// operator still has to type, and a menu of in-line tags. TGetString is the
// plain editor, TDBGetString the one bound to a string field, which shows
// "<Restricted>" and stays read-only to an operator who may not read it.
// Its setter shows the value-change pattern every family follows.
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "ui/editors/custom_get.h"
#include "ui/editors/custom_get_string_model.h"
#include "ui/editors/inline_tags.h"

namespace kelm {

class TpPopupMenu;
class TCustomGetString;

using TValidateStringMethod = std::function<void(TCustomGetString* control, std::string& inputString,
                                                 TDataStatus& dataStatus, std::string& errorMessage)>;
using TChangedStringNotifyEvent = std::function<void(TCustomGetString* sender, const TChangeContext& changeAction,
                                                     const std::string& before, const std::string& after)>;

class TCustomGetString : public TCustomGet {
  Q_OBJECT
 public:
  explicit TCustomGetString(QWidget* parent = nullptr, TpDataAwareMode mode = damNotDataAware);
  ~TCustomGetString() override;

  // ---- Value
  std::string TextString() const { return ToUtf8(model_.Value()); }
  // From code: checked, then set as a programmatic change; ignored while
  // the change event of this editor runs.
  virtual void UserSetString(std::string_view text);
  std::string InitialString() const { return TextString(); }
  // A first value from code, not a change (refused on a data-aware editor).
  void SetInitialString(std::string_view text);
  void Clear() { UserSetString({}); }
  std::string PreEditString() const { return ToUtf8(preEdit_); }

  // ---- Limits and modes
  int MaxLength() const { return model_.MaxLength(); }
  void SetMaxLength(int length);
  int LeftProtect() const { return model_.LeftProtect(); }
  void SetLeftProtect(int length);
  int SlotWidth() const { return model_.SlotWidth(); }
  void SetSlotWidth(int width);
  TStrInputMode InputMode() const { return model_.InputMode; }
  void SetInputMode(TStrInputMode mode) { model_.InputMode = mode; }
  TStrInputOptions InputOptions() const { return model_.InputOptions; }
  virtual void SetInputOptions(TStrInputOptions options) { model_.InputOptions = options; }
  // The font's character set (204: Cyrillic, every character typable).
  void SetFontCharset(int charset) { model_.FontCharset = charset; }
  // Shown instead of each character (0: the text itself).
  char32_t PasswordChar = 0;

  // ---- Formulas
  bool ParseString = false;
  TAmount FormulaValue() const { return formulaValue_; }
  bool FormulaEvaluated() const { return formulaEvaluated_; }

  // ---- Tags
  TTagsArrayType TagsArrayType() const { return tagsArrayType_; }
  void SetTagsArrayType(TTagsArrayType type) { tagsArrayType_ = type; }
  TpPopupMenu* TagsPopMenu() const { return tagsPopMenu_.get(); }
  // Inserts a tag at the caret when it fits (else a balloon).
  void InsertTag(const std::string& tag);

  bool HasAccessToData() const { return GetHasAccessToData(); }
  TValidateStringMethod OnValidate;
  TChangedStringNotifyEvent OnChangedData;

  // ---- The editor's protocol
  void CheckControlData() override;
  void SetCheckedData() override;
  bool CheckDataStatusKeepFocus(bool evenWhenOnVoidLine) override;
  void Loaded() override;
  // One key: Backspace (8), Delete (24) or a character.
  virtual void TypedChar(char32_t key);
  void SetCursorPos(int position) override;

 protected:
  // The one setter: skip when equal, ask, store, show, then the change event.
  virtual void SetFString(std::u32string value, const TChangeContext& context);
  // What a space becomes when ConvertSpaceToDash joins words.
  virtual char32_t SpaceToCharacter() const { return U'-'; }
  virtual const TpFieldProps* GetFldFieldProps() const { return nullptr; }
  virtual bool GetHasAccessToData() const { return true; }
  // The text padded, checked and normalised into `result`; the status tells.
  virtual void CheckValidString(std::u32string_view text, std::u32string& result);
  TStringEditModel& Model() { return model_; }

  void SavePreEdit() override;
  void RestorePreEdit() override;
  void FDataToText() override;
  void GetDataFromField(TpCustomTable& table, int fieldNo, const TChangeContext& context) override;
  void SetDataInField(TpCustomTable& table, int fieldNo) override;
  void GetPropsFromFieldProps(TpCustomTable& table, int fieldNo, const TpFieldProps& props) override;
  bool AcceptsFieldKind(TpDataKind kind) const override;
  void PasteFromClipboard() override;

  void keyPressEvent(QKeyEvent* event) override;
  void keyReleaseEvent(QKeyEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  // The widget's selection into the model, kept out of the protected part.
  void SyncSelection();
  void ShowSelection();
  void BuildTagsMenu();

  TStringEditModel model_;
  std::u32string preEdit_;
  std::u32string checked_;
  TAmount formulaValue_;
  bool formulaEvaluated_ = false;
  bool textToPasteDoNotFit_ = false;
  TTagsArrayType tagsArrayType_ = taNone;
  std::unique_ptr<TpPopupMenu> tagsPopMenu_;
};

class TGetString : public TCustomGetString {
  Q_OBJECT
 public:
  explicit TGetString(QWidget* parent = nullptr) : TCustomGetString(parent, damNotDataAware) {}
};

class TDBGetString : public TCustomGetString {
  Q_OBJECT
 public:
  explicit TDBGetString(QWidget* parent = nullptr) : TCustomGetString(parent, damDataSourceAndField) {}

 protected:
  const TpFieldProps* GetFldFieldProps() const override;
  bool GetHasAccessToData() const override;
  void EditorEntered() override;
  void EditorLeft() override;

 private:
  bool readOnlyBeforeEntry_ = false;
};

}  // namespace kelm
