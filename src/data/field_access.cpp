// Typed reads and writes of fields by number: one read path and one write
// path, with what each kind does differently in its traits
// (field_kind_traits.h).
#include "data/field_kind_traits.h"
#include "data/table_register.h"

#include <algorithm>

namespace kelm {
namespace {

// The type a field's accessors deal in, by its name in the field checks'
// messages: kinds of one family share their accessors. Empty: a kind no
// accessor reads.
std::string_view AccessFamily(TpDataKind kind) {
  switch (kind) {
    case db::pdkString: case db::pdkMemo: return "AnsiString";
    case db::pdkTAmount: return "TAmount";
    case db::pdkInt16: case db::pdkInt32: case db::pdkAutoInc: return "Integer";
    case db::pdkBoolean: return "Boolean";
    case db::pdkOptionTag: return "TOptionTag";
    case db::pdkSerialID: return "TSerialID";
    case db::pdkDate: return "TpDate";
    case db::pdkTime: return "TpTime";
    case db::pdkTimeStamp: return "TpTimeStamp";
    case db::pdkDateTime: return "TpDateTime";
    case db::pdkGraphic: return "TpGraphicField";
    default: return {};
  }
}

bool IsReadOnlyKind(TpDataKind kind) { return kind == db::pdkAutoInc; }

}  // namespace

// ==== Checks and the write path ==================================================

void TpCustomTable::RaiseKind(const TpFieldProps& props, const std::string& message) const {
  RaiseProgram(Format("CheckFieldProp [%s.%s]: %s", {GetTableProps().BaseName, props.Name, message}));
}

const TpFieldProps& TpCustomTable::CheckKind(int fieldNo, TpDataKind expected, bool writing) const {
  // Every read and write passes here: the common case (a field of the
  // accessor's own kind) costs a bounds check and one comparison.
  const TpFieldProps& p = fieldNo >= 0 && fieldNo < FieldCount() ? fieldProps_[static_cast<std::size_t>(fieldNo)]
                                                                  : FieldPropsPtr(fieldNo);  // raises
  if (p.Kind == expected && (!writing || !IsReadOnlyKind(p.Kind))) return p;
  const std::string_view family = AccessFamily(p.Kind);
  if (family != AccessFamily(expected)) {
    if (family.empty()) RaiseKind(p, "field type unknown or not supported");
    RaiseKind(p, "data-type should be " + std::string(family));
  }
  if (writing && IsReadOnlyKind(p.Kind)) RaiseKind(p, "Read-Only with a Write method");
  return p;
}

const db::DbValue* TpCustomTable::ReadableValue(int fieldNo, const TpFieldProps& props) {
  if (paintRow_ != nullptr && !props.Calculated) return &paintRow_->values[static_cast<size_t>(db::FieldSlot(fieldNo))];
  if (props.Calculated) return cursor_ && cursor_->HasRecord() ? &CalcValue(fieldNo) : nullptr;
  if (!cursor_ && system_ && register_) SetActive(true);
  if (!cursor_ || !cursor_->HasRecord()) return nullptr;
  return &cursor_->Field(fieldNo);
}

bool TpCustomTable::WritableStored() {
  if (!cursor_ && system_ && register_) SetActive(true);
  return cursor_ && cursor_->HasRecord();
}

void TpCustomTable::WriteStored(int fieldNo, db::DbValue value) {
  ++changeDepth_;
  struct Depth {
    int& depth;
    ~Depth() { --depth; }
  } depth{changeDepth_};
  if (cursor_->state() == db::TableCursor::State::Browse) Edit();
  cursor_->SetField(fieldNo, std::move(value));
}

void TpCustomTable::AfterFieldWrite(const TpFieldProps& props) {
  if (props.Roles.Has(frOnValueModifStampToExptToBch) && !exportStamped_ && !certifying_) {
    exportStamped_ = true;
    StampRecordAsExportableToOtherBranches();
  }
}

void TpCustomTable::FieldWriteAfter(int fieldNo) { AfterFieldWrite(FieldPropsPtr(fieldNo)); }

void TpCustomTable::SetGridPaintRow(const db::CursorRow* row) {
  if (calcValuesOfPaintRow_) {
    calcValues_ = std::move(currentCalcValues_);
    currentCalcValues_.clear();
    calcValuesOfPaintRow_ = false;
  }
  paintRow_ = row;
  gridPaint_ = row != nullptr;
  if (row == nullptr) return;
  const bool valueFields = std::any_of(fieldProps_.begin() + storedFieldCount_, fieldProps_.end(),
                                       [](const TpFieldProps& p) { return !p.CalcAmountRead && !p.CalcStringRead; });
  if (!valueFields) return;
  // The row's own values, never the current record's.
  currentCalcValues_ = std::move(calcValues_);
  calcValues_.assign(currentCalcValues_.size(), db::DbValue{});
  calcValuesOfPaintRow_ = true;
  try {
    DoOnCalcFields();
  } catch (...) {
    SetGridPaintRow(nullptr);
    throw;
  }
}

db::DbValue& TpCustomTable::CalcValue(int fieldNo) {
  return calcValues_[static_cast<std::size_t>(fieldNo - storedFieldCount_)];
}

// A value found missing is written back as its neutral value; a failure of
// that repair never fails the read.
template <class Writer>
void TpCustomTable::Repair(Writer&& write) {
  if (repairing_ || gridPaint_ || !cursor_) return;
  repairing_ = true;
  const bool wasBrowse = cursor_->state() == db::TableCursor::State::Browse;
  try {
    write();
    if (wasBrowse && cursor_ && cursor_->state() != db::TableCursor::State::Browse) Post();
  } catch (...) {
    try {
      if (wasBrowse && cursor_ && cursor_->state() != db::TableCursor::State::Browse) Cancel();
    } catch (...) {
    }
  }
  repairing_ = false;
}

int TpCustomTable::AmountDecimals(int fieldNo, const TpFieldProps& props) {
  return props.DecimalsProc ? props.DecimalsProc(*this, fieldNo) : props.Length;
}

std::string TpCustomTable::StoredText(int fieldNo) {
  const TpFieldProps& p = FieldPropsPtr(fieldNo);
  const db::DbValue* v = ReadableValue(fieldNo, p);
  if (!v) return {};
  if (const std::string* s = field_kinds::AsText(*v)) return *s;
  return {};
}

// ==== The one read and the one write ===================================================

template <db::TpDataKind kKind>
typename FieldKindTraits<kKind>::Value TpCustomTable::ReadField(int fieldNo) {
  using Kind = FieldKindTraits<kKind>;
  const TpFieldProps& p = CheckKind(fieldNo, kKind, false);
  if constexpr (requires { Kind::ReadCalculated(*this, fieldNo, p); }) {
    if (p.Calculated && Kind::HasCalcReader(p) && cursor_ && cursor_->HasRecord())
      return Kind::ReadCalculated(*this, fieldNo, p);
  }
  const db::DbValue* v = ReadableValue(fieldNo, p);
  if (!v) return Kind::NoRecord();
  if (Kind::Missing(*v)) {
    if constexpr (requires { typename Kind::Arg; }) {
      if (Kind::Repairs(*this, p)) Repair([&] { WriteField<kKind>(fieldNo, Kind::Neutral()); });
    }
    return Kind::Neutral();
  }
  return Kind::Decode(*v, p);
}

template <db::TpDataKind kKind>
void TpCustomTable::WriteField(int fieldNo, typename FieldKindTraits<kKind>::Arg value) {
  using Kind = FieldKindTraits<kKind>;
  const TpFieldProps& p = CheckKind(fieldNo, kKind, true);
  auto work = Kind::Prepare(*this, fieldNo, p, value);
  if (!work) return;
  if (p.Calculated) {
    if (cursor_) CalcValue(fieldNo) = Kind::Encode(*work);
    return;
  }
  if (!WritableStored()) return;
  Kind::CorrectStored(*this, p, *work);
  auto stored = Kind::Encode(*work);
  if (field_kinds::Same(cursor_->Field(fieldNo), stored)) return;
  Kind::BeforeWrite(*this, fieldNo, p, stored);
  WriteStored(fieldNo, std::move(stored));
  AfterFieldWrite(p);
}

// ==== The accessors of each kind ===========================================================

#define KELM_FIELD_READ(Name, Kind) \
  FieldKindTraits<Kind>::Value TpCustomTable::FldRd##Name(int fieldNo) { return ReadField<Kind>(fieldNo); }
#define KELM_FIELD_READ_WRITE(Name, Kind)                                          \
  KELM_FIELD_READ(Name, Kind)                                                      \
  void TpCustomTable::FldWr##Name(int fieldNo, FieldKindTraits<Kind>::Arg value) { \
    WriteField<Kind>(fieldNo, value);                                              \
  }

// clang-format off
KELM_FIELD_READ_WRITE(String, db::pdkString) KELM_FIELD_READ_WRITE(Memo, db::pdkMemo)
KELM_FIELD_READ_WRITE(Amount, db::pdkTAmount) KELM_FIELD_READ_WRITE(Integer, db::pdkInt32)
KELM_FIELD_READ_WRITE(Date, db::pdkDate) KELM_FIELD_READ_WRITE(Time, db::pdkTime)
KELM_FIELD_READ_WRITE(DateTime, db::pdkDateTime) KELM_FIELD_READ_WRITE(TimeStamp, db::pdkTimeStamp)
KELM_FIELD_READ_WRITE(Boolean, db::pdkBoolean) KELM_FIELD_READ_WRITE(OptionTag, db::pdkOptionTag)
KELM_FIELD_READ_WRITE(SerialID, db::pdkSerialID) KELM_FIELD_READ_WRITE(Graphic, db::pdkGraphic)
// clang-format on

#undef KELM_FIELD_READ_WRITE
#undef KELM_FIELD_READ

// ==== Authorized reads and imports ===================================================================

TAmount TpCustomTable::RestrictedAmount() {
  // Seventeen nines: thirteen before the point and four after.
  return TAmount::FromRaw(-99999999999999999);
}

std::string TpCustomTable::AuthorizedFldReadString(TpCustomTable* table, int fieldNo) {
  if (!table) return {};
  const TpFieldProps& p = table->FieldPropsPtr(fieldNo);
  if (p.ReadAccessFn && !p.ReadAccessFn(std::string())) return "<Restricted>";
  switch (p.Kind) {
    case db::pdkSerialID:
      return table->FldRdSerialID(fieldNo);
    case db::pdkMemo:
      return table->FldRdMemo(fieldNo);
    default:
      return table->FldRdString(fieldNo);
  }
}

TAmount TpCustomTable::AuthorizedFldReadAmount(TpCustomTable* table, int fieldNo) {
  if (!table) return TAmount{};
  const TpFieldProps& p = table->FieldPropsPtr(fieldNo);
  if (p.ReadAccessFn && !p.ReadAccessFn(std::string())) return RestrictedAmount();
  return table->FldRdAmount(fieldNo);
}

bool TpCustomTable::CheckOnOptionTagsValueWhileImport(std::string_view value, int fieldNo, int& index) const {
  const TpFieldProps& p = FieldPropsPtr(fieldNo);
  const std::string wanted = value.empty() ? std::string(" ") : std::string(value);
  const int count = static_cast<int>(utf8::Length(p.OptionChars));
  for (int i = 0; i < count; ++i)
    if (utf8::Substr(p.OptionChars, static_cast<std::size_t>(i), 1) == wanted) {
      index = i;
      return true;
    }
  index = -1;
  return false;
}

}  // namespace kelm
