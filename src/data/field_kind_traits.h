#pragma once
// What each kind of field does differently on the one read path and the one
// write path of the typed accessors (field_access.cpp): how a stored value
// reads, which values are missing and repaired, how a written value is
// checked, corrected and stored. Values cross into storage as the engine
// keeps them: amounts as ten-thousandths, dates as whole days, times as the
// packed time integer, date-times and timestamps as milliseconds, Booleans as
// 0/1, option tags as their character. Only field_access.cpp includes this.
//
// A kind's traits hold:
// - Value, the type read; NoRecord(), the value read without a current
//   record; Missing(stored), a value to repair; Repairs(table, props),
//   whether it is written back as Neutral(); Decode(stored, props);
// - for writable kinds: Arg, the type written; Prepare(...), the checks of
//   every write and the value to store (none: nothing is written); then,
//   for stored fields only, CorrectStored(...) before the comparison with
//   the current value and BeforeWrite(...) after it;
// - HasCalcReader(props) and ReadCalculated(...) where a calculated field
//   may be read through its own procedure.
#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <string_view>

#include "data/custom_table.h"
#include "data/engine/db_error.h"
#include "data/engine/table_catalog.h"
#include "data/engine/table_cursor.h"
#include "data/serial_id.h"
#include "foundation/amount.h"
#include "foundation/amount_rounding.h"
#include "foundation/dates.h"
#include "foundation/format.h"
#include "foundation/strings.h"
#include "foundation/system_clock.h"
#include "foundation/times.h"
#include "foundation/utf8.h"

namespace kelm {
namespace field_kinds {

inline constexpr int64_t kMsPerDay = 86400000;
inline constexpr std::string_view kEmptySerialID = "00000000";

// An integer as stored; `ok` is false for a value that is none.
inline int64_t AsInt(const db::DbValue& v, bool& ok) {
  ok = true;
  if (const auto* i = std::get_if<int64_t>(&v)) return *i;
  if (const auto* d = std::get_if<double>(&v)) return static_cast<int64_t>(std::llround(*d));
  ok = false;
  return 0;
}

inline int64_t AsInt(const db::DbValue& v) {
  bool ok;
  return AsInt(v, ok);
}

inline const std::string* AsText(const db::DbValue& v) { return std::get_if<std::string>(&v); }

inline bool Same(const db::DbValue& current, int64_t value) {
  const auto* i = std::get_if<int64_t>(&current);
  return i && *i == value;
}

inline bool Same(const db::DbValue& current, std::string_view value) {
  const auto* s = std::get_if<std::string>(&current);
  return s && *s == value;
}

// An empty picture is the same as none.
inline bool Same(const db::DbValue& current, const db::Blob& value) {
  if (const auto* b = std::get_if<db::Blob>(&current)) return b->bytes == value.bytes;
  return value.bytes.empty() && db::IsNull(current);
}

inline int64_t DateTimeToMs(TpDateTime value) { return std::llround(value * static_cast<double>(kMsPerDay)); }

inline TpDateTime MsToDateTime(int64_t ms) {
  return static_cast<double>(ms / kMsPerDay) + static_cast<double>(ms % kMsPerDay) / static_cast<double>(kMsPerDay);
}

// Date-times and timestamps: a value that is no date reads as the empty one.
inline TpDateTime ReadMs(const db::DbValue& v) {
  bool ok;
  const int64_t ms = AsInt(v, ok);
  if (!ok) return 0;
  const TpDateTime value = MsToDateTime(ms);
  return IsSplittableDate(value) ? value : 0;
}

// Upper case changes only small ASCII letters, NUL and characters beyond
// ASCII: a code made of none of them (the usual key) needs no conversion.
inline bool MayChangeInUpperCase(std::string_view text) {
  return std::any_of(text.begin(), text.end(), [](char c) {
    const auto b = static_cast<unsigned char>(c);
    return (b >= 'a' && b <= 'z') || b == 0 || b >= 0x80;
  });
}

// What a kind does not change.
struct Defaults {
  static bool Missing(const db::DbValue& v) { return db::IsNull(v); }
  static bool Repairs(const TpCustomTable&, const TpFieldProps&) { return false; }
  static bool HasCalcReader(const TpFieldProps&) { return false; }
  template <class Work>
  static void CorrectStored(TpCustomTable&, const TpFieldProps&, Work&) {}
  template <class Stored>
  static void BeforeWrite(TpCustomTable&, int, const TpFieldProps&, Stored&) {}
  template <class Work>
  static const Work& Encode(const Work& work) {
    return work;
  }
};

// The types a kind reads and writes; its neutral value is the type's empty
// one, read also when there is no current record.
template <class V, class A = V>
struct Typed : Defaults {
  using Value = V;
  using Arg = A;
  static Value Neutral() { return Value{}; }
  static Value NoRecord() { return Value{}; }
};

}  // namespace field_kinds

// The traits of each kind, befriended by TpCustomTable for the state the
// rules look at (browse or edit, certification, range reports).
template <db::TpDataKind>
struct FieldKindTraits;

// Texts and memos share their writes: each writes as its field's own kind.
struct TextWrites : field_kinds::Typed<std::string, std::string_view> {
  static std::optional<std::string> Prepare(TpCustomTable&, int, const TpFieldProps& p, Arg value) {
    return p.Kind == db::pdkMemo ? MemoTrimTrail(value) : std::string(value);
  }
  static void BeforeWrite(TpCustomTable& t, int fieldNo, const TpFieldProps& p, std::string& text);
};

template <>
struct FieldKindTraits<db::pdkString> : TextWrites {
  static Value Decode(const db::DbValue& v, const TpFieldProps&) {
    const std::string* s = field_kinds::AsText(v);
    return s ? *s : std::string();
  }
  static bool HasCalcReader(const TpFieldProps& p) { return static_cast<bool>(p.CalcStringRead); }
  static Value ReadCalculated(TpCustomTable& t, int fieldNo, const TpFieldProps& p) {
    return p.CalcStringRead(t, fieldNo);
  }
};

template <>
struct FieldKindTraits<db::pdkMemo> : TextWrites {
  static Value Decode(const db::DbValue& v, const TpFieldProps& p) {
    return FieldKindTraits<db::pdkString>::Decode(v, p);
  }
};

template <>
struct FieldKindTraits<db::pdkTAmount> : field_kinds::Typed<TAmount> {
  static bool Repairs(const TpCustomTable&, const TpFieldProps& p) { return !p.Calculated; }
  static Value Decode(const db::DbValue& v, const TpFieldProps&) { return TAmount::FromRaw(field_kinds::AsInt(v)); }
  static bool HasCalcReader(const TpFieldProps& p) { return static_cast<bool>(p.CalcAmountRead); }
  static Value ReadCalculated(TpCustomTable& t, int fieldNo, const TpFieldProps& p) {
    TAmount a = p.CalcAmountRead(t, fieldNo);
    if (p.DecimalsProc) {
      const int decimals = p.DecimalsProc(t, fieldNo);
      if (decimals < 4) a = AmountRound(decimals, a);
    }
    return a;
  }
  static std::optional<int64_t> Prepare(TpCustomTable& t, int fieldNo, const TpFieldProps& p, Arg value) {
    const int decimals = t.AmountDecimals(fieldNo, p);
    if (decimals < 4) value = AmountRound(decimals, value);
    return value.raw();
  }
};

template <>
struct FieldKindTraits<db::pdkInt32> : field_kinds::Typed<int64_t> {
  static bool Repairs(const TpCustomTable&, const TpFieldProps& p) { return p.Kind != db::pdkAutoInc && !p.Calculated; }
  static Value Decode(const db::DbValue& v, const TpFieldProps&) { return field_kinds::AsInt(v); }
  static std::optional<int64_t> Prepare(TpCustomTable&, int, const TpFieldProps&, Arg value) { return value; }
  // Programmatic writes in browse state are kept inside the declared range;
  // a value typed during editing is the editor's business.
  static void CorrectStored(TpCustomTable& t, const TpFieldProps& p, int64_t& value) {
    if (t.cursor_->state() != db::TableCursor::State::Browse || (value >= p.IntMin && value <= p.IntMax)) return;
    if (!t.suppressRangeReport_)
      t.system_->Services().LogRuntimeError(
          Format("FldWrInteger %s: %d out-of-range %d..%d", {p.Name, value, p.IntMin, p.IntMax}));
    value = std::clamp(value, p.IntMin, p.IntMax);
  }
};

// Dates, date-times and timestamps refuse a value that is no date.
template <class V>
struct DateChecks : field_kinds::Typed<V> {
  // No current record: today.
  static V NoRecord() { return SystemDate(); }
  static bool Repairs(const TpCustomTable& t, const TpFieldProps& p) { return !t.IsCertifying() && !p.Calculated; }
  // `services`: where to log, none for a table without its system.
  static void CheckDate(DataServices* services, const TpFieldProps& p, TpDateTime value, const char* accessor) {
    if (value == 0 || IsSplittableDate(value)) return;
    const std::string message = Format("%s %s: invalid date value", {accessor, p.Name});
    if (services) services->LogRuntimeError(message);
    throw EDateConvertError(message);
  }
};

template <>
struct FieldKindTraits<db::pdkDate> : DateChecks<TpDate> {
  static Value Decode(const db::DbValue& v, const TpFieldProps&) {
    bool ok;
    const int64_t days = field_kinds::AsInt(v, ok);
    return ok && IsSplittableDate(static_cast<double>(days)) ? static_cast<double>(days) : 0;
  }
  static std::optional<int64_t> Prepare(TpCustomTable& t, int, const TpFieldProps& p, Arg value) {
    CheckDate(t.system_ ? &t.system_->Services() : nullptr, p, value, "FldWrDate");
    return value == 0 ? 0 : DateSerial(value);
  }
  // A void date where none is allowed becomes the working date within the field's limits.
  static void CorrectStored(TpCustomTable& t, const TpFieldProps& p, int64_t& days) {
    if (t.cursor_->state() != db::TableCursor::State::Browse || days != 0 || p.VoidDateAllowed) return;
    TpDate date = t.GetWorkingDate();
    if (p.DateMin != 0 && date < p.DateMin) date = p.DateMin;
    if (p.DateMax != 0 && date > p.DateMax) date = p.DateMax;
    days = DateSerial(date);
    if (!t.suppressRangeReport_)
      t.system_->Services().LogRuntimeError(
          Format("FldWrDate %s: void date, while void not allowed: corrected", {p.Name}));
  }
};

template <>
struct FieldKindTraits<db::pdkTime> : field_kinds::Typed<TpTime> {
  static Value Decode(const db::DbValue& v, const TpFieldProps&) {
    const int64_t packed = field_kinds::AsInt(v);
    if (packed < 0 || packed > INT32_MAX) return 0;
    return TimeInt2Time(static_cast<int32_t>(packed), nullptr, true);
  }
  static std::optional<TpTime> Prepare(TpCustomTable&, int, const TpFieldProps&, Arg value) { return value; }
  static int64_t Encode(TpTime value) { return int64_t{Time2TimeInt(value)}; }
  static void CorrectStored(TpCustomTable& t, const TpFieldProps& p, TpTime& value) {
    if (t.cursor_->state() != db::TableCursor::State::Browse || (value >= p.TimeMin && value <= p.TimeMax)) return;
    if (!t.suppressRangeReport_)
      t.system_->Services().LogRuntimeError(
          Format("FldWrTime %s: %s out-of-range %s..%s",
                 {p.Name, Time2Long(value, 2), Time2Long(p.TimeMin, 2), Time2Long(p.TimeMax, 2)}));
    value = std::clamp(value, p.TimeMin, p.TimeMax);
  }
};

template <>
struct FieldKindTraits<db::pdkDateTime> : DateChecks<TpDateTime> {
  static Value Decode(const db::DbValue& v, const TpFieldProps&) { return field_kinds::ReadMs(v); }
  static std::optional<int64_t> Prepare(TpCustomTable& t, int, const TpFieldProps& p, Arg value) {
    CheckDate(t.system_ ? &t.system_->Services() : nullptr, p, value, "FldWrDateTime");
    return field_kinds::DateTimeToMs(value);
  }
};

template <>
struct FieldKindTraits<db::pdkTimeStamp> : DateChecks<TpTimeStamp> {
  static Value Decode(const db::DbValue& v, const TpFieldProps&) { return field_kinds::ReadMs(v); }
  // A stamp is never empty and never in the future.
  static std::optional<int64_t> Prepare(TpCustomTable& t, int, const TpFieldProps& p, Arg value) {
    CheckDate(t.system_ ? &t.system_->Services() : nullptr, p, value, "FldWrTimeStamp");
    const int64_t now = field_kinds::DateTimeToMs(SystemDateTime());
    const int64_t ms = field_kinds::DateTimeToMs(value);
    return value == 0 || ms > now ? now : ms;
  }
};

template <>
struct FieldKindTraits<db::pdkBoolean> : field_kinds::Typed<bool> {
  static bool Repairs(const TpCustomTable&, const TpFieldProps& p) { return !p.Calculated; }
  static Value Decode(const db::DbValue& v, const TpFieldProps&) { return field_kinds::AsInt(v) != 0; }
  static std::optional<int64_t> Prepare(TpCustomTable&, int, const TpFieldProps&, Arg value) { return value ? 1 : 0; }
};

template <>
struct FieldKindTraits<db::pdkOptionTag> : field_kinds::Typed<int> {
  static Value Decode(const db::DbValue& v, const TpFieldProps& p) {
    const std::string* s = field_kinds::AsText(v);
    if (!s || s->empty()) return 0;
    const auto at = p.OptionChars.find(*s);
    return at == std::string::npos ? 0 : static_cast<int>(utf8::Length(std::string_view(p.OptionChars).substr(0, at)));
  }
  // An option beyond the field's options writes the first; a field without options takes no write.
  static std::optional<std::string> Prepare(TpCustomTable& t, int, const TpFieldProps& p, Arg option) {
    const int count = static_cast<int>(utf8::Length(p.OptionChars));
    if (option < 0 || option >= count) {
      if (t.system_)
        t.system_->Services().LogRuntimeError(Format("FldWrOptTag %s: TOptionTag %d out of range for field %s",
                                                     {t.GetTableProps().BaseName, option, p.Name}));
      option = 0;
    }
    if (count == 0) return std::nullopt;
    return std::string(utf8::Substr(p.OptionChars, static_cast<std::size_t>(option), 1));
  }
};

template <>
struct FieldKindTraits<db::pdkSerialID> : field_kinds::Typed<std::string, std::string_view> {
  static Value Neutral() { return std::string(field_kinds::kEmptySerialID); }
  static Value NoRecord() { return Neutral(); }
  static bool Missing(const db::DbValue& v) {
    const std::string* s = field_kinds::AsText(v);
    return !s || s->size() != 8;
  }
  static bool Repairs(const TpCustomTable& t, const TpFieldProps& p) { return !t.IsCertifying() && !p.Calculated; }
  static Value Decode(const db::DbValue& v, const TpFieldProps&) { return *field_kinds::AsText(v); }
  // Empty is 00000000, longer is cut, invalid is refused (the pending marker is kept).
  static std::optional<std::string> Prepare(TpCustomTable& t, int, const TpFieldProps&, Arg value) {
    std::string id = value.empty() ? std::string(field_kinds::kEmptySerialID) : std::string(utf8::Left(value, 8));
    if (!IsValidSerialID(id) && id != kPendingSerialID) t.RaiseProgram(Format("attempt to write invalid SerialID [%s]", {value}));
    return id;
  }
};

// A picture's bytes as its writer made them; no bytes is no picture.
template <>
struct FieldKindTraits<db::pdkGraphic> : field_kinds::Defaults {
  using Value = std::string;
  using Arg = std::string_view;
  static Value NoRecord() { return {}; }
  static Value Neutral() { return {}; }
  static Value Decode(const db::DbValue& v, const TpFieldProps&) {
    if (const auto* b = std::get_if<db::Blob>(&v)) return b->bytes;
    return {};
  }
  static std::optional<db::Blob> Prepare(TpCustomTable&, int, const TpFieldProps&, Arg value) {
    return db::Blob{std::string(value)};
  }
};

// Primary codes are logged when empty and upper-cased (unless the table keeps
// lower case) after the comparison; a text wider than its field is refused, not cut.
inline void TextWrites::BeforeWrite(TpCustomTable& t, int fieldNo, const TpFieldProps& p, std::string& text) {
  if (p.Kind != db::pdkString) return;
  if (fieldNo < t.PrimaryKeyFieldCount()) {
    DataServices& services = t.System().Services();
    if (text.empty()) services.LogProgramError("FldWrString: writing empty-TpString to primary field");
    if (!t.GetTableProps().CertifyOptions.Has(coLowerCasePrimary) && field_kinds::MayChangeInUpperCase(text)) {
      const std::string written = text;
      if (StrConvertUpper(text))
        services.LogProgramError(Format("FldWrString: writing lower-case to primary field: %s", {written}));
    }
  }
  const db::PhysicalTable& physical = t.PhysicalTable();
  db::CheckFieldText(physical.baseName, physical.fields[static_cast<std::size_t>(fieldNo)], text);
}

}  // namespace kelm
