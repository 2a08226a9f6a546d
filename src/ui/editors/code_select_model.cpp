#include "ui/editors/code_select_model.h"

#include <algorithm>
#include <cctype>

#include "data/custom_table.h"
#include "foundation/char_types.h"
#include "foundation/format.h"
#include "foundation/multi_language.h"
#include "foundation/strings.h"

namespace kelm {

TCodeSelectModel::TCodeSelectModel() {
  rules_.InputMode = ExtendedCode;
  rules_.InputOptions = {ConvertSpaceToDash};
}

void TCodeSelectModel::SetLookupTable(TpCustomTable* table) {
  table_ = table;
  ForgetNameCache();
}

void TCodeSelectModel::SetLookupField(std::string_view name) { lookupField_ = std::string(name); }

int TCodeSelectModel::LookupFieldNo() const {
  if (table_ == nullptr) return -1;
  if (lookupField_.empty()) return table_->FieldPropsIndex(table_->MainCodeFieldName());
  return table_->FieldPropsIndex(lookupField_);
}

void TCodeSelectModel::SetLookupIndex(std::string_view name) {
  lookupIndex_ = name.empty() ? std::string(kOrderSelection) : std::string(name);
  lookupTableCurrentIndexName_ = lookupIndex_;
  lookupIndexSetByUser_ = true;
}

// ---- Value, caret and selection ------------------------------------------------------

void TCodeSelectModel::Enter() {
  preEditValue_ = value_;
  firstKey_ = true;
  SelectAll();
}

void TCodeSelectModel::ChangeValue(std::string value, TDataChangeBy by) {
  if (value == value_) return;
  value_ = std::move(value);
  if (onValueChanged) onValueChanged(by);
}

void TCodeSelectModel::SetValue(std::string_view value, TDataChangeBy by) {
  ChangeValue(std::string(value), by);
  SelectAll();
}

void TCodeSelectModel::RestorePreEdit() {
  ChangeValue(preEditValue_, ChangeByControl);
  firstKey_ = true;
  SelectAll();
}

void TCodeSelectModel::SetSelection(int start, int length) {
  const int size = static_cast<int>(value_.size());
  selStart_ = std::clamp(start, 0, size);
  selLength_ = std::clamp(length, 0, size - selStart_);
}

void TCodeSelectModel::SelectLastChars(int selStart) {
  SetSelection(selStart, static_cast<int>(value_.size()) - selStart);
}

// ---- Typing ---------------------------------------------------------------------------

int TCodeSelectModel::MaxLength() const {
  if (maxLength > 0) return maxLength;
  const int fieldNo = LookupFieldNo();
  return fieldNo < 0 ? 0 : table_->FieldPropsPtr(fieldNo).Length;
}

TStringTyping TCodeSelectModel::TypeByRules(char32_t key) {
  const int limit = MaxLength();
  rules_.SetMaxLength(limit > 0 ? limit : 255);
  rules_.SetValue(ToU32(value_));
  rules_.FirstKeyPress = firstKey_;
  rules_.Select(selStart_, selStart_ + selLength_);
  TStringTyping typed = rules_.TypedChar(key);
  refusalBeeps_ = typed.beep;
  if (!typed.changed) return typed;
  ChangeValue(ToUtf8(typed.value), ChangeByEdit);
  SetSelection(typed.caret, 0);
  return typed;
}

TCodeTypeResult TCodeSelectModel::TypeChar(char32_t ch) {
  refusalBeeps_ = false;
  if (ch == U'+' && swallowPlus) return TCodeTypeResult::Refused;
  bool seek = true;
  if (ch == kKeyBackspace) {
    // The first removes the selected completion, the second the character
    // typed before it; with no completion selected one Backspace removes one.
    const bool completionSelected = selLength_ > 0;
    const std::string before = value_;
    TypeByRules(kKeyBackspace);
    if (value_ == before) return TCodeTypeResult::Unchanged;
    if (completionSelected) TypeByRules(kKeyBackspace);
  } else if (ch == kKeyDelete) {
    const std::string before = value_;
    TypeByRules(kKeyDelete);
    if (value_ == before) return TCodeTypeResult::Unchanged;
  } else {
    if (firstKey_) SelectAll();
    const int start = selStart_;
    // The table already stands on the record when the key is the character
    // that was under the caret.
    seek = firstKey_ || start >= static_cast<int>(value_.size()) ||
           UpperChr(static_cast<unsigned char>(value_[static_cast<std::size_t>(start)])) != UpperChr(ch);
    if (!TypeByRules(ch).changed) return TCodeTypeResult::Refused;
  }
  firstKey_ = false;
  if (autoDropDown && !listVisible) return TCodeTypeResult::OpenList;
  FindTextStringMatch(seek);
  return TCodeTypeResult::Searched;
}

bool TCodeSelectModel::Paste(std::string_view text) {
  refusalBeeps_ = false;
  if (firstKey_) SelectAll();
  bool fitted = true;
  for (char32_t ch : ToU32(text)) {
    if (TypeByRules(ch).noRoom) {
      fitted = false;
      break;
    }
  }
  firstKey_ = false;
  FindTextStringMatch(true);
  return fitted;
}

TCodeListAction TCodeSelectModel::KeyDown(TCodeSelectKey key, bool fromBarcodeReader) {
  const auto byList = [this] {
    if (!listVisible) return TCodeListAction::Open;
    keyToSearch_.clear();
    return TCodeListAction::ToList;
  };
  switch (key) {
    case TCodeSelectKey::Return:
      return listVisible ? TCodeListAction::Close : TCodeListAction::None;
    case TCodeSelectKey::Space: {
      const int caret = CaretPos();
      const bool spaceAfter = caret < static_cast<int>(value_.size()) && value_[static_cast<std::size_t>(caret)] == ' ';
      return (spaceAfter || fromBarcodeReader) ? TCodeListAction::None : TCodeListAction::Toggle;
    }
    default:
      return byList();
  }
}

// ---- The search ----------------------------------------------------------------------

std::string TCodeSelectModel::CurrentCode() {
  const int fieldNo = LookupFieldNo();
  if (fieldNo < 0 || !table_->HasRecord()) return {};
  if (table_->FieldPropsPtr(fieldNo).Kind == db::pdkSerialID) return table_->FldRdSerialID(fieldNo);
  return table_->FldRdString(fieldNo);
}

void TCodeSelectModel::DoSetSearchOrder(int attemptNumber, bool& callAgain) {
  if (onSetSearchOrder) {
    lookupIndexSetByUser_ = false;
    onSetSearchOrder(value_, attemptNumber, callAgain);
    if (table_ != nullptr) lookupTableCurrentIndexName_ = table_->GetADVIndexName();
    return;
  }
  lookupIndexSetByUser_ = true;
  if (table_ == nullptr) return;
  // A named index is the owner's to apply; the selector only records it.
  if (IsOrderSelection()) {
    table_->SetOrderSelection();
    lookupTableCurrentIndexName_ = table_->GetADVIndexName();
  } else if (IsOrderPrimary()) {
    table_->SetOrderPrimary();
    lookupTableCurrentIndexName_ = table_->GetADVIndexName();
  }
}

void TCodeSelectModel::DoAfterSearch(int attemptNumber, bool hasMatch) {
  attemptNumber_ = attemptNumber;
  if (onAfterSearch) onAfterSearch(attemptNumber, hasMatch);
}

void TCodeSelectModel::FindTextStringMatch(bool seek) {
  validInput_ = true;
  keyToSearch_ = value_;
  if (LookupFieldNo() < 0) return;
  table_->CheckActive();
  if (keyToSearch_.empty() && allowEmpty) {
    DoAfterSearch(-1, true);
    return;
  }
  int attempt = 0;
  bool callAgain = false;
  std::string code;
  do {
    callAgain = false;
    if (attempt == kMaxSearchAttempts) {
      // A search-order handler that always asks again would never end the search.
      table_->System().Services().LogProgramError(
          Format("FindTextStringMatch: OnSetSearchOrder asked again after %d attempts on [%s]; the search stops",
                 {kMaxSearchAttempts, value_}));
      break;
    }
    ++attempt;
    DoSetSearchOrder(attempt, callAgain);
    for (;;) {
      // Another selector over the same table may have moved it since.
      if (seek || CurrentCode() != foundCode_) table_->SeekNearest({TpKey(keyToSearch_)});
      while (table_->HasRecord() && !table_->Eof() &&
             (table_->IsRecordRestricted() || (acceptRecord && !acceptRecord(*table_))))
        table_->Next();
      code = CurrentCode();
      if (!allowFreeInput && !keyToSearch_.empty() && !StrEqualL2S(code, keyToSearch_)) {
        keyToSearch_.pop_back();
        continue;
      }
      break;
    }
  } while (callAgain);
  DoAfterSearch(attempt, true);
  foundCode_ = code;

  if (allowFreeInput && !StrEqualL2S(code, keyToSearch_)) {
    validInput_ = false;
  } else {
    ChangeValue(code, ChangeByControl);
  }
  firstKey_ = false;
  int matchLength = StrMatchLength(keyToSearch_, code);
  if (!allowFreeInput && matchLength == static_cast<int>(code.size()) && table_->HasRecord()) {
    // A whole code typed: the caret stays after it when a longer code begins
    // with it (the code may still grow), else the whole text is selected.
    table_->Next();
    if (!table_->Eof()) {
      if (!StrEqualL2S(CurrentCode(), code)) matchLength = 0;
      table_->Prior();
    }
  }
  if (validInput_)
    SelectLastChars(matchLength);
  else
    SetSelection(static_cast<int>(value_.size()), 0);
}

void TCodeSelectModel::ListClosed() {
  keyToSearch_.clear();
  SelectAll();
  DoAfterSearch(0, true);
}

// ---- Restriction and display -----------------------------------------------------------

bool TCodeSelectModel::SeekValue() {
  if (LookupFieldNo() < 0 || value_.empty()) return false;
  table_->CheckActive();
  if (table_->HasRecord() && CurrentCode() == value_) return true;
  return table_->SeekExact({TpKey(value_)});
}

bool TCodeSelectModel::IsRestricted() { return !value_.empty() && SeekValue() && table_->IsRecordRestricted(); }

bool TCodeSelectModel::CodeFieldReadRefused() const {
  const int fieldNo = LookupFieldNo();
  if (fieldNo < 0) return false;
  const TpFieldProps& props = table_->FieldPropsPtr(fieldNo);
  return props.ReadAccessFn && !props.ReadAccessFn(std::string());
}

std::string TCodeSelectModel::DisplayText() {
  if (value_.empty() || !CodeFieldReadRefused() || !SeekValue()) return value_;
  return "<Restricted>";
}

TDataStatus TCodeSelectModel::CheckOnRestriction(TDataStatus status, std::string& message) {
  if ((status == dsAllFine || status == dsWarning) && IsRestricted()) {
    message = XFormat("you are not allowed to select this %s", {XFormat(table_->GetTableProps().ObjNameSingular)});
    return dsKeepFocus;
  }
  return status;
}

std::string TCodeSelectModel::NameForCode(std::string_view code) {
  if (code.empty() || table_ == nullptr || nameFieldNo_ < 0) return {};
  if (code == cacheCode_ && table_ == cacheTable_) return cacheName_;
  table_->CheckActive();
  if ((table_->HasRecord() && CurrentCode() == code) || table_->SeekExact({TpKey(code)})) {
    cacheName_ = TpCustomTable::AuthorizedFldReadString(table_, nameFieldNo_);
    cacheCode_ = std::string(code);
    cacheTable_ = table_;
    return cacheName_;
  }
  if (table_->GetADVIndexName() == lookupTableCurrentIndexName_)
    return XFormat("no such <%s>", {XFormat(table_->GetTableProps().ObjNameSingular)});
  return {};
}

// ---- Initial value ---------------------------------------------------------------------

void TCodeSelectModel::FetchInitialValue(TInitialSelectionMode mode) {
  bool ignored = false;
  if (mode != iniSelModeUser) {
    DoSetSearchOrder(1, ignored);
    if (LookupFieldNo() < 0) return;
    table_->CheckActive();
    if (mode == iniSelModeFirst)
      table_->First();
    else
      table_->Last();
    SetValue(CurrentCode(), ChangeByControl);
    return;
  }
  if (LookupFieldNo() >= 0) {
    if (value_.empty()) value_ = table_->DefaultRecordValueToPropose();
    table_->CheckActive();
    if (!value_.empty()) table_->SeekExact({TpKey(value_)});
    const std::string value = value_;
    value_.clear();
    SetValue(value, ChangeByControl);
  }
  DoSetSearchOrder(0, ignored);
}

}  // namespace kelm
