#include "ui/editors/date_editor.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QMouseEvent>

#include "app/core/company_settings.h"
#include "data/custom_table.h"
#include "foundation/date_parse.h"
#include "foundation/date_text.h"
#include "foundation/system_clock.h"
#include "ui/custom_form.h"
#include "ui/editors/date_calendar_form.h"
#include "ui/editors/digit_fields_editing.h"
#include "ui/editors/editor_glyphs.h"
#include "ui/qt_text.h"
#include "ui/yes_no.h"

namespace kelm {

namespace {

// The form the editor works on, if it is one of the system's forms.
TpCustomForm* OwningForm(const QWidget* widget) {
  for (const QWidget* w = widget; w != nullptr; w = w->parentWidget())
    if (auto* form = dynamic_cast<TpCustomForm*>(const_cast<QWidget*>(w))) return form;
  return nullptr;
}

// Read once, when the editor is made: its form's working date, else today.
TpDate WorkingDateOf(QWidget* parent) {
  TpCustomForm* form = OwningForm(parent);
  return form != nullptr ? form->WorkingDate() : SystemDate();
}

bool EditKeyOf(int key, TEditKey& editKey) {
  switch (key) {
    case Qt::Key_Home: editKey = TEditKey::Home; return true;
    case Qt::Key_End: editKey = TEditKey::End; return true;
    case Qt::Key_Left: editKey = TEditKey::Left; return true;
    case Qt::Key_Right: editKey = TEditKey::Right; return true;
    case Qt::Key_Up: editKey = TEditKey::Up; return true;
    case Qt::Key_Down: editKey = TEditKey::Down; return true;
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

TCustomGetDate::TCustomGetDate(QWidget* parent, TpDataAwareMode mode)
    : TCustomGetVoid(parent, mode), model_(WorkingDateOf(parent)) {
  SetAlignment(taLeftJustify);
  SetButtonSide(bsButtonAtRight);
  SetButtonWhen(bwButtonOnFocus);
  ShowGlyphOnButton(*GetButton(), TEditorGlyph::Calendar);
  model_.BeforeChange = [this](TDataChangeBy action) {
    return BeforeDataChanged(contextPending_ ? pendingContext_ : TChangeContext{action, false});
  };
  model_.AfterChange = [this](TDataChangeBy action, TpDate before, TpDate after) {
    const TChangeContext context = contextPending_ ? pendingContext_ : TChangeContext{action, false};
    FDataToText();
    if (AfterDataChanged(context) && OnChangedData) OnChangedData(this, context, before, after);
  };
  model_.OnValidate = [this](TpDate& date, TDataStatus& status, std::string& message) {
    if (OnValidate) OnValidate(this, date, status, message);
  };
  model_.CompanyDates = [this](TpDate& opening, TpDate& seal) {
    // The form answers for its own company, or the current one.
    TpCustomForm* form = OwningForm(this);
    if (form == nullptr) return false;
    const TpOpenSealDate openingDate = form->CompanyOpeningDate();
    const TpOpenSealDate sealDate = form->CompanySealDate();
    if (!openingDate.IsObtained && !sealDate.IsObtained) return false;
    opening = openingDate.IsDefined ? openingDate.UsableFrom : 0;
    seal = sealDate.IsDefined ? sealDate.UsableFrom : 0;
    return true;
  };
  model_.IsShown = [this] { return isVisible(); };
  FDataToText();
}

std::string TCustomGetDate::Date2PackOrEmpty(TpDate date) { return date == 0 ? std::string() : Date2Pack(date); }

void TCustomGetDate::SyncStatus() { SetDataStatus(model_.DataStatus, model_.ErrorMessage); }

template <class F>
void TCustomGetDate::Checked(F step) {
  model_.DataStatus = DataStatus();
  model_.ErrorMessage = ErrorMessage();
  model_.ReadOnly = ReadOnly();
  model_.Enabled = isEnabled();
  step();
  SyncStatus();
}

void TCustomGetDate::UserSetDate(TpDate date) {
  Checked([&] { model_.UserSetDate(date); });
}

std::string TCustomGetDate::DateAsSQLDate() const { return Date2SQLDate(model_.Date()); }

void TCustomGetDate::CalendarSetDate(TpDate date) {
  Checked([&] { model_.CalendarSetDate(date); });
}

void TCustomGetDate::AddDaysToDate(int days, TDataChangeBy action) {
  Checked([&] { model_.AddDaysToDate(days, action); });
  if (hasFocus()) SetCursorPos(0);
}

void TCustomGetDate::SetDateFormat(TDateFormat format) {
  model_.DateFormat = format;
  FDataToText();
}

void TCustomGetDate::SetMinDateType(TDateMinType type) {
  Checked([&] { model_.SetMinDateType(type); });
}

void TCustomGetDate::SetMaxDateType(TDateMaxType type) {
  Checked([&] { model_.SetMaxDateType(type); });
}

void TCustomGetDate::SetMinAsDate(TpDate date) {
  Checked([&] { model_.SetMinAsDate(date); });
}

void TCustomGetDate::SetMaxAsDate(TpDate date) {
  Checked([&] { model_.SetMaxAsDate(date); });
}

void TCustomGetDate::SetMinAsText(std::string_view text) {
  Checked([&] { model_.SetMinAsText(text); });
}

void TCustomGetDate::SetMaxAsText(std::string_view text) {
  Checked([&] { model_.SetMaxAsText(text); });
}

void TCustomGetDate::SetVoidAllowed(bool on) {
  Checked([&] { model_.SetVoidAllowed(on); });
  FDataToText();
}

void TCustomGetDate::SetNotAllowXactionInPastDate() {
  Checked([&] { model_.SetNotAllowXactionInPastDate(); });
}

// ---- Display ----------------------------------------------------------------------------

void TCustomGetDate::FDataToText() {
  model_.VoidDisplayKind = VoidDisplayKind();
  model_.VoidDisplayText = VoidDisplay();
  SetText(model_.Text(HasFocusLook()));
  ShowTextInRed(model_.OutOfLimits());
  if (hasFocus() && HasFocusLook()) ShowSelection();
}

void TCustomGetDate::ShowSelection() {
  const TTextSelection selection = model_.Selection();
  ShowTextSelection(selection.Start, selection.Length);
}

void TCustomGetDate::SetCursorPos(int position) {
  model_.SetCursorPos(position);
  ShowSelection();
}

void TCustomGetDate::SetHasFocus(bool on) {
  TCustomGetVoid::SetHasFocus(on);
  if (on) Checked([&] { model_.Enter(); });
  FDataToText();
}

// ---- Check and pre-edit value ---------------------------------------------------------------

void TCustomGetDate::CheckControlData() {
  TCustomGetVoid::CheckControlData();
  Checked([&] { model_.CheckControlData(); });
}

void TCustomGetDate::SetCheckedData() {
  TCustomGetVoid::SetCheckedData();
  const TDataStatus status = DataStatus();
  const std::string message = ErrorMessage();
  model_.SetCheckedData();
  // Storing the checked date back keeps the check's verdict.
  SetDataStatus(status, message);
}

void TCustomGetDate::SavePreEdit() {
  TCustomGetVoid::SavePreEdit();
  Checked([&] { model_.SavePreEdit(); });
}

void TCustomGetDate::RestorePreEdit() {
  model_.RestorePreEdit();
  TCustomGetVoid::RestorePreEdit();
}

// ---- Keys, mouse and clipboard --------------------------------------------------------------

void TCustomGetDate::keyPressEvent(QKeyEvent* event) {
  if (BaseKeyDown(event)) return;
  TEditKey editKey{};
  if (EditKeyOf(event->key(), editKey)) {
    if (!ReadOnly() || MovesOnly(editKey)) {
      const TpDate before = model_.Date();
      Checked([&] { model_.KeyDown(editKey); });
      if (model_.Date() != before) NoteTyped();
    }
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
  TDateKeyEffect effect;
  Checked([&] { effect = model_.KeyPress(ch); });
  if (ch != ' ') NoteTyped();
  if (effect.OpenCalendar) PostOpenDropFormRequest();
  ShowSelection();
}

void TCustomGetDate::mouseReleaseEvent(QMouseEvent* event) {
  TCustomGetVoid::mouseReleaseEvent(event);
  TDigitFieldsEditing::MouseRelease(*this, *event);
}

void TCustomGetDate::PasteFromClipboard() { TDigitFieldsEditing::Paste(*this); }

void TCustomGetDate::CopyToClipboard() { QApplication::clipboard()->setText(ToQString(model_.CopyText())); }

// ---- Calendar -------------------------------------------------------------------------------

TCustomGetDropForm* TCustomGetDate::CreateDropForm() {
  // The operator may browse days outside the limits while the calendar is open.
  model_.CheckValidInhibit = true;
  auto* form = new TGetDateCalendarForm(this);
  FDataToText();
  return form;
}

void TCustomGetDate::BeforeReleaseDropForm(int modalResult) {
  model_.CheckValidInhibit = false;
  TCustomGetVoid::BeforeReleaseDropForm(modalResult);
  Checked([&] { model_.SetFDate(ChangeByEdit, model_.CheckValidDate(model_.Date())); });
}

// ---- Field binding ------------------------------------------------------------------------------

bool TCustomGetDate::AcceptsFieldKind(TpDataKind kind) const { return kind == db::pdkDate; }

void TCustomGetDate::GetPropsFromFieldProps(TpCustomTable& table, int fieldNo, const TpFieldProps& props) {
  Checked([&] {
    model_.SetVoidAllowed(props.VoidDateAllowed);
    model_.SetMinDateType(dminSystem);
    model_.SetMaxDateType(dmaxSystem);
    model_.SetMinAsDate(props.DateMin);
    model_.SetMaxAsDate(props.DateMax);
  });
  TCustomGetVoid::GetPropsFromFieldProps(table, fieldNo, props);
  FDataToText();
}

void TCustomGetDate::GetDataFromField(TpCustomTable& table, int fieldNo, const TChangeContext& context) {
  const TpDate date = fieldNo >= 0 ? table.FldRdDate(fieldNo) : model_.FormWorkingDate();
  pendingContext_ = context;
  contextPending_ = true;
  try {
    model_.SetFDate(context.Action, date);
  } catch (...) {
    contextPending_ = false;
    throw;
  }
  contextPending_ = false;
  if (HasFocusLook()) SetCursorPos(0);
}

void TCustomGetDate::SetDataInField(TpCustomTable& table, int fieldNo) {
  if (table.FldRdDate(fieldNo) != model_.Date()) table.FldWrDate(fieldNo, model_.Date());
}

// ---- The free editor ----------------------------------------------------------------------------

TGetDate::TGetDate(QWidget* parent) : TCustomGetDate(parent, damNotDataAware) {}

void TGetDate::SetDateControlMax(TGetDate* other) { SetBound(controlMax_, other, true); }

void TGetDate::SetDateControlMin(TGetDate* other) { SetBound(controlMin_, other, false); }

void TGetDate::SetBound(TGetDate*& bound, TGetDate* other, bool isMax) {
  bound = nullptr;
  Model().Name = FromQString(objectName());
  if (other != nullptr) other->Model().Name = FromQString(other->objectName());
  std::string refusal = isMax ? Model().SetDateControlMax(other != nullptr ? &other->Model() : nullptr)
                              : Model().SetDateControlMin(other != nullptr ? &other->Model() : nullptr);
  if (!refusal.empty()) {
    WarningMsg(refusal);
    return;
  }
  bound = other;
}

void TGetDate::SetDateAsText(std::string_view text) {
  if (!text.empty() || !VoidAllowed()) {
    const TpDate date = Pack2Date(text);
    if (date > 0) UserSetDate(date);
  } else {
    UserSetDate(0);
  }
}

KeptStateKey& TGetDate::RegistryKey() {
  if (!registryKey_)
    registryKey_ = std::make_unique<KeptStateKey>(this, "GetDate value of " + FromQString(objectName()));
  return *registryKey_;
}

void TGetDate::SaveContents() {
  if (saveValue_) RegistryKey().Write(DateAsDate() == 0 ? std::string() : Date2Pack(DateAsDate()));
}

void TGetDate::RestoreContents() {
  if (!saveValue_) return;
  const auto text = RegistryKey().Read();
  const TpDate date = text && !text->empty() ? Pack2Date(*text) : 0;
  if (date <= 0) return;
  Checked([&] { Model().SetFDate(ChangeByEdit, date); });
  hasSavedValue_ = true;
}

void TGetDate::Loaded() {
  TCustomGetDate::Loaded();
  UserSetDate(DateAsDate());
}

}  // namespace kelm
