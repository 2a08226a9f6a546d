#include "ui/editors/custom_get_string.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTimer>

#include "app/core/menu_items.h"
#include "data/custom_table.h"
#include "foundation/format.h"
#include "foundation/multi_language.h"
#include "foundation/program_exceptions.h"
#include "ui/bubble_message.h"
#include "ui/control_popup_menu.h"
#include "ui/qt_text.h"
#include "ui/yes_no.h"

namespace kelm {

TCustomGetString::TCustomGetString(QWidget* parent, TpDataAwareMode mode) : TCustomGet(parent, mode) {
  SetButtonWhen(bwButtonNever);
}

TCustomGetString::~TCustomGetString() {
  if (OwnPopupMenu(this) == tagsPopMenu_.get()) SetOwnPopupMenu(this, nullptr);
}

// ---- Value ------------------------------------------------------------------------------

void TCustomGetString::SetFString(std::u32string value, const TChangeContext& context) {
  const std::string before = TextString();
  ChangeData(
      value == model_.Value(), context,
      [&] {
        model_.SetValue(std::move(value));
        FDataToText();
      },
      [&] {
        if (OnChangedData) OnChangedData(this, context, before, TextString());
      });
}

void TCustomGetString::UserSetString(std::string_view text) {
  if (InChangeCascade()) return;
  std::u32string checked;
  CheckValidString(ToU32(text), checked);
  SetFString(std::move(checked), kChangeProgrammatic);
}

void TCustomGetString::SetInitialString(std::string_view text) {
  if (HasDataLink()) throw ExceptionProgram("assigning initial value on data-aware Get control");
  const bool involved = KELMmsgInvolved();
  SetKELMmsgInvolved(false);
  try {
    std::u32string checked;
    CheckValidString(ToU32(text), checked);
    SetFString(std::move(checked), kNonUserChange);
  } catch (...) {
    SetKELMmsgInvolved(involved);
    throw;
  }
  SetKELMmsgInvolved(involved);
}

void TCustomGetString::FDataToText() {
  if (PasswordChar != 0) {
    SetText(ToUtf8(std::u32string(model_.Value().size(), PasswordChar)));
    return;
  }
  SetText(TextString());
}

// ---- Limits ---------------------------------------------------------------------------------

void TCustomGetString::SetMaxLength(int length) { model_.SetMaxLength(length); }
void TCustomGetString::SetLeftProtect(int length) { model_.SetLeftProtect(length); }

void TCustomGetString::SetSlotWidth(int width) {
  model_.SetSlotWidth(width);
  UserSetString(TextString());
}

// ---- Checking ----------------------------------------------------------------------------------

void TCustomGetString::CheckValidString(std::u32string_view text, std::u32string& result) {
  model_.Visible = isVisible();
  model_.SpaceCharacter = SpaceToCharacter();
  TStringCheck check = model_.CheckValidString(text);
  result = check.checked;
  if (check.status != dsAllFine) {
    SetDataStatus(check.status, XFormat(check.message));
    return;
  }
  if (OnValidate) {
    const int64_t started = EditorTickCount();
    std::string copy = ToUtf8(result);  // the handler's changes are not taken over
    TDataStatus status = DataStatus();
    std::string message = ErrorMessage();
    OnValidate(this, copy, status, message);
    SetDataStatus(status, message);
    AddValidationTime(EditorTickCount() - started);
  }
}

void TCustomGetString::CheckControlData() {
  TCustomGet::CheckControlData();
  CheckValidString(model_.Value(), checked_);
}

void TCustomGetString::SetCheckedData() { SetFString(checked_, kChangeByControl); }

bool TCustomGetString::CheckDataStatusKeepFocus(bool evenWhenOnVoidLine) {
  const bool keep = TCustomGet::CheckDataStatusKeepFocus(evenWhenOnVoidLine);
  if (!ParseString || keep) return keep;
  const TFormulaOutcome formula = TStringEditModel::FormulaStep(model_.Value(), preEdit_);
  if (formula.keepFocus) {
    // The caret goes to the pipe mark, which is selected.
    newCursorPos_ = formula.pipeAt + 1;
    setCaretOnNewPos_ = true;
    return true;
  }
  if (!formula.tried) return false;
  formulaValue_ = formula.value;
  formulaEvaluated_ = formula.evaluated;
  if (!formula.evaluated) {
    // Told once the focus has settled: a box opened while the focus moves would take it.
    const std::string message = Format("invalid formula %s", {formula.invalidFormula});
    QTimer::singleShot(0, this, [message] { WarningMsg(message); });
  }
  if (formula.restorePreEdit)
    UserSetString(ToUtf8(preEdit_));
  else
    UserSetString(ToUtf8(formula.newText));
  return false;
}

// ---- Entry and leaving -----------------------------------------------------------------------------

void TCustomGetString::SavePreEdit() {
  preEdit_ = model_.Value();
  formulaValue_ = TAmount();
  formulaEvaluated_ = false;
}

void TCustomGetString::RestorePreEdit() {
  SetFString(preEdit_, kChangeByEdit);
  TCustomGet::RestorePreEdit();
}

// ---- Caret --------------------------------------------------------------------------------------

void TCustomGetString::SetCursorPos(int position) {
  model_.FirstKeyPress = FirstKeyPress();
  model_.SetCursorPos(position);
  ShowSelection();
}

void TCustomGetString::SyncSelection() {
  int start = cursorPosition();
  int end = start;
  if (hasSelectedText()) {
    start = selectionStart();
    end = start + static_cast<int>(selectedText().size());
  }
  model_.Select(start, end);
}

void TCustomGetString::ShowSelection() {
  const int start = model_.SelStart();
  const int end = model_.SelEnd();
  if (end > start)
    setSelection(start, end - start);
  else
    setCursorPosition(start);
}

// ---- Typing ----------------------------------------------------------------------------------------

void TCustomGetString::TypedChar(char32_t key) {
  model_.Visible = isVisible();
  model_.SpaceCharacter = SpaceToCharacter();
  model_.FirstKeyPress = FirstKeyPress();
  SyncSelection();
  TStringTyping typed = model_.TypedChar(key);
  if (typed.noRoom) textToPasteDoNotFit_ = true;
  if (typed.beep) WarningBeep();
  if (!typed.changed) return;
  SetFString(std::move(typed.value), kChangeByEdit);
  NoteTyped();
  model_.FirstKeyPress = false;
  model_.Select(typed.caret, typed.caret);
  ShowSelection();
}

void TCustomGetString::keyPressEvent(QKeyEvent* event) {
  if (BaseKeyDown(event)) return;
  const Qt::KeyboardModifiers mods = event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
  const int key = event->key();
  if (ReadOnly()) {
    if (key == Qt::Key_Left || key == Qt::Key_Right || key == Qt::Key_Home || key == Qt::Key_End)
      QLineEdit::keyPressEvent(event);
    return;
  }
  switch (key) {
    case Qt::Key_Delete:
      TypedChar(kKeyDelete);
      return;
    case Qt::Key_Backspace:
      TypedChar(kKeyBackspace);
      return;
    case Qt::Key_X:
      if (mods == Qt::ControlModifier) {
        // Cut keeps what it removes on the clipboard.
        if (hasSelectedText()) CopyToClipboard();
        TypedChar(kKeyDelete);
        return;
      }
      break;
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Home:
    case Qt::Key_End:
      if (!(mods & Qt::ShiftModifier)) SetFirstKeyPress(false);
      QLineEdit::keyPressEvent(event);
      return;
    default:
      break;
  }
  if (mods & (Qt::ControlModifier | Qt::AltModifier)) return;
  const QString text = event->text();
  for (char32_t c : text.toUcs4()) TypedChar(c);
}

void TCustomGetString::keyReleaseEvent(QKeyEvent* event) {
  TCustomGet::keyReleaseEvent(event);
  if (!hasFocus()) return;
  const int start = model_.SelStart();
  const int end = model_.SelEnd();
  SyncSelection();
  // A Shift+Left selection that needed no adjustment stays as the user made it.
  const bool unchanged = model_.SelStart() == start && model_.SelEnd() == end;
  const bool shiftLeft = event->key() == Qt::Key_Left && (event->modifiers() & Qt::ShiftModifier);
  if (!(shiftLeft && unchanged)) {
    int userStart = hasSelectedText() ? selectionStart() : cursorPosition();
    int userEnd = hasSelectedText() ? userStart + static_cast<int>(selectedText().size()) : userStart;
    if (userStart != model_.SelStart() || userEnd != model_.SelEnd()) ShowSelection();
  }
}

void TCustomGetString::mouseReleaseEvent(QMouseEvent* event) {
  TCustomGet::mouseReleaseEvent(event);
  if (event->button() != Qt::LeftButton) return;
  SyncSelection();
  ShowSelection();
}

void TCustomGetString::PasteFromClipboard() {
  const QString text = QApplication::clipboard()->text();
  if (text.isEmpty() || ReadOnly()) return;
  textToPasteDoNotFit_ = false;
  for (char32_t c : text.toUcs4()) {
    TypedChar(c);
    if (textToPasteDoNotFit_) {
      BubbleMessageAtControl(this, XFormat("pasted text length exceeds maximum length. truncated"),
                             XFormat("Warning"), true, bblWarning);
      return;
    }
  }
}

// ---- Tags ----------------------------------------------------------------------------------------

void TCustomGetString::Loaded() {
  TCustomGet::Loaded();
  BuildTagsMenu();
}

void TCustomGetString::BuildTagsMenu() {
  if (tagsArrayType_ == taNone) return;
  tagsPopMenu_ = std::make_unique<TpPopupMenu>();
  TMenuItem& group = tagsPopMenu_->Items().AddItem<TMenuItem>("InlineTags", XFormat("in-line tags"));
  for (const TLabelTag& tag : InlineTagsOf(tagsArrayType_)) {
    const std::string caption = Format("%s: %s", {std::string(tag.Tag), XFormat(tag.Caption)});
    TMenuItem& item = group.AddItem<TMenuItem>(std::string(), caption);
    item.OnClick = [this, caption] { InsertTag(TagOfCaption(caption)); };
  }
  SetOwnPopupMenu(this, tagsPopMenu_.get());
}

void TCustomGetString::InsertTag(const std::string& tag) {
  const std::u32string tagText = ToU32(tag);
  if (static_cast<int>(model_.Value().size() + tagText.size()) > MaxLength()) {
    BubbleMessageAtControl(this, XFormat("not enough space to insert %s tag", {tag}), XFormat("Tags insertion"),
                           true, bblWarning);
    return;
  }
  try {
    const int at = std::clamp(cursorPosition(), 0, static_cast<int>(model_.Value().size()));
    std::u32string text = model_.Value();
    text.insert(static_cast<std::size_t>(at), tagText);
    UserSetString(ToUtf8(text));
    SetFirstKeyPress(false);
    model_.FirstKeyPress = false;
    model_.Select(at + static_cast<int>(tagText.size()), at + static_cast<int>(tagText.size()));
    ShowSelection();
  } catch (const std::exception&) {
    // A failed insertion leaves the text as it was.
  }
}

// ---- Data -----------------------------------------------------------------------------------------

bool TCustomGetString::AcceptsFieldKind(TpDataKind kind) const {
  return kind == db::pdkString || kind == db::pdkMemo || kind == db::pdkSerialID;
}

void TCustomGetString::GetDataFromField(TpCustomTable& table, int fieldNo, const TChangeContext& context) {
  if (InChangeCascade()) return;
  std::string value;
  if (!GetHasAccessToData())
    value = "<Restricted>";
  else if (fieldNo >= 0)
    value = TpCustomTable::AuthorizedFldReadString(&table, fieldNo);
  SetFString(ToU32(value), context);
  if (hasFocus()) SetCursorPos(LeftProtect());
}

void TCustomGetString::SetDataInField(TpCustomTable& table, int fieldNo) {
  if (fieldNo < 0 || !GetHasAccessToData()) return;
  const std::string value = TextString();
  if (table.FldRdString(fieldNo) != value) table.FldWrString(fieldNo, value);
}

void TCustomGetString::GetPropsFromFieldProps(TpCustomTable& table, int fieldNo, const TpFieldProps& props) {
  if (props.Length > 0) SetMaxLength(props.Length);
  if (fieldNo < table.PrimaryKeyFieldCount() || props.Roles.Has(frMainDescription) ||
      props.Roles.Has(frTextNonEmpty)) {
    TStrInputOptions options = InputOptions();
    options.Exclude(AllowReturnEmpty);
    SetInputOptions(options);
  }
}

// ---- The data-aware editor ----------------------------------------------------------------------------

const TpFieldProps* TDBGetString::GetFldFieldProps() const {
  TpCustomTable* table = Table();
  if (table == nullptr || DataField().empty()) return nullptr;
  const int fieldNo = table->FieldPropsIndex(DataField());
  return fieldNo >= 0 ? &table->FieldPropsPtr(fieldNo) : nullptr;
}

bool TDBGetString::GetHasAccessToData() const {
  const TpFieldProps* props = GetFldFieldProps();
  if (props == nullptr || !props->ReadAccessFn) return true;
  return props->ReadAccessFn(std::string());
}

void TDBGetString::EditorEntered() {
  readOnlyBeforeEntry_ = OwnReadOnly();
  // An operator who may not read the field cannot change it either.
  if (!readOnlyBeforeEntry_ && !GetHasAccessToData()) SetReadOnly(true);
}

void TDBGetString::EditorLeft() {
  SetReadOnly(readOnlyBeforeEntry_);
  FDataToText();
}

}  // namespace kelm
