// Orders, ranges and seeks over the instance's cursor, and the accessors
// that read the current record by its index and its codes.
//
// The cursor holds the leading fields of its index equal to a list of keys
// and puts them in front of every seek. That list is the range keys,
// followed by the keys that a from-to range holds equal (the common
// beginning of SetOrderIndexRange's two lists, or the base of
// SetRangeUponBaseAndFromTo): callers give their seeks after the range keys
// only, so the held ones are compared here and not passed on.
#include <algorithm>

#include "data/custom_table.h"
#include "data/engine/connection.h"
#include "data/engine/db_error.h"
#include "data/engine/table_cursor.h"
#include "data/engine/text_fold.h"
#include "data/table_register.h"
#include "foundation/amount.h"
#include "foundation/amount_text.h"
#include "foundation/date_text.h"
#include "foundation/dates.h"
#include "foundation/format.h"
#include "foundation/string_codes.h"
#include "foundation/strings.h"
#include "foundation/warning_sink.h"

namespace kelm {
namespace {

int Sign(int v) { return v < 0 ? -1 : v > 0 ? 1 : 0; }

// Two stored values as the index orders them: texts in code point order
// (folded for a case-insensitive index), numbers by value.
int CompareStored(const db::DbValue& a, const db::DbValue& b, bool folded) {
  if (a.index() != b.index()) return a.index() < b.index() ? -1 : 1;
  if (const auto* x = std::get_if<std::string>(&a)) {
    const auto& y = std::get<std::string>(b);
    return folded ? Sign(db::FoldForIndex(*x).compare(db::FoldForIndex(y))) : Sign(x->compare(y));
  }
  if (const auto* x = std::get_if<int64_t>(&a)) {
    const int64_t y = std::get<int64_t>(b);
    return *x < y ? -1 : *x > y ? 1 : 0;
  }
  if (const auto* x = std::get_if<double>(&a)) {
    const double y = std::get<double>(b);
    return *x < y ? -1 : *x > y ? 1 : 0;
  }
  if (const auto* x = std::get_if<db::Blob>(&a)) return Sign(x->bytes.compare(std::get<db::Blob>(b).bytes));
  return 0;
}

// The current record's field equals the key when the key is of the field's
// own type; any other pairing counts as different and the database decides.
bool FieldHasKey(TpDataKind kind, const db::DbValue& value, const TpKey& key) {
  switch (kind) {
    case db::pdkString:
      return key.kind() == TpKey::Kind::Text && value == key.Stored();
    case db::pdkInt16:
    case db::pdkInt32:
    case db::pdkAutoInc:
      return key.kind() == TpKey::Kind::Integer && value == key.Stored();
    case db::pdkBoolean:
      return key.kind() == TpKey::Kind::Boolean && value == key.Stored();
    case db::pdkDate:
      return key.kind() == TpKey::Kind::Date && value == key.Stored();
    case db::pdkTAmount:
      return key.kind() == TpKey::Kind::Amount && value == key.Stored();
    default:
      return false;
  }
}

}  // namespace

// ==== Orders ================================================================

db::TableCursor& TpCustomTable::BrowseCursor() {
  CheckActive();
  if (cursor_->state() != db::TableCursor::State::Browse) Post();
  return *cursor_;
}

const TpIndexDef* TpCustomTable::FindIndexDef(std::string_view name) const {
  for (const TpIndexDef& d : indexDefs_)
    if (SameIdentifier(d.Name, name)) return &d;
  return nullptr;
}

int TpCustomTable::IndexFieldCount() const {
  return cursor_ && cursor_->index() ? static_cast<int>(cursor_->index()->columns.size()) : 0;
}

void TpCustomTable::ApplyOrderKeys(std::string_view indexName, std::vector<TpKey> rangeKeys,
                                   std::vector<TpKey> heldKeys) {
  db::TableCursor& c = BrowseCursor();
  std::string name;
  if (!indexDefs_.empty() && !indexName.empty()) {
    const TpIndexDef* d = FindIndexDef(indexName);
    if (!d) RaiseProgram(Format("%s: no index named %s", {GetTableProps().BaseName, indexName}));
    name = d->Name;
  }
  if (name.empty() && primaryKeyFields_ > 0) name = "PRIMARY";
  const db::PhysicalIndex* index = name.empty() ? nullptr : physical_.FindIndex(name);
  const int fields = index ? static_cast<int>(index->columns.size()) : 0;
  const int total = static_cast<int>(rangeKeys.size() + heldKeys.size());
  if (total > fields || total > db::TableCursor::kMaxEqualityKeys)
    RaiseProgram(Format("SetOrderIndexKeys: %d keys for the index [%s] of table %s, which has %d fields (at most %d)",
                        {total, name, GetTableProps().BaseName, fields, db::TableCursor::kMaxEqualityKeys}));
  seekKeys_.resize(static_cast<std::size_t>(total));
  std::size_t i = 0;
  for (const TpKey& k : rangeKeys) seekKeys_[i++] = k.Stored();
  for (const TpKey& k : heldKeys) seekKeys_[i++] = k.Stored();
  c.SetOrder(name, seekKeys_);
  indexName_ = std::move(name);
  rangeKeys_ = std::move(rangeKeys);
  heldKeys_ = std::move(heldKeys);
}

void TpCustomTable::SetOrderIndexKeys(std::string_view indexName, TpKeys keys) {
  ApplyOrderKeys(indexName, std::vector<TpKey>(keys.begin(), keys.end()), {});
}

void TpCustomTable::SetOrderIndexKey(std::string_view indexName, std::string_view key) {
  SetOrderIndexKeys(indexName, {TpKey(key)});
}

void TpCustomTable::SetOrderIndex(std::string_view indexName) { SetOrderIndexKeys(indexName, {}); }

void TpCustomTable::SetOrderPrimaryKeys(TpKeys keys) { SetOrderIndexKeys("PRIMARY", keys); }

void TpCustomTable::SetOrderPrimaryKey(std::string_view key) { SetOrderIndexKeys("PRIMARY", {TpKey(key)}); }

void TpCustomTable::SetOrderPrimary() {
  const bool hadRecord = cursor_ && cursor_->HasRecord();
  SetOrderIndexKeys("PRIMARY", {});
  if (!hadRecord) cursor_->First();
}

void TpCustomTable::SetOrderSelection() { SetOrderPrimary(); }

void TpCustomTable::SetOrderIndexRange(std::string_view indexName, TpKeys fromKeys, TpKeys toKeys) {
  // Equal leading keys are held equal; the first that differs bounds the range.
  std::size_t common = 0;
  while (common < fromKeys.size() && common < toKeys.size() && fromKeys[common] == toKeys[common]) ++common;
  if (fromKeys.size() > common + 1 || toKeys.size() > common + 1)
    RaiseProgram(Format("SetOrderIndexRange [%s]: the from-keys and the to-keys may differ in their last key only",
                        {indexName}));
  ApplyOrderKeys(indexName, {}, std::vector<TpKey>(fromKeys.begin(), fromKeys.begin() + static_cast<long>(common)));
  const bool low = fromKeys.size() > common, high = toKeys.size() > common;
  if (!low && !high) return;
  if (static_cast<int>(common) >= IndexFieldCount())
    RaiseProgram(Format("SetOrderIndexRange: %d keys for the index [%s], which has %d fields",
                        {static_cast<int>(common) + 1, indexName_, IndexFieldCount()}));
  cursor_->SetValueRange(low ? fromKeys[common].Stored() : db::DbValue(), high ? toKeys[common].Stored() : db::DbValue());
}

void TpCustomTable::SetOrderIndexRange(TpKeys fromKeys, TpKeys toKeys) {
  const std::string name = indexName_;
  SetOrderIndexRange(name, fromKeys, toKeys);
}

void TpCustomTable::SetSameIndexRangeAs(const TpCustomTable& table) {
  const std::string name = table.indexName_;
  ApplyOrderKeys(name, table.rangeKeys_, {});
}

// ==== Seeks ======================================================================

void TpCustomTable::CheckSeekKeyCount(std::size_t count, const char* operation) const {
  if (static_cast<int>(count) > IndexFieldCount())
    RaiseProgram(Format("calling %s with values more than current index %s", {operation, indexName_}));
}

bool TpCustomTable::CurrentRecordHas(TpKeys keys, std::size_t position) {
  if (!cursor_->HasRecord()) return false;
  for (std::size_t i = 0; i < keys.size(); ++i) {
    const int fieldNo = cursor_->IndexFieldNumber(static_cast<int>(position + i));
    if (!FieldHasKey(fieldProps_[static_cast<std::size_t>(fieldNo)].Kind, cursor_->Field(fieldNo), keys[i]))
      return false;
  }
  return true;
}

bool TpCustomTable::SeekFrom(TpKeys keys, std::size_t position, bool exact) {
  db::TableCursor& c = *cursor_;
  const std::vector<db::DbValue>& held = c.equalityKeys();
  const db::PhysicalIndex& index = *c.index();
  std::size_t k = 0;
  for (std::size_t at = position; at < held.size() && k < keys.size(); ++at, ++k) {
    const int fieldNo = c.IndexFieldNumber(static_cast<int>(at));
    const bool folded = index.caseInsensitive &&
                        db::StorageClassOf(fieldProps_[static_cast<std::size_t>(fieldNo)].Kind) == db::StorageClass::Text;
    int order = CompareStored(keys[k].Stored(), held[at], folded);
    if (index.columns[at].descending) order = -order;
    if (order == 0) continue;
    // Outside what the cursor holds: nothing is equal; every record is after or before.
    if (exact) return false;
    if (order < 0) {
      c.First();
      return c.HasRecord();
    }
    c.Last();
    return false;
  }
  if (k == keys.size()) {
    // Every key given is held: each record of the range has them.
    c.First();
    return c.HasRecord();
  }
  seekKeys_.resize(keys.size() - k);
  for (std::size_t i = k; i < keys.size(); ++i) seekKeys_[i - k] = keys[i].Stored();
  return exact ? c.SeekExact(seekKeys_) : c.SeekNearest(seekKeys_);
}

bool TpCustomTable::NoIndexFieldsForSeek() {
  // An order without fields where the table declares indexes: the index is
  // damaged or missing, and is rebuilt.
  if (!indexDefs_.empty()) {
    SetMustReindexFile(true);
    std::string reason;
    CheckStructureIndex(TStructIndexOptions{}, reason, false);
  }
  return false;
}

bool TpCustomTable::FindKeyOptimized(TpKeys keys) {
  BrowseCursor();
  CheckSeekKeyCount(keys.size(), "IsThisCurrentRecord");
  if (CurrentRecordHas(keys, 0)) return true;
  return SeekFrom(keys, 0, true);
}

bool TpCustomTable::SeekExact(TpKeys keys) {
  BrowseCursor();
  if (IndexFieldCount() == 0) return NoIndexFieldsForSeek();
  // FindKeyOptimized with the range keys in front, without copying them.
  const std::size_t position = rangeKeys_.size();
  CheckSeekKeyCount(position + keys.size(), "IsThisCurrentRecord");
  if (CurrentRecordHas(rangeKeys_, 0) && CurrentRecordHas(keys, position)) return true;
  return SeekFrom(keys, position, true);
}

bool TpCustomTable::SeekNearest(TpKeys keys) {
  BrowseCursor();
  if (IndexFieldCount() == 0) return NoIndexFieldsForSeek();
  CheckSeekKeyCount(rangeKeys_.size() + keys.size(), "SeekNearest");
  try {
    return SeekFrom(keys, rangeKeys_.size(), false);
  } catch (const db::DbError& e) {
    if (e.kind() == db::DbErrorKind::Misuse) throw;
    WarnOperator(Format("%s, error in %s %s. You must reindex your data",
                                           {e.what(), system_->Connection().dialect().EngineName(), e.engineCode()}));
    return false;
  }
}

void TpCustomTable::SeekBestMatch(std::string_view key) { BrowseCursor().SeekBestMatch(key); }

bool TpCustomTable::HasRecords(bool ignoreSingleVoidRecord) {
  CheckActive();
  if (cursor_->state() != db::TableCursor::State::Browse) return true;
  if (!cursor_->HasRecord()) return false;
  if (ignoreSingleVoidRecord) {
    const int64_t count = cursor_->RecordCount();
    if (count == 0 || (count == 1 && IsVoidRecord())) return false;
  }
  return true;
}

bool TpCustomTable::IsLastRecord() {
  CheckActive();
  db::TableCursor& c = *cursor_;
  if (c.state() == db::TableCursor::State::Insert || !c.HasRecord()) return true;
  if (c.Eof() || c.state() == db::TableCursor::State::Edit) return c.Eof();
  // One step on and back: from the rows already read, mostly.
  c.Next();
  if (c.Eof()) return true;
  c.Prior();
  return false;
}

// ==== From-to ranges =============================================================

void TpCustomTable::BackToRangeKeys() {
  if (heldKeys_.empty()) {
    cursor_->CancelFromToRange();
    return;
  }
  heldKeys_.clear();
  seekKeys_.resize(rangeKeys_.size());
  for (std::size_t i = 0; i < rangeKeys_.size(); ++i) seekKeys_[i] = rangeKeys_[i].Stored();
  cursor_->SetEqualityRange(seekKeys_);
}

std::string TpCustomTable::CurrentKeyFieldText(int fieldNo) {
  if (!cursor_->HasRecord()) return {};
  const auto* text = std::get_if<std::string>(&cursor_->Field(fieldNo));
  return text ? *text : std::string();
}

bool TpCustomTable::RangeFromTo(const bool* baseKey, std::string fromKey, std::string toKey, bool withFather,
                                std::string& lowEdge, std::string& highEdge) {
  BrowseCursor();
  BackToRangeKeys();
  if (fromKey.empty() && toKey.empty()) {
    lowEdge.clear();
    highEdge.clear();
    return true;
  }
  const int fields = IndexFieldCount();
  int position = CurrentRangeKeysCount();
  auto fieldAt = [&](int at) { return at < fields ? cursor_->IndexFieldNumber(at) : -1; };
  auto nameOf = [&](int fieldNo) { return fieldNo < 0 ? std::string() : fieldProps_[static_cast<std::size_t>(fieldNo)].Name; };
  auto kindOf = [&](int fieldNo) {
    return fieldNo < 0 ? db::pdkUnknown : fieldProps_[static_cast<std::size_t>(fieldNo)].Kind;
  };
  if (baseKey) {
    const int baseField = fieldAt(position);
    if (kindOf(baseField) != db::pdkBoolean) {
      const char* written = *baseKey ? "-1" : "0";
      RaiseProgram(Format("SetRangeFromTo [%s]-[%s], applied to non-boolean field [%s]",
                          {written, written, nameOf(baseField)}));
    }
    ++position;
  }
  const int keyField = fieldAt(position);
  if (kindOf(keyField) != db::pdkString)
    RaiseProgram(Format("SetRangeFromTo [%s]-[%s], applied to non-TpString field [%s]",
                        {fromKey, toKey, nameOf(keyField)}));

  // The class that knows the codes of the field: the master of its relation,
  // or this class for its own code.
  const TpTableClass* knower =
      keyField == 0 ? &ClassType() : register_->FFieldRegs()[static_cast<std::size_t>(keyField)]->MasterTableClass(*this);
  const TpKey base = TpKey::Boolean(baseKey && *baseKey);
  bool result = true;
  if (knower && knower->Prototype().SetRangeFromToAdjustKeys(fromKey, toKey, withFather, company_)) {
    lowEdge = fromKey;
    highEdge = toKey;
  } else {
    auto seek = [&](std::string text) {
      return baseKey ? SeekNearest({base, TpKey(std::move(text))}) : SeekNearest({TpKey(std::move(text))});
    };
    // The edges are codes found in the table: the first at or after the from
    // key, and the last that is not above the to key (nor begins with it).
    seek(fromKey);
    lowEdge = CurrentKeyFieldText(keyField);
    if (StrCompareL2S(lowEdge, toKey) == 2) {
      result = false;
    } else {
      const bool found = seek(StrIncrement(toKey));
      const bool onLast = !found || IsLastRecord();
      if (!onLast || StrCompareL2S(CurrentKeyFieldText(keyField), toKey) == 2) cursor_->Prior();
      highEdge = CurrentKeyFieldText(keyField);
      if (StrCompareL2S(highEdge, fromKey) == 0) result = false;
    }
    if (!result) {
      lowEdge = fromKey;
      highEdge = toKey;
    }
  }
  if (baseKey) {
    heldKeys_.assign(1, base);
    seekKeys_.resize(rangeKeys_.size() + 1);
    for (std::size_t i = 0; i < rangeKeys_.size(); ++i) seekKeys_[i] = rangeKeys_[i].Stored();
    seekKeys_.back() = base.Stored();
    cursor_->SetEqualityRange(seekKeys_);
  }
  cursor_->SetValueRange(db::DbValue(lowEdge), db::DbValue(highEdge));
  return result;
}

bool TpCustomTable::SetRangeFromTo(std::string_view fromKey, std::string_view toKey, bool withFather,
                                   std::string& lowEdge, std::string& highEdge) {
  return RangeFromTo(nullptr, std::string(fromKey), std::string(toKey), withFather, lowEdge, highEdge);
}

bool TpCustomTable::SetRangeFromTo(std::string_view fromKey, std::string_view toKey, bool withFather) {
  std::string low, high;
  return SetRangeFromTo(fromKey, toKey, withFather, low, high);
}

bool TpCustomTable::SetRangeFromTo(std::string_view rootKey, bool withFather) {
  std::string low, high;
  return SetRangeFromTo(rootKey, rootKey, withFather, low, high);
}

bool TpCustomTable::SetRangeFromTo(std::string_view rootKey, bool withFather, std::string& lowEdge,
                                   std::string& highEdge) {
  return SetRangeFromTo(rootKey, rootKey, withFather, lowEdge, highEdge);
}

void TpCustomTable::SetRangeFromToCancel() {
  BrowseCursor();
  BackToRangeKeys();
}

bool TpCustomTable::SetRangeUponBaseAndFromTo(bool baseKey, std::string_view fromKey, std::string_view toKey,
                                              bool withFather, std::string& lowEdge, std::string& highEdge) {
  return RangeFromTo(&baseKey, std::string(fromKey), std::string(toKey), withFather, lowEdge, highEdge);
}

bool TpCustomTable::SetRangeUponBaseAndFromTo(std::string_view indexName, bool baseKey, std::string_view rootKey,
                                              bool withFather) {
  SetOrderIndex(indexName);
  std::string low, high;
  return SetRangeUponBaseAndFromTo(baseKey, rootKey, rootKey, withFather, low, high);
}

bool TpCustomTable::SetRangeFromToDate(TpDate fromDate, TpDate toDate) {
  BrowseCursor();
  BackToRangeKeys();
  const TpKey from = TpKey::Date(fromDate == 0 ? SystemMinDate() : fromDate);
  const TpKey to = TpKey::Date(toDate == 0 ? SystemMaxDate() : toDate);
  if (from == TpKey::Date(SystemMinDate()) && to == TpKey::Date(SystemMaxDate()))
    return rangeKeys_.empty() ? true : HasRecords();
  const int position = CurrentRangeKeysCount();
  const int fieldNo = position < IndexFieldCount() ? cursor_->IndexFieldNumber(position) : -1;
  if (fieldNo < 0 || fieldProps_[static_cast<std::size_t>(fieldNo)].Kind != db::pdkDate)
    RaiseProgram(Format("SetRangeFromToDate, applied to non-date field [%s]",
                        {fieldNo < 0 ? std::string() : fieldProps_[static_cast<std::size_t>(fieldNo)].Name}));
  cursor_->SetValueRange(from.Stored(), to.Stored());
  return HasRecords();
}

void TpCustomTable::SetRangeFromToDateCancel() { SetRangeFromToCancel(); }

// ==== Codes and descriptions ========================================================

std::string TpCustomTable::FieldKeyText(int fieldNo) {
  if (!cursor_ && system_ && register_) SetActive(true);
  if (!cursor_ || !cursor_->HasRecord()) return {};
  const TpFieldProps& p = fieldProps_[static_cast<std::size_t>(fieldNo)];
  const db::DbValue& v = cursor_->Field(fieldNo);
  if (const auto* s = std::get_if<std::string>(&v)) return *s;
  if (const auto* n = std::get_if<int64_t>(&v)) {
    if (p.Kind == db::pdkDate) return Date2SysPack(static_cast<double>(*n));
    if (p.Kind == db::pdkTAmount) return *n == 0 ? std::string() : StrAmount(p.Length, TAmount::FromRaw(*n), false, true);
    return std::to_string(*n);
  }
  return {};
}

std::string TpCustomTable::MainCodeFieldName() const { return fieldProps_.empty() ? std::string() : fieldProps_[0].Name; }

std::string TpCustomTable::RecordMainCodeField() { return storedFieldCount_ > 0 ? FieldKeyText(0) : std::string(); }

std::string TpCustomTable::RecordCurrentIndexStrValue() {
  CheckActive();
  const int position = CurrentRangeKeysCount();
  if (IndexFieldCount() <= position) RaiseProgram("calling RecordCurrentIndexStrValue with wrong CurrentRangeKeysCount");
  return FieldKeyText(cursor_->IndexFieldNumber(position));
}

std::string TpCustomTable::ReturnIndexedFieldValues(int indexFieldNum) {
  CheckActive();
  const int fields = IndexFieldCount();
  if (fields < CurrentRangeKeysCount()) RaiseProgram("calling RecordCurrentIndexStrValue with wrong CurrentRangeKeysCount");
  if (indexFieldNum < 0 || indexFieldNum >= fields)
    RaiseProgram(Format("ReturnIndexedFieldValues: the index [%s] has no field %d", {indexName_, indexFieldNum}));
  return FieldKeyText(cursor_->IndexFieldNumber(indexFieldNum));
}

std::vector<TpKey> TpCustomTable::CurrentIndexKeys(std::size_t limit) {
  std::vector<TpKey> keys;
  if (!Active() || State() == TableState::Inactive) return keys;
  const int fields = IndexFieldCount();
  for (int i = 0; i < fields && keys.size() < limit; ++i) keys.emplace_back(FieldKeyText(cursor_->IndexFieldNumber(i)));
  return keys;
}

std::string TpCustomTable::GetMainDescriptionField() {
  if (mainDescFieldNo_ < 0) return {};
  switch (fieldProps_[static_cast<std::size_t>(mainDescFieldNo_)].Kind) {
    case db::pdkSerialID:
      return FldRdSerialID(mainDescFieldNo_);
    case db::pdkMemo:
      return FldRdMemo(mainDescFieldNo_);
    default:
      return FldRdString(mainDescFieldNo_);
  }
}

void TpCustomTable::SetMainDescriptionField(std::string_view value) {
  if (mainDescFieldNo_ < 0) return;
  switch (fieldProps_[static_cast<std::size_t>(mainDescFieldNo_)].Kind) {
    case db::pdkSerialID:
      return FldWrSerialID(mainDescFieldNo_, value);
    case db::pdkMemo:
      return FldWrMemo(mainDescFieldNo_, value);
    default:
      return FldWrString(mainDescFieldNo_, value);
  }
}

std::string TpCustomTable::RecordPrimaryCodes() {
  std::string out;
  if (!cursor_ || !cursor_->HasRecord()) return out;
  for (int i = 0; i < primaryKeyFields_ && i < storedFieldCount_; ++i) {
    const std::string text = FieldKeyText(i);
    if (i > 0) out += '.';
    out += text.empty() ? "<void>" : text;
  }
  return out;
}

}  // namespace kelm
