#include "ui/editors/time_editor.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QMouseEvent>

#include "data/custom_table.h"
#include "ui/editors/digit_fields_editing.h"
#include "ui/editors/editor_glyphs.h"
#include "ui/editors/time_clock_form.h"
#include "ui/qt_text.h"
#include "ui/yes_no.h"

namespace kelm {

namespace {

bool EditKeyOf(int key, TEditKey& editKey) {
  switch (key) {
    case Qt::Key_Home: editKey = TEditKey::Home; return true;
    case Qt::Key_End: editKey = TEditKey::End; return true;
    case Qt::Key_Left: editKey = TEditKey::Left; return true;
    case Qt::Key_Right: editKey = TEditKey::Right; return true;
    case Qt::Key_PageUp: editKey = TEditKey::PageUp; return true;
    case Qt::Key_PageDown: editKey = TEditKey::PageDown; return true;
    case Qt::Key_Insert: editKey = TEditKey::Insert; return true;
    case Qt::Key_Delete: editKey = TEditKey::Delete; return true;
    default: return false;
  }
}

bool MovesOnly(TEditKey key) {
  return key == TEditKey::Home || key == TEditKey::End || key == TEditKey::Left || key == TEditKey::Right;
}

}  // namespace

TCustomGetTime::TCustomGetTime(QWidget* parent, TpDataAwareMode mode) : TCustomGetVoid(parent, mode) {
  SetAlignment(taLeftJustify);
  SetButtonSide(bsButtonAtRight);
  SetButtonWhen(bwButtonOnFocus);
  ShowGlyphOnButton(*GetButton(), TEditorGlyph::Clock);
  model_.BeforeChange = [this](TDataChangeBy action) {
    return BeforeDataChanged(contextPending_ ? pendingContext_ : TChangeContext{action, false});
  };
  model_.AfterChange = [this](TDataChangeBy action, TpTime before, TpTime after) {
    const TChangeContext context = contextPending_ ? pendingContext_ : TChangeContext{action, false};
    FDataToText();
    if (AfterDataChanged(context) && OnChangedData) OnChangedData(this, context, before, after);
  };
  model_.OnValidate = [this](TpTime& time, TDataStatus& status, std::string& message) {
    if (OnValidate) OnValidate(this, time, status, message);
  };
  FDataToText();
}

template <class F>
void TCustomGetTime::Checked(F step) {
  model_.DataStatus = DataStatus();
  model_.ErrorMessage = ErrorMessage();
  step();
  SetDataStatus(model_.DataStatus, model_.ErrorMessage);
}

void TCustomGetTime::UserSetTime(TpTime time) {
  Checked([&] { model_.UserSetTime(time); });
}

bool TCustomGetTime::SetTimeAsText(std::string_view text) {
  bool read = false;
  Checked([&] { read = model_.SetTimeAsText(text); });
  return read;
}

void TCustomGetTime::SetFTime(TpTime time, TDataChangeBy action) {
  Checked([&] { model_.SetFTime(time, action); });
}

void TCustomGetTime::AddMinutes(int minutes, TDataChangeBy action) {
  Checked([&] { model_.AddMinutes(minutes, action); });
  if (hasFocus()) {
    SetFirstKeyPress(true);
    SetCursorPos(0);
  }
}

void TCustomGetTime::SetTimeType(TTimeType type) {
  Checked([&] { model_.SetTimeType(type); });
  FDataToText();
}

void TCustomGetTime::SetIs3HoursDigits(bool on) {
  model_.SetIs3HoursDigits(on);
  FDataToText();
}

void TCustomGetTime::SetMinTime(TpTime time) {
  Checked([&] { model_.SetMinTime(time); });
  FDataToText();
}

void TCustomGetTime::SetMaxTime(TpTime time) {
  Checked([&] { model_.SetMaxTime(time); });
  FDataToText();
}

// ---- Display ----------------------------------------------------------------------------

void TCustomGetTime::FDataToText() {
  model_.VoidDisplayKind = VoidDisplayKind();
  model_.VoidDisplayText = VoidDisplay();
  SetText(model_.Text(HasFocusLook()));
  ShowTextInRed(model_.OutOfLimits());
  if (hasFocus() && HasFocusLook()) ShowSelection();
}

void TCustomGetTime::ShowSelection() {
  const TTextSelection selection = model_.Selection();
  ShowTextSelection(selection.Start, selection.Length);
}

void TCustomGetTime::SetCursorPos(int position) {
  model_.SetCursorPos(position);
  ShowSelection();
}

void TCustomGetTime::SetHasFocus(bool on) {
  TCustomGetVoid::SetHasFocus(on);
  FDataToText();
}

// ---- Check and pre-edit value ---------------------------------------------------------------

void TCustomGetTime::CheckControlData() {
  TCustomGetVoid::CheckControlData();
  Checked([&] { model_.CheckControlData(); });
}

void TCustomGetTime::SetCheckedData() {
  TCustomGetVoid::SetCheckedData();
  const TDataStatus status = DataStatus();
  const std::string message = ErrorMessage();
  model_.SetCheckedData();
  // Storing the checked time back keeps the check's verdict.
  SetDataStatus(status, message);
}

void TCustomGetTime::SavePreEdit() {
  TCustomGetVoid::SavePreEdit();
  model_.SavePreEdit();
}

void TCustomGetTime::RestorePreEdit() {
  Checked([&] { model_.RestorePreEdit(); });
  TCustomGetVoid::RestorePreEdit();
}

// ---- Keys, mouse and clipboard --------------------------------------------------------------

void TCustomGetTime::keyPressEvent(QKeyEvent* event) {
  if (BaseKeyDown(event)) return;
  TEditKey editKey{};
  if (EditKeyOf(event->key(), editKey)) {
    if (ReadOnly() && !MovesOnly(editKey)) return;
    const TpTime before = model_.Time();
    bool taken = false;
    Checked([&] { taken = model_.KeyDown(editKey, GridColumn() != nullptr); });
    if (!taken) {
      event->ignore();
      return;
    }
    if (model_.Time() != before) NoteTyped();
    SetFirstKeyPress(model_.FirstKeyPress());
    ShowSelection();
    return;
  }
  const QString text = event->text();
  if (text.size() != 1 || text[0].unicode() > 0x7F || (text[0].unicode() < 0x20 && text[0] != '\b')) {
    event->ignore();
    return;
  }
  if (ReadOnly()) return;
  const char ch = static_cast<char>(text[0].unicode());
  TTimeKeyEffect effect;
  Checked([&] { effect = model_.KeyPress(ch); });
  if (effect.Beep) WarningBeep();
  NoteTyped();
  if (ch == '+' || ch == '-') {
    // A minute's step starts the typing afresh from the first digit.
    model_.SetFirstKeyPress(true);
    SetFirstKeyPress(true);
    model_.SetCursorPos(0);
  }
  ShowSelection();
}

void TCustomGetTime::mouseReleaseEvent(QMouseEvent* event) {
  TCustomGetVoid::mouseReleaseEvent(event);
  TDigitFieldsEditing::MouseRelease(*this, *event);
}

void TCustomGetTime::PasteFromClipboard() { TDigitFieldsEditing::Paste(*this); }

void TCustomGetTime::CopyToClipboard() { QApplication::clipboard()->setText(ToQString(model_.TimeAsText())); }

// ---- Clock ----------------------------------------------------------------------------------

TCustomGetDropForm* TCustomGetTime::CreateDropForm() {
  auto* form = new TGetTimeForm(this);
  FDataToText();
  return form;
}

// ---- Field binding ------------------------------------------------------------------------------

bool TCustomGetTime::AcceptsFieldKind(TpDataKind kind) const {
  return kind == db::pdkTime || kind == db::pdkInt32;
}

void TCustomGetTime::GetPropsFromFieldProps(TpCustomTable& table, int fieldNo, const TpFieldProps& props) {
  // The editor takes no limits from the field.
  fieldKind_ = props.Kind;
  TCustomGetVoid::GetPropsFromFieldProps(table, fieldNo, props);
}

void TCustomGetTime::GetDataFromField(TpCustomTable& table, int fieldNo, const TChangeContext& context) {
  TpTime time = 0;
  if (fieldNo >= 0)
    time = fieldKind_ == db::pdkInt32 ? TimeInt2Time(static_cast<int32_t>(table.FldRdInteger(fieldNo)), this, true)
                                      : table.FldRdTime(fieldNo);
  pendingContext_ = context;
  contextPending_ = true;
  try {
    Checked([&] { model_.SetFTime(time, context.Action); });
  } catch (...) {
    contextPending_ = false;
    throw;
  }
  contextPending_ = false;
  if (HasFocusLook()) SetCursorPos(0);
}

void TCustomGetTime::SetDataInField(TpCustomTable& table, int fieldNo) {
  if (fieldKind_ == db::pdkInt32) {
    const int32_t packed = Time2TimeInt(model_.Time());
    if (table.FldRdInteger(fieldNo) != packed) table.FldWrInteger(fieldNo, packed);
  } else if (table.FldRdTime(fieldNo) != model_.Time()) {
    table.FldWrTime(fieldNo, model_.Time());
  }
}

// ---- The free editor ----------------------------------------------------------------------------

void TGetTime::SetMinTimeAsText(std::string_view text) { SetMinTime(String2Time(text)); }

std::string TGetTime::MaxTimeAsText() const {
  return Model().OwnMaxTime() == 0 ? std::string("(no limit)") : Time2Short(MaxTime(), 2);
}

void TGetTime::SetMaxTimeAsText(std::string_view text) {
  SetMaxTime(String2Time(text));
  FDataToText();
}

}  // namespace kelm
