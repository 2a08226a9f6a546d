#include "ui/editors/number_editor.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QMouseEvent>

#include "data/custom_table.h"
#include "foundation/multi_language.h"
#include "ui/bubble_message.h"
#include "ui/editors/calculator_drop_form.h"
#include "ui/qt_text.h"
#include "ui/yes_no.h"

namespace kelm {

namespace {

bool IsIntegerKind(TpDataKind kind) { return kind == db::pdkInt16 || kind == db::pdkInt32; }

// The editor's cursor keys; false for any other key.
bool EditKeyOf(int key, TEditKey& editKey) {
  switch (key) {
    case Qt::Key_Home: editKey = TEditKey::Home; return true;
    case Qt::Key_End: editKey = TEditKey::End; return true;
    case Qt::Key_Left: editKey = TEditKey::Left; return true;
    case Qt::Key_Right: editKey = TEditKey::Right; return true;
    case Qt::Key_Up: editKey = TEditKey::Up; return true;
    case Qt::Key_Down: editKey = TEditKey::Down; return true;
    case Qt::Key_Insert: editKey = TEditKey::Insert; return true;
    case Qt::Key_Delete: editKey = TEditKey::Delete; return true;
    default: return false;
  }
}

}  // namespace

TCustomGetNumber::TCustomGetNumber(QWidget* parent, TpDataAwareMode mode) : TCustomGet(parent, mode) {
  SetAlignment(taRightJustify);
  SetButtonSide(bsButtonAtLeft);
  SetButtonWhen(bwButtonOnFocus);
  model_.BeforeChange = [this](TDataChangeBy action) {
    return BeforeDataChanged(contextPending_ ? pendingContext_ : TChangeContext{action, false});
  };
  model_.AfterChange = [this](TDataChangeBy action, TAmount before, TAmount after) {
    const TChangeContext context = contextPending_ ? pendingContext_ : TChangeContext{action, false};
    FDataToText();
    if (AfterDataChanged(context) && OnChangedData) OnChangedData(this, context, before, after);
  };
  model_.OnValidate = [this](TAmount& number, TDataStatus& status, std::string& message) {
    if (OnValidate) OnValidate(this, number, status, message);
  };
  FDataToText();
}

void TCustomGetNumber::SyncStatus() { SetDataStatus(model_.DataStatus, model_.ErrorMessage); }

void TCustomGetNumber::UserSetAmountNumber(TAmount number) {
  model_.DataStatus = DataStatus();
  model_.ErrorMessage = ErrorMessage();
  model_.UserSetAmountNumber(number);
  SyncStatus();
}

void TCustomGetNumber::UserSetIntegerNumber(int64_t value) {
  model_.DataStatus = DataStatus();
  model_.ErrorMessage = ErrorMessage();
  model_.UserSetIntegerNumber(value);
  SyncStatus();
}

void TCustomGetNumber::SetDecimals(int decimals) {
  model_.SetDecimals(decimals);
  FDataToText();
}

void TCustomGetNumber::SetDecimalsKind(TDecimalsKind kind) {
  model_.SetDecimalsKind(kind);
  FDataToText();
}

void TCustomGetNumber::SetDefaultDecimals(int decimals) {
  model_.SetDefaultDecimals(decimals);
  FDataToText();
}

void TCustomGetNumber::SetMinNumber(TAmount value) {
  model_.SetMinNumber(value);
  SyncStatus();
  FDataToText();
}

void TCustomGetNumber::SetMaxNumber(TAmount value) {
  model_.SetMaxNumber(value);
  SyncStatus();
  FDataToText();
}

void TCustomGetNumber::SetOnSetDecimals(TOnSetNumberDecimals handler) {
  onSetDecimals_ = std::move(handler);
  if (onSetDecimals_)
    model_.OnSetDecimals = [this](int& decimals) { onSetDecimals_(this, decimals); };
  else
    model_.OnSetDecimals = nullptr;
}

void TCustomGetNumber::SetShowZeroAs(const std::string& text) {
  model_.ShowZeroAs = text;
  FDataToText();
}

void TCustomGetNumber::SetCalculatorNumber(TAmount number) { model_.SetFNumber(ChangeByEdit, number); }

TAmount TCustomGetNumber::CheckCalculatorValidityOfNumber(TAmount number) {
  const TAmount checked = model_.CheckValidNumber(number);
  SyncStatus();
  return checked;
}

void TCustomGetNumber::PressKey(char ch) {
  model_.SetFirstKeyPress(FirstKeyPress());
  Apply(model_.PressKey(ch));
}

// ---- Display ----------------------------------------------------------------------------

void TCustomGetNumber::FDataToText() {
  SetText(model_.Text(HasFocusLook()));
  ShowTextInRed(model_.OutOfLimits());
  if (hasFocus()) ShowSelection();
}

void TCustomGetNumber::ShowSelection() {
  const TTextSelection selection = model_.Selection();
  ShowTextSelection(selection.Start, selection.Length);
}

void TCustomGetNumber::SetCursorPos(int place) {
  model_.SetFirstKeyPress(FirstKeyPress());
  model_.SetCursorPos(place);
  ShowSelection();
}

void TCustomGetNumber::SetHasFocus(bool on) {
  TCustomGet::SetHasFocus(on);
  FDataToText();
}

// ---- Check and pre-edit value ---------------------------------------------------------------

void TCustomGetNumber::CheckControlData() {
  TCustomGet::CheckControlData();
  model_.CheckControlData();
  SyncStatus();
}

void TCustomGetNumber::SetCheckedData() {
  TCustomGet::SetCheckedData();
  model_.SetCheckedData();
}

void TCustomGetNumber::SavePreEdit() {
  TCustomGet::SavePreEdit();
  model_.SavePreEdit();
}

void TCustomGetNumber::RestorePreEdit() {
  model_.RestorePreEdit();
  TCustomGet::RestorePreEdit();
}

// ---- Keys, mouse and clipboard --------------------------------------------------------------

void TCustomGetNumber::Apply(const TNumberKeyEffect& effect) {
  SetFirstKeyPress(model_.FirstKeyPress());
  if (effect.Beep) WarningBeep();
  if (!effect.Warning.empty()) BubbleMessageAtControl(this, effect.Warning, XFormat("WARNING"), true, bblWarning);
  if (effect.OpenCalculator) PostOpenDropFormRequest();
  ShowSelection();
}

void TCustomGetNumber::keyPressEvent(QKeyEvent* event) {
  if (BaseKeyDown(event)) return;
  model_.SetFirstKeyPress(FirstKeyPress());
  model_.ReadOnly = ReadOnly();
  model_.IsSpin = isSpin_;
  TEditKey editKey{};
  if (EditKeyOf(event->key(), editKey)) {
    model_.KeyDown(editKey);
    SetFirstKeyPress(model_.FirstKeyPress());
    ShowSelection();
    return;
  }
  const QString text = event->text();
  if (text.size() != 1 || text[0].unicode() > 0x7F) {
    event->ignore();
    return;
  }
  const char ch = static_cast<char>(text[0].unicode());
  if (ReadOnly() && ch != ' ' && ch != '+' && ch != '-' && ch != '*' && ch != '/') return;
  const TAmount before = model_.Number();
  Apply(model_.KeyPress(ch));
  if (model_.Number() != before || !model_.FirstKeyPress()) NoteTyped();
}

void TCustomGetNumber::mousePressEvent(QMouseEvent* event) {
  TCustomGet::mousePressEvent(event);
  if (event->button() == Qt::LeftButton && isEnabled()) SetCursorPos(0);
}

void TCustomGetNumber::mouseReleaseEvent(QMouseEvent* event) {
  TCustomGet::mouseReleaseEvent(event);
  if (event->button() == Qt::LeftButton && isEnabled()) ShowSelection();
}

void TCustomGetNumber::PasteFromClipboard() {
  if (ReadOnly()) return;
  std::string problem;
  model_.SetFirstKeyPress(FirstKeyPress());
  if (model_.Paste(FromQString(QApplication::clipboard()->text()), problem)) {
    SetFirstKeyPress(true);
    ShowSelection();
  } else {
    ShowProblem(problem);
  }
}

void TCustomGetNumber::CopyToClipboard() { QApplication::clipboard()->setText(ToQString(model_.CopyText())); }

// ---- Calculator -------------------------------------------------------------------------------

TCustomGetDropForm* TCustomGetNumber::CreateDropForm() {
  FDataToText();
  return new TGetNumberForm(this);
}

void TCustomGetNumber::BeforeReleaseDropForm(int modalResult) {
  model_.SetNextCalcOp(opCalcNone);
  model_.SetCalculatorActive(false);
  TCustomGet::BeforeReleaseDropForm(modalResult);
}

// ---- Field binding ------------------------------------------------------------------------------

bool TCustomGetNumber::AcceptsFieldKind(TpDataKind kind) const {
  return kind == db::pdkTAmount || IsIntegerKind(kind);
}

void TCustomGetNumber::GetPropsFromFieldProps(TpCustomTable& table, int fieldNo, const TpFieldProps& props) {
  fieldKind_ = props.Kind;
  if (props.DecimalsProc) {
    const TpAmountDecimalsProc proc = props.DecimalsProc;
    TpCustomTable* source = &table;
    model_.FieldDecimalsProc = [proc, source, fieldNo](int) { return proc(*source, fieldNo); };
  } else {
    model_.FieldDecimalsProc = nullptr;
  }
  if (model_.DecimalsKind() == dkAutoDefault) model_.SetDecimals(props.Length);
  if (props.Kind == db::pdkTAmount) {
    model_.SetMinNumberType(nmSystem);
    model_.SetMaxNumberType(nmSystem);
    switch (props.AmountRange) {
      case fariPosZero:
        model_.SetMinNumberType(nmZero);
        break;
      case fariPosStrict:
        model_.SetMinNumberType(nmZeroExcluded);
        break;
      case fariInRange:
        if (props.HasMin) model_.SetMinNumber(TAmount::FromRaw(props.AmountMinRaw));
        if (props.HasMax) model_.SetMaxNumber(TAmount::FromRaw(props.AmountMaxRaw));
        break;
      case fariPosZeroNeg:
        break;
    }
  } else if (IsIntegerKind(props.Kind)) {
    model_.SetDecimalsKind(dk0);
    model_.SetMinNumber(TAmount::FromUnits(props.IntMin));
    model_.SetMaxNumber(TAmount::FromUnits(props.IntMax));
  }
  SyncStatus();
  FDataToText();
}

void TCustomGetNumber::GetDataFromField(TpCustomTable& table, int fieldNo, const TChangeContext& context) {
  TAmount value;
  if (fieldNo >= 0)
    value = IsIntegerKind(fieldKind_) ? TAmount::FromUnits(table.FldRdInteger(fieldNo)) : table.FldRdAmount(fieldNo);
  pendingContext_ = context;
  contextPending_ = true;
  try {
    model_.SetFNumber(context.Action, value);
  } catch (...) {
    contextPending_ = false;
    throw;
  }
  contextPending_ = false;
  if (HasFocusLook()) SetCursorPos(0);
}

void TCustomGetNumber::SetDataInField(TpCustomTable& table, int fieldNo) {
  if (IsIntegerKind(fieldKind_)) {
    if (table.FldRdInteger(fieldNo) != model_.AsInteger()) table.FldWrInteger(fieldNo, model_.AsInteger());
  } else if (table.FldRdAmount(fieldNo) != model_.Number()) {
    table.FldWrAmount(fieldNo, model_.Number());
  }
}

}  // namespace kelm
