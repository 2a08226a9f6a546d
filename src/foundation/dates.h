#pragma once
// The calendar types of the system and the split of a date into a record and
// back. A date is a TpDateTime (days since 30 December 1899, 0 = no date);
// all calendar arithmetic is done on integers and never depends on the
// process time zone.
#include <cstdint>
#include <string_view>

#include "foundation/date_range.h"
#include "foundation/date_value.h"
#include "foundation/errors.h"

namespace kelm {

// Monday first. The platform's day number (1 = Sunday … 7 = Saturday) maps
// to it through 6, 0, 1, 2, 3, 4, 5.
enum TDayOfWeek : uint8_t {
  dwMonday,
  dwTuesday,
  dwWednesday,
  dwThursday,
  dwFriday,
  dwSaturday,
  dwSunday,
};

// Zero-based month index.
enum TpMonth : uint8_t {
  mJanuary,
  mFebruary,
  mMarch,
  mApril,
  mMay,
  mJune,
  mJuly,
  mAugust,
  mSeptember,
  mOctober,
  mNovember,
  mDecember,
};

struct TpDateRec {
  uint16_t Day;
  TpMonth xMonth;
  uint16_t Year;
  uint16_t nMonth;  // 1..12
  TDayOfWeek DoWeek;

  constexpr bool operator==(const TpDateRec&) const = default;
};

// The record of the empty date.
inline constexpr TpDateRec EmptyDateRec{0, static_cast<TpMonth>(255), 0, 0, static_cast<TDayOfWeek>(255)};

// A date with a time of day, as the date-time parser reads it.
struct TpDateTimeRec {
  TpDateRec Date;
  uint16_t Hour;
  uint16_t Minute;
  uint16_t Second;
  uint16_t MSec;
};

// The four text styles of Date2Str.
enum TDateFormat : uint8_t {
  dfShortFormat,
  dfLongFormat,
  dfPackedFormat,
  dfPackedFormatY2Digits,
};

// The order of the numbers of an imported date text.
enum TShortDateFormat : uint8_t {
  adfDayMonthYear,
  adfMonthDayYear,
  adfYearMonthDay,
};
inline constexpr std::string_view ShortDateFormatCodes = "dmy";
inline constexpr std::string_view ShortDateFormatNames[] = {"day/month/year", "month/day/year", "year/month/day"};

enum TTimePeriodKind : uint8_t {
  tpkDays,
  tpkWeeks,
  tpkMonths,
  tpkYears,
};
inline constexpr std::string_view TimePeriodKindCodes = "DWMY";
inline constexpr std::string_view TimePeriodKindNames[] = {"day", "week", "month", "year"};

// An elapsed span.
struct TYearMonthCount {
  int32_t YearNb;
  int32_t MonthNb;
  int32_t DayNb;
};

// Option characters of the day of week (Monday = "1") and month (October = "A").
inline constexpr std::string_view DayOfWeekCodes = "1234567";
inline constexpr std::string_view MonthCodes = "123456789ABC";

// The text of the empty date.
inline constexpr std::string_view NoDateText = "(no date)";

// A date that cannot be split or built (impossible day, year outside 1..9999).
class EDateConvertError : public TpExceptionRuntime {
 public:
  using TpExceptionRuntime::TpExceptionRuntime;
};

// The system range: 1 January 1925 to 31 December 2099.
constexpr TpDate SystemMinDate() { return kSystemMinDate; }
constexpr TpDate SystemMaxDate() { return kSystemMaxDate; }

// A date below the minimum becomes the minimum, one above the maximum the maximum.
void DateForceInRange(TpDate& date, TpDate minimum, TpDate maximum);
constexpr TpDate MaxDate(TpDate a, TpDate b) { return a > b ? a : b; }
constexpr TpDate MinDate(TpDate a, TpDate b) { return a < b ? a : b; }
constexpr bool DateBetween(TpDate date, TpDate low, TpDate high) { return low <= date && date <= high; }

// Splits a date (its time of day ignored); the empty date gives EmptyDateRec.
// A value outside years 1..9999 raises EDateConvertError.
TpDateRec Date2DateRec(TpDateTime date);
// Builds the date of Day, xMonth + 1 and Year; years 0..99 follow the
// two-digit-year rule. An impossible date raises EDateConvertError.
TpDate DateRec2Date(const TpDateRec& rec);
// The same with the time of day; an impossible time raises EDateConvertError.
TpDateTime DateRec2DateTime(const TpDateTimeRec& rec);
// Compares year, then month, then day: 0 when a is earlier, 1 when equal, 2 when later.
int DateRecCompare(const TpDateRec& a, const TpDateRec& b);

// The day serial of a date (its whole part); the calendar routines work on it.
int32_t DateSerial(TpDateTime date);
// Whether the value is a date the calendar can split (years 1..9999).
bool IsSplittableDate(TpDateTime date);
// Splits a date-time into its day serial and its time of day in milliseconds
// (rounded to the millisecond; a time that rounds to midnight moves to the
// next day). An unsplittable value raises EDateConvertError.
void DateTimeSplit(TpDateTime value, int32_t& serial, uint32_t& msOfDay);

}  // namespace kelm
