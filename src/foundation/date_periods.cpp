#include "foundation/date_periods.h"

#include "foundation/civil_calendar.h"
#include "foundation/format.h"
#include "foundation/multi_language.h"
#include "foundation/system_clock.h"

namespace kelm {

namespace {

civil::CivilDate Civil(int32_t serial) { return civil::CivilFromSerial(serial); }

civil::CivilDate CivilOfDate(TpDate date) { return Civil(DateSerial(date)); }

civil::CivilDate CivilOfNonEmpty(TpDate date, const char* routine) {
  if (date == 0) throw TpExceptionProgram(Format("%s: the empty date is not allowed", {routine}));
  return CivilOfDate(date);
}

int32_t Make(int year, int month, int day) {
  if (!civil::IsValidDate(year, month, day)) {
    throw EDateConvertError(Format("invalid date: day %d, month %d, year %d", {day, month, year}));
  }
  return civil::SerialFromCivil(year, month, day);
}

int MonthLength(int year, int month) {
  if (month < 1 || month > 12) throw TpExceptionProgram(Format("LastDayInMonth: month %d out of range", {month}));
  return civil::DaysInMonth(year, month);
}

bool IsMonthEnd(const civil::CivilDate& c) { return c.day == civil::DaysInMonth(c.year, c.month); }

// The month `months` after (year, month), as a year and a month 1..12.
void MoveMonth(int& year, int& month, int64_t months) {
  const int64_t index = int64_t{month} - 1 + months;
  const int64_t yearShift = index >= 0 ? index / 12 : -((-index + 11) / 12);
  const int64_t y = year + yearShift;
  if (y < civil::kFirstYear || y > civil::kLastYear) {
    throw EDateConvertError(Format("date outside the calendar: year %d", {static_cast<long long>(y)}));
  }
  year = static_cast<int>(y);
  month = static_cast<int>(index - yearShift * 12) + 1;
}

// Month arithmetic that keeps month ends.
int32_t SkipMonths(int64_t months, int32_t serial) {
  civil::CivilDate c = Civil(serial);
  const bool monthEnd = IsMonthEnd(c);
  MoveMonth(c.year, c.month, months);
  const int length = civil::DaysInMonth(c.year, c.month);
  return Make(c.year, c.month, monthEnd || c.day > length ? length : c.day);
}

// Plain month arithmetic: the day kept, cut to the new month's length.
int32_t AddMonths(int64_t months, int32_t serial) {
  civil::CivilDate c = Civil(serial);
  MoveMonth(c.year, c.month, months);
  const int length = civil::DaysInMonth(c.year, c.month);
  return Make(c.year, c.month, c.day > length ? length : c.day);
}

int32_t Today() { return static_cast<int32_t>(SystemDate()); }

// Day `dayOfMonth` (cut to the month's length) of the month of `serial`, and
// one month on (by `nextMonth`) when the day of `serial` was beyond it.
int32_t OnDayOfMonth(int dayOfMonth, int32_t serial, int32_t (*nextMonth)(int64_t, int32_t)) {
  const civil::CivilDate c = Civil(serial);
  const int length = civil::DaysInMonth(c.year, c.month);
  const int32_t result = Make(c.year, c.month, dayOfMonth < length ? dayOfMonth : length);
  return c.day > dayOfMonth ? nextMonth(1, result) : result;
}

std::string CountOf(int count, const char* name) {
  return Format("%d %s", {count, count > 1 ? std::string(name) + "s" : std::string(name)});
}

}  // namespace

int LastDayInMonth(int year, int month) { return MonthLength(year, month); }

int LastDayInMonth(int year, TpMonth month) { return MonthLength(year, int{month} + 1); }

TpDate FirstDayOfMonth(TpDate date) {
  if (date == 0) return 0;
  const civil::CivilDate c = CivilOfDate(date);
  return Make(c.year, c.month, 1);
}

TpDate FirstDayOfMonth(int year, int month) { return Make(year, month, 1); }

TpDate LastDayOfMonth(TpDate date) {
  const civil::CivilDate c = CivilOfNonEmpty(date, "LastDayOfMonth");
  return LastDayOfMonth(c.year, c.month);
}

TpDate LastDayOfMonth(int year, int month) { return Make(year, month, MonthLength(year, month)); }

TpDate FirstDayOfQuarter(TpDate date) {
  const civil::CivilDate c = CivilOfNonEmpty(date, "FirstDayOfQuarter");
  return FirstDayOfQuarter(c.year, c.month);
}

TpDate FirstDayOfQuarter(int year, int month) {
  MonthLength(year, month);
  return Make(year, (month - 1) / 3 * 3 + 1, 1);
}

TpDate LastDayOfQuarter(TpDate date) {
  const civil::CivilDate c = CivilOfNonEmpty(date, "LastDayOfQuarter");
  return LastDayOfQuarter(c.year, c.month);
}

TpDate LastDayOfQuarter(int year, int month) {
  MonthLength(year, month);
  return LastDayOfMonth(year, (month - 1) / 3 * 3 + 3);
}

TpDate FirstDayOfYear(TpDate date) { return FirstDayOfYear(CivilOfNonEmpty(date, "FirstDayOfYear").year); }

TpDate FirstDayOfYear(int year) { return Make(year, 1, 1); }

TpDate LastDayOfYear(TpDate date) { return LastDayOfYear(CivilOfNonEmpty(date, "LastDayOfYear").year); }

TpDate LastDayOfYear(int year) { return Make(year, 12, 31); }

int DaysInYear(TpDate date) { return DaysInYear(CivilOfNonEmpty(date, "DaysInYear").year); }

int DaysInYear(int year) { return civil::IsLeapYear(year) ? 366 : 365; }

TpDate DateSkipMonths(int months, TpDate date) {
  if (months == 0 || date == 0) return date;
  return SkipMonths(months, DateSerial(date));
}

int MonthsSince(bool countStartingMonth, TpDate from, TpDate to) {
  const int32_t end = DateSerial(to);
  int32_t moving = DateSerial(from);
  if (!countStartingMonth) moving = AddMonths(1, moving);
  int count = 0;
  while (moving <= end) {
    ++count;
    moving = SkipMonths(1, moving);
  }
  return count;
}

int YearsAgeNow(TpDate birth, TpDate reference) {
  const civil::CivilDate b = CivilOfDate(birth);
  const civil::CivilDate r = reference == 0 ? Civil(Today()) : CivilOfDate(reference);
  int years = r.year - b.year;
  if (r.month < b.month || (r.month == b.month && r.day < b.day)) --years;
  return years;
}

void LifeBetween(TYearMonthCount& span, TpDate from, TpDate to) {
  const int months = MonthsSince(false, from, to == 0 ? Today() : to);
  span.YearNb = months / 12;
  span.MonthNb = months % 12;
}

void PercentOfyear(TYearFraction& fraction, TpDate from, TpDate to) {
  const int32_t f = DateSerial(from);
  const int32_t t = DateSerial(to);
  const civil::CivilDate cf = Civil(f);
  const civil::CivilDate ct = Civil(t);
  if (cf.day == 1 && IsMonthEnd(ct)) {
    fraction.Numerator = TAmount::FromUnits(ct.month - cf.month + 1);
    fraction.Denominator = 12;
  } else {
    fraction.Numerator = TAmount::FromUnits(int64_t{t} - f + 1);
    fraction.Denominator = DaysInYear(ct.year);
  }
}

TpDate DateAfterNbofDaysInDayOfMonth(int dayOfMonth, int days, TpDate date) {
  return OnDayOfMonth(dayOfMonth, DateSerial(date) + days, SkipMonths);
}

TpDate DateAfterNbofMonthsInDayOfMonth(int dayOfMonth, int months, TpDate date) {
  const int32_t serial = DateSerial(date);
  return OnDayOfMonth(dayOfMonth, months == 0 ? serial : SkipMonths(months, serial), AddMonths);
}

TpDate DateFirstDayOfWeekAfterNbrofDays(TDayOfWeek day, int days, TpDate date) {
  const int32_t start = DateSerial(date) + days;
  return start + (int{day} - civil::WeekdayFromSerial(start) + 7) % 7;
}

TpDate DateFirstDayOfWeekAfterNbrofMonths(TDayOfWeek day, int months, TpDate date) {
  return DateFirstDayOfWeekAfterNbrofDays(day, 0, DateSkipMonths(months, date));
}

int DaysBetween2Dates(bool countBothEnds, TpDate from, TpDate to) {
  const int32_t t = to == 0 ? Today() : DateSerial(to);
  const int32_t f = from == 0 ? Make(Civil(Today()).year, 1, 1) : DateSerial(from);
  if (f > t) return 0;
  return t - f + (countBothEnds ? 1 : 0);
}

int GetDayDifferenceBetween2Dates(const TpDateRec& from, const TpDateRec& to) {
  if (from.Year != to.Year) {
    throw TpExceptionProgram(
        Format("GetDayDifferenceBetween2Dates: years %d and %d differ", {int{from.Year}, int{to.Year}}));
  }
  return Make(to.Year, to.xMonth + 1, to.Day) - Make(from.Year, from.xMonth + 1, from.Day);
}

int DaysAfterGivenPeriod(int count, TTimePeriodKind kind, TpDate start) {
  switch (kind) {
    case tpkDays:
      return DaysBetween2Dates(true, start, start + count - 1);
    case tpkWeeks:
      return DaysBetween2Dates(true, start, start + 7 * count - 1);
    case tpkMonths:
    case tpkYears: {
      const int months = kind == tpkYears ? 12 * count : count;
      const TpDate end = DateAfterNbofMonthsInDayOfMonth(CivilOfDate(start).day, months, start);
      return DaysBetween2Dates(true, start, end - 1);
    }
  }
  return 1;
}

std::string HowLongExpiryDateFromToday(TpDate expiry, TpDate reference) {
  if (expiry == 0) return {};
  const int32_t e = DateSerial(expiry);
  const int32_t r = reference == 0 ? Today() : DateSerial(reference);
  const bool passed = e <= r;
  const int32_t days = passed ? r - e : e - r;
  if (days == 0) return XFormat("will expire today");
  if (days == 1) return passed ? XFormat("has expired yesterday") : XFormat("will expire tomorrow");
  const int months = MonthsSince(false, passed ? e : r, passed ? r : e);
  const int years = months / 12;
  const int rest = months % 12;
  std::string span;
  if (years < 1) {
    span = days < 91 ? CountOf(days, "day") : CountOf(days / 7, "week");
  } else if (rest != 0) {
    span = CountOf(years, "year") + " " + CountOf(rest, "month");
  } else {
    span = CountOf(years, "year");
  }
  return passed ? XFormat("has expired since %s", {span}) : XFormat("will expire in %s", {span});
}

}  // namespace kelm
