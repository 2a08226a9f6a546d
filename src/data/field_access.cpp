// Typed reads and writes of fields by number. Values cross into storage as
// the engine keeps them: amounts as ten-thousandths, dates as whole days,
// times as the packed time integer, date-times and timestamps as
// milliseconds, Booleans as 0/1, option tags as their character.
#include <algorithm>
#include <cmath>

#include "data/custom_table.h"
#include "data/engine/db_error.h"
#include "data/engine/table_catalog.h"
#include "data/engine/table_cursor.h"
#include "data/serial_id.h"
#include "data/table_register.h"
#include "foundation/amount_rounding.h"
#include "foundation/dates.h"
#include "foundation/format.h"
#include "foundation/strings.h"
#include "foundation/system_clock.h"
#include "foundation/utf8.h"

namespace kelm {
namespace {

constexpr int64_t kMsPerDay = 86400000;
constexpr std::string_view kEmptySerialID = "00000000";

// The type a field's accessors deal in: kinds of one family share their accessors.
enum class AccessFamily { None, Text, Amount, Integer, Boolean, OptionTag, SerialID, Date, Time, TimeStamp, DateTime, Graphic };

AccessFamily FamilyOf(TpDataKind kind) {
  switch (kind) {
    case db::pdkString:
    case db::pdkMemo:
      return AccessFamily::Text;
    case db::pdkTAmount:
      return AccessFamily::Amount;
    case db::pdkInt16:
    case db::pdkInt32:
    case db::pdkAutoInc:
      return AccessFamily::Integer;
    case db::pdkBoolean:
      return AccessFamily::Boolean;
    case db::pdkOptionTag:
      return AccessFamily::OptionTag;
    case db::pdkSerialID:
      return AccessFamily::SerialID;
    case db::pdkDate:
      return AccessFamily::Date;
    case db::pdkTime:
      return AccessFamily::Time;
    case db::pdkTimeStamp:
      return AccessFamily::TimeStamp;
    case db::pdkDateTime:
      return AccessFamily::DateTime;
    case db::pdkGraphic:
      return AccessFamily::Graphic;
    default:
      return AccessFamily::None;
  }
}

// The family's name in the field checks' messages.
const char* FamilyName(AccessFamily family) {
  switch (family) {
    case AccessFamily::Text:
      return "AnsiString";
    case AccessFamily::Amount:
      return "TAmount";
    case AccessFamily::Integer:
      return "Integer";
    case AccessFamily::Boolean:
      return "Boolean";
    case AccessFamily::OptionTag:
      return "TOptionTag";
    case AccessFamily::SerialID:
      return "TSerialID";
    case AccessFamily::Date:
      return "TpDate";
    case AccessFamily::Time:
      return "TpTime";
    case AccessFamily::TimeStamp:
      return "TpTimeStamp";
    case AccessFamily::DateTime:
      return "TpDateTime";
    case AccessFamily::Graphic:
      return "TpGraphicField";
    default:
      return "";
  }
}

bool IsReadOnlyKind(TpDataKind kind) { return kind == db::pdkAutoInc || kind == db::pdkGraphic; }

// An integer as stored; `ok` is false for a value that is none.
int64_t AsInt(const db::DbValue& v, bool& ok) {
  ok = true;
  if (const auto* i = std::get_if<int64_t>(&v)) return *i;
  if (const auto* d = std::get_if<double>(&v)) return static_cast<int64_t>(std::llround(*d));
  ok = false;
  return 0;
}

int64_t AsInt(const db::DbValue& v) {
  bool ok;
  return AsInt(v, ok);
}

const std::string* AsText(const db::DbValue& v) { return std::get_if<std::string>(&v); }

bool SameInt(const db::DbValue& current, int64_t value) {
  const auto* i = std::get_if<int64_t>(&current);
  return i && *i == value;
}

bool SameText(const db::DbValue& current, std::string_view value) {
  const auto* s = std::get_if<std::string>(&current);
  return s && *s == value;
}

int64_t DateTimeToMs(TpDateTime value) { return std::llround(value * static_cast<double>(kMsPerDay)); }

TpDateTime MsToDateTime(int64_t ms) {
  return static_cast<double>(ms / kMsPerDay) + static_cast<double>(ms % kMsPerDay) / static_cast<double>(kMsPerDay);
}

// Upper case changes only small ASCII letters, NUL and characters beyond
// ASCII: a code made of none of them (the usual key) needs no conversion.
bool MayChangeInUpperCase(std::string_view text) {
  return std::any_of(text.begin(), text.end(), [](char c) {
    const auto b = static_cast<unsigned char>(c);
    return (b >= 'a' && b <= 'z') || b == 0 || b >= 0x80;
  });
}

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
  const AccessFamily family = FamilyOf(p.Kind);
  if (family != FamilyOf(expected)) {
    if (family == AccessFamily::None) RaiseKind(p, "field type unknown or not supported");
    RaiseKind(p, std::string("data-type should be ") + FamilyName(family));
  }
  if (writing && IsReadOnlyKind(p.Kind)) RaiseKind(p, "Read-Only with a Write method");
  return p;
}

const db::DbValue* TpCustomTable::ReadableValue(int fieldNo, const TpFieldProps& props) {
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
  if (const std::string* s = AsText(*v)) return *s;
  return {};
}

// ==== Strings and memos ==============================================================

std::string TpCustomTable::FldRdString(int fieldNo) {
  const TpFieldProps& p = CheckKind(fieldNo, db::pdkString, false);
  if (p.Calculated && p.CalcStringRead) return cursor_ && cursor_->HasRecord() ? p.CalcStringRead(*this, fieldNo) : "";
  const db::DbValue* v = ReadableValue(fieldNo, p);
  if (!v) return {};
  const std::string* s = AsText(*v);
  return s ? *s : std::string();
}

void TpCustomTable::FldWrString(int fieldNo, std::string_view value) {
  const TpFieldProps& p = CheckKind(fieldNo, db::pdkString, true);
  if (p.Kind == db::pdkMemo) return FldWrMemo(fieldNo, value);
  if (p.Calculated) {
    if (cursor_) CalcValue(fieldNo) = std::string(value);
    return;
  }
  if (!WritableStored()) return;
  const db::DbValue& current = cursor_->Field(fieldNo);
  if (SameText(current, value)) return;
  std::string text(value);
  if (fieldNo < primaryKeyFields_) {
    DataServices& services = system_->Services();
    if (text.empty()) services.LogProgramError("FldWrString: writing empty-TpString to primary field");
    if (!GetTableProps().CertifyOptions.Has(coLowerCasePrimary) && MayChangeInUpperCase(text) &&
        StrConvertUpper(text))
      services.LogProgramError(Format("FldWrString: writing lower-case to primary field: %s", {value}));
  }
  // A text wider than its field is refused, not cut.
  db::CheckFieldText(physical_.baseName, physical_.fields[static_cast<std::size_t>(fieldNo)], text);
  WriteStored(fieldNo, std::move(text));
  AfterFieldWrite(p);
}

std::string TpCustomTable::FldRdMemo(int fieldNo) {
  const TpFieldProps& p = CheckKind(fieldNo, db::pdkMemo, false);
  const db::DbValue* v = ReadableValue(fieldNo, p);
  if (!v) return {};
  const std::string* s = AsText(*v);
  return s ? *s : std::string();
}

void TpCustomTable::FldWrMemo(int fieldNo, std::string_view value) {
  const TpFieldProps& p = CheckKind(fieldNo, db::pdkMemo, true);
  if (p.Kind == db::pdkString) return FldWrString(fieldNo, value);
  std::string text = MemoTrimTrail(value);
  if (p.Calculated) {
    if (cursor_) CalcValue(fieldNo) = std::move(text);
    return;
  }
  if (!WritableStored()) return;
  if (SameText(cursor_->Field(fieldNo), text)) return;
  WriteStored(fieldNo, std::move(text));
  AfterFieldWrite(p);
}

// ==== Amounts ============================================================================

TAmount TpCustomTable::FldRdAmount(int fieldNo) {
  const TpFieldProps& p = CheckKind(fieldNo, db::pdkTAmount, false);
  if (p.Calculated) {
    if (!cursor_ || !cursor_->HasRecord()) return TAmount{};
    if (p.CalcAmountRead) {
      TAmount a = p.CalcAmountRead(*this, fieldNo);
      if (p.DecimalsProc) {
        const int decimals = p.DecimalsProc(*this, fieldNo);
        if (decimals < 4) a = AmountRound(decimals, a);
      }
      return a;
    }
    return TAmount::FromRaw(AsInt(CalcValue(fieldNo)));
  }
  const db::DbValue* v = ReadableValue(fieldNo, p);
  if (!v) return TAmount{};
  if (db::IsNull(*v)) {
    Repair([&] { FldWrAmount(fieldNo, TAmount{}); });
    return TAmount{};
  }
  return TAmount::FromRaw(AsInt(*v));
}

void TpCustomTable::FldWrAmount(int fieldNo, TAmount value) {
  const TpFieldProps& p = CheckKind(fieldNo, db::pdkTAmount, true);
  const int decimals = AmountDecimals(fieldNo, p);
  if (decimals < 4) value = AmountRound(decimals, value);
  if (p.Calculated) {
    if (cursor_) CalcValue(fieldNo) = value.raw();
    return;
  }
  if (!WritableStored()) return;
  if (SameInt(cursor_->Field(fieldNo), value.raw())) return;
  WriteStored(fieldNo, value.raw());
  AfterFieldWrite(p);
}

// ==== Integers ============================================================================

int64_t TpCustomTable::FldRdInteger(int fieldNo) {
  const TpFieldProps& p = CheckKind(fieldNo, db::pdkInt32, false);
  const db::DbValue* v = ReadableValue(fieldNo, p);
  if (!v) return 0;
  if (db::IsNull(*v)) {
    if (p.Kind != db::pdkAutoInc && !p.Calculated) Repair([&] { FldWrInteger(fieldNo, 0); });
    return 0;
  }
  return AsInt(*v);
}

void TpCustomTable::FldWrInteger(int fieldNo, int64_t value) {
  const TpFieldProps& p = CheckKind(fieldNo, db::pdkInt32, true);
  if (p.Calculated) {
    if (cursor_) CalcValue(fieldNo) = value;
    return;
  }
  if (!WritableStored()) return;
  // Programmatic writes in browse state are kept inside the declared range;
  // a value typed during editing is the editor's business.
  if (cursor_->state() == db::TableCursor::State::Browse && (value < p.IntMin || value > p.IntMax)) {
    if (!suppressRangeReport_)
      system_->Services().LogRuntimeError(
          Format("FldWrInteger %s: %d out-of-range %d..%d", {p.Name, value, p.IntMin, p.IntMax}));
    value = std::clamp(value, p.IntMin, p.IntMax);
  }
  if (SameInt(cursor_->Field(fieldNo), value)) return;
  WriteStored(fieldNo, value);
  AfterFieldWrite(p);
}

// ==== Dates, times, date-times ==============================================================

TpDate TpCustomTable::FldRdDate(int fieldNo) {
  const TpFieldProps& p = CheckKind(fieldNo, db::pdkDate, false);
  const db::DbValue* v = ReadableValue(fieldNo, p);
  if (!v) return SystemDate();
  if (db::IsNull(*v)) {
    if (!certifying_ && !p.Calculated) Repair([&] { FldWrDate(fieldNo, 0); });
    return 0;
  }
  bool ok;
  const int64_t days = AsInt(*v, ok);
  return ok && IsSplittableDate(static_cast<double>(days)) ? static_cast<double>(days) : 0;
}

void TpCustomTable::FldWrDate(int fieldNo, TpDate value) {
  const TpFieldProps& p = CheckKind(fieldNo, db::pdkDate, true);
  if (value != 0 && !IsSplittableDate(value)) {
    const std::string message = Format("FldWrDate %s: invalid date value", {p.Name});
    if (system_) system_->Services().LogRuntimeError(message);
    throw EDateConvertError(message);
  }
  int64_t days = value == 0 ? 0 : DateSerial(value);
  if (p.Calculated) {
    if (cursor_) CalcValue(fieldNo) = days;
    return;
  }
  if (!WritableStored()) return;
  if (cursor_->state() == db::TableCursor::State::Browse && days == 0 && !p.VoidDateAllowed) {
    TpDate date = GetWorkingDate();
    if (p.DateMin != 0 && date < p.DateMin) date = p.DateMin;
    if (p.DateMax != 0 && date > p.DateMax) date = p.DateMax;
    days = DateSerial(date);
    if (!suppressRangeReport_)
      system_->Services().LogRuntimeError(Format("FldWrDate %s: void date, while void not allowed: corrected", {p.Name}));
  }
  if (SameInt(cursor_->Field(fieldNo), days)) return;
  WriteStored(fieldNo, days);
  AfterFieldWrite(p);
}

TpTime TpCustomTable::FldRdTime(int fieldNo) {
  const TpFieldProps& p = CheckKind(fieldNo, db::pdkTime, false);
  const db::DbValue* v = ReadableValue(fieldNo, p);
  if (!v || db::IsNull(*v)) return 0;
  const int64_t packed = AsInt(*v);
  if (packed < 0 || packed > INT32_MAX) return 0;
  return TimeInt2Time(static_cast<int32_t>(packed), nullptr, true);
}

void TpCustomTable::FldWrTime(int fieldNo, TpTime value) {
  const TpFieldProps& p = CheckKind(fieldNo, db::pdkTime, true);
  if (!p.Calculated && !WritableStored()) return;
  if (p.Calculated) {
    if (cursor_) CalcValue(fieldNo) = int64_t{Time2TimeInt(value)};
    return;
  }
  if (cursor_->state() == db::TableCursor::State::Browse && (value < p.TimeMin || value > p.TimeMax)) {
    if (!suppressRangeReport_)
      system_->Services().LogRuntimeError(Format("FldWrTime %s: %s out-of-range %s..%s",
                                                 {p.Name, Time2Long(value, 2), Time2Long(p.TimeMin, 2),
                                                  Time2Long(p.TimeMax, 2)}));
    value = std::clamp(value, p.TimeMin, p.TimeMax);
  }
  const int64_t packed = Time2TimeInt(value);
  if (SameInt(cursor_->Field(fieldNo), packed)) return;
  WriteStored(fieldNo, packed);
  AfterFieldWrite(p);
}

namespace {

// Shared by date-times and timestamps.
TpDateTime ReadMs(const db::DbValue& v) {
  bool ok;
  const int64_t ms = AsInt(v, ok);
  if (!ok) return 0;
  const TpDateTime value = MsToDateTime(ms);
  return IsSplittableDate(value) ? value : 0;
}

}  // namespace

TpDateTime TpCustomTable::FldRdDateTime(int fieldNo) {
  const TpFieldProps& p = CheckKind(fieldNo, db::pdkDateTime, false);
  const db::DbValue* v = ReadableValue(fieldNo, p);
  if (!v) return SystemDate();
  if (db::IsNull(*v)) {
    if (!certifying_ && !p.Calculated) Repair([&] { FldWrDateTime(fieldNo, 0); });
    return 0;
  }
  return ReadMs(*v);
}

void TpCustomTable::FldWrDateTime(int fieldNo, TpDateTime value) {
  const TpFieldProps& p = CheckKind(fieldNo, db::pdkDateTime, true);
  if (value != 0 && !IsSplittableDate(value)) {
    const std::string message = Format("FldWrDateTime %s: invalid date value", {p.Name});
    if (system_) system_->Services().LogRuntimeError(message);
    throw EDateConvertError(message);
  }
  const int64_t ms = DateTimeToMs(value);
  if (p.Calculated) {
    if (cursor_) CalcValue(fieldNo) = ms;
    return;
  }
  if (!WritableStored()) return;
  if (SameInt(cursor_->Field(fieldNo), ms)) return;
  WriteStored(fieldNo, ms);
  AfterFieldWrite(p);
}

TpTimeStamp TpCustomTable::FldRdTimeStamp(int fieldNo) {
  const TpFieldProps& p = CheckKind(fieldNo, db::pdkTimeStamp, false);
  const db::DbValue* v = ReadableValue(fieldNo, p);
  if (!v) return SystemDate();
  if (db::IsNull(*v)) {
    if (!certifying_ && !p.Calculated) Repair([&] { FldWrTimeStamp(fieldNo, 0); });
    return 0;
  }
  return ReadMs(*v);
}

void TpCustomTable::FldWrTimeStamp(int fieldNo, TpTimeStamp value) {
  const TpFieldProps& p = CheckKind(fieldNo, db::pdkTimeStamp, true);
  if (value != 0 && !IsSplittableDate(value)) {
    const std::string message = Format("FldWrTimeStamp %s: invalid date value", {p.Name});
    if (system_) system_->Services().LogRuntimeError(message);
    throw EDateConvertError(message);
  }
  // A stamp is never empty and never in the future.
  const int64_t now = DateTimeToMs(SystemDateTime());
  int64_t ms = DateTimeToMs(value);
  if (value == 0 || ms > now) ms = now;
  if (p.Calculated) {
    if (cursor_) CalcValue(fieldNo) = ms;
    return;
  }
  if (!WritableStored()) return;
  if (SameInt(cursor_->Field(fieldNo), ms)) return;
  WriteStored(fieldNo, ms);
  AfterFieldWrite(p);
}

// ==== Booleans, option tags, serial IDs, pictures ===================================================

bool TpCustomTable::FldRdBoolean(int fieldNo) {
  const TpFieldProps& p = CheckKind(fieldNo, db::pdkBoolean, false);
  const db::DbValue* v = ReadableValue(fieldNo, p);
  if (!v) return false;
  if (db::IsNull(*v)) {
    if (!p.Calculated) Repair([&] { FldWrBoolean(fieldNo, false); });
    return false;
  }
  return AsInt(*v) != 0;
}

void TpCustomTable::FldWrBoolean(int fieldNo, bool value) {
  const TpFieldProps& p = CheckKind(fieldNo, db::pdkBoolean, true);
  const int64_t stored = value ? 1 : 0;
  if (p.Calculated) {
    if (cursor_) CalcValue(fieldNo) = stored;
    return;
  }
  if (!WritableStored()) return;
  if (SameInt(cursor_->Field(fieldNo), stored)) return;
  WriteStored(fieldNo, stored);
  AfterFieldWrite(p);
}

int TpCustomTable::FldRdOptionTag(int fieldNo) {
  const TpFieldProps& p = CheckKind(fieldNo, db::pdkOptionTag, false);
  const db::DbValue* v = ReadableValue(fieldNo, p);
  if (!v) return 0;
  const std::string* s = AsText(*v);
  if (!s || s->empty()) return 0;
  const auto at = p.OptionChars.find(*s);
  return at == std::string::npos ? 0 : static_cast<int>(utf8::Length(std::string_view(p.OptionChars).substr(0, at)));
}

void TpCustomTable::FldWrOptionTag(int fieldNo, int option) {
  const TpFieldProps& p = CheckKind(fieldNo, db::pdkOptionTag, true);
  const int count = static_cast<int>(utf8::Length(p.OptionChars));
  if (option < 0 || option >= count) {
    if (system_)
      system_->Services().LogRuntimeError(Format("FldWrOptTag %s: TOptionTag %d out of range for field %s",
                                                 {GetTableProps().BaseName, option, p.Name}));
    option = 0;
  }
  if (count == 0) return;
  const std::string stored(utf8::Substr(p.OptionChars, static_cast<std::size_t>(option), 1));
  if (p.Calculated) {
    if (cursor_) CalcValue(fieldNo) = stored;
    return;
  }
  if (!WritableStored()) return;
  if (SameText(cursor_->Field(fieldNo), stored)) return;
  WriteStored(fieldNo, stored);
  AfterFieldWrite(p);
}

std::string TpCustomTable::FldRdSerialID(int fieldNo) {
  const TpFieldProps& p = CheckKind(fieldNo, db::pdkSerialID, false);
  const db::DbValue* v = ReadableValue(fieldNo, p);
  if (!v) return std::string(kEmptySerialID);
  const std::string* s = AsText(*v);
  if (!s || s->size() != 8) {
    if (!certifying_ && !p.Calculated) Repair([&] { FldWrSerialID(fieldNo, kEmptySerialID); });
    return std::string(kEmptySerialID);
  }
  return *s;
}

void TpCustomTable::FldWrSerialID(int fieldNo, std::string_view value) {
  const TpFieldProps& p = CheckKind(fieldNo, db::pdkSerialID, true);
  std::string id = value.empty() ? std::string(kEmptySerialID) : std::string(utf8::Left(value, 8));
  if (!IsValidSerialID(id)) RaiseProgram(Format("attempt to write invalid SerialID [%s]", {value}));
  if (p.Calculated) {
    if (cursor_) CalcValue(fieldNo) = id;
    return;
  }
  if (!WritableStored()) return;
  if (SameText(cursor_->Field(fieldNo), id)) return;
  WriteStored(fieldNo, std::move(id));
  AfterFieldWrite(p);
}

std::string TpCustomTable::FldRdGraphic(int fieldNo) {
  const TpFieldProps& p = CheckKind(fieldNo, db::pdkGraphic, false);
  const db::DbValue* v = ReadableValue(fieldNo, p);
  if (!v) return {};
  if (const auto* b = std::get_if<db::Blob>(v)) return b->bytes;
  return {};
}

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
