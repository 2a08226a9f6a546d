#include "ui/editors/db_get_code_create.h"

#include <QPalette>

#include "data/custom_table.h"
#include "foundation/program_exceptions.h"
#include "ui/component_id.h"
#include "ui/data_link.h"
#include "ui/data_status_broadcast.h"
#include "ui/form_events.h"
#include "ui/qt_text.h"

namespace kelm {

TDBGetCodeCreate::TDBGetCodeCreate(QWidget* parent) : TDBGetString(parent) {
  SetInputMode(ExtendedCode);
  SetInputOptions({ConvertSpaceToDash});
  fontColorSave_ = palette().color(QPalette::Active, QPalette::Text);
}

std::string TDBGetCodeCreate::CodeName() {
  if (!codeNameObtained_ && !codeNameAsked_) {
    codeNameAsked_ = true;
    // Selector forms answer with the name of the object they edit.
    FormMessageEvent message(PrivateMessage::PMGetObjectName);
    QWidget* form = GetParentOwnerForm(this, false);
    if (form != nullptr) QCoreApplication::sendEvent(form, &message);
    if (message.Result != 0)
      SetCodeName(FromQString(message.Body));
    else
      ErrorProgramLog("failed getting ObjectName");
  }
  return rules_.CodeName();
}

void TDBGetCodeCreate::SetCodeName(const std::string& name) {
  if (name.empty()) return;
  rules_.SetCodeName(name);
  codeNameObtained_ = true;
}

void TDBGetCodeCreate::SetInputOptions(TStrInputOptions options) {
  options.Exclude(AllowLeadingSpace);
  options.Exclude(AllowMultiSpace);
  options.Include(ConvertSpaceToDash);
  TDBGetString::SetInputOptions(options);
}

void TDBGetCodeCreate::Loaded() {
  TDBGetString::Loaded();
  fontColorSave_ = palette().color(QPalette::Active, QPalette::Text);
  if (DataSource() == nullptr || DataSource()->DataSet() == nullptr)
    throw ExceptionProgram("Loaded: not linked to TpCustomTable");
  rules_.SetTable(DataSource()->DataSet());
}

void TDBGetCodeCreate::GetNewCode() {
  setEnabled(true);
  if (ReadOnly()) throw ExceptionProgram("GetNewCode: marked ReadOnly");
  TpCustomTable* table = DataSource() ? DataSource()->DataSet() : nullptr;
  if (table == nullptr) throw ExceptionProgram("Loaded: not linked to TpCustomTable");
  if (table->State() != TableState::Insert) {
    table->Append();
    DataSource()->NotifyStateChange();
    DataSource()->NotifyRecordChange();
  }
  rules_.SetTable(table);
  setFocus(Qt::OtherFocusReason);
}

void TDBGetCodeCreate::EditorEntered() {
  // The code pattern: the code padded with zeros to its full width.
  const std::string padded = TCodeCreateRules::PaddedCode(TextString(), LeftProtect(), SlotWidth());
  if (padded != TextString()) UserSetString(padded);
  TDBGetString::EditorEntered();
}

void TDBGetCodeCreate::TypedChar(char32_t key) {
  if (key < 0x80 && !rules_.AcceptsTyped(static_cast<char>(key))) return;
  TDBGetString::TypedChar(key);
}

void TDBGetCodeCreate::CheckValidString(std::u32string_view text, std::u32string& result) {
  if (!isEnabled()) {
    result = std::u32string(text);
    return;
  }
  // Every check starts afresh: the status is this text's alone.
  SetDataStatusAllFine();
  TDBGetString::CheckValidString(text, result);
  const bool codeMode = InputMode() == ExtendedCode || InputMode() == ExtendedCodeSerial;
  std::string message;
  if (codeMode && !TCodeCreateRules::FirstCharacterAllowed(ToUtf8(result))) {
    rules_.CheckCode(ToUtf8(result), message, true);
    SetDataStatus(dsKeepFocus, message);
    return;
  }
  if (DataStatus() != dsAllFine) return;
  TDataStatus status = rules_.CheckCode(ToUtf8(result), message, false);
  if (status == dsDuplicate && !codeNameObtained_) {
    CodeName();  // the message names the kind of object
    status = rules_.CheckCode(ToUtf8(result), message, false);
  }
  if (status != dsAllFine) SetDataStatus(status, message);
  SetFontColor(status == dsDuplicate ? QColor(Qt::red) : fontColorSave_);
}

void TDBGetCodeCreate::SetFontColor(const QColor& color) {
  // A disabled editor keeps its greyed text.
  QPalette colours = palette();
  colours.setColor(QPalette::Active, QPalette::Text, color);
  colours.setColor(QPalette::Inactive, QPalette::Text, color);
  setPalette(colours);
}

void TDBGetCodeCreate::RecordDone() {
  SetFontColor(fontColorSave_);
  setEnabled(false);
}

bool TDBGetCodeCreate::event(QEvent* event) {
  if (TDataStatusMsg* record = DataStatusRecord(event)) {
    if (record->Msg == PrivateMessage::PMRecordPost) {
      RecordDone();
      record->RespondedTo = 1;
      return true;
    }
    if (record->Msg == PrivateMessage::PMRecordCancel) {
      const bool taken = TDBGetString::event(event);
      RecordDone();
      return taken;
    }
  }
  return TDBGetString::event(event);
}

}  // namespace kelm
