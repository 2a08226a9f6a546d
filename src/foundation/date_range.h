#pragma once
// The system's date range and its two-digit-year rule. Every routine that
// limits, expands or scans years reads these constants, and nothing else.
#include "foundation/civil_calendar.h"
#include "foundation/date_value.h"

namespace kelm {

inline constexpr int kSystemMinYear = 1925;
inline constexpr int kSystemMaxYear = 2099;

// Two-digit years: 00 to 68 mean 2000 to 2068, 69 to 99 mean 1969 to 1999.
inline constexpr int kTwoDigitYearPivot = 69;

// A number typed into a date grows no larger than this; a further digit
// closes it (so a year keeps four digits up to the last year of the range).
inline constexpr int kDateScanMaxNumber = kSystemMaxYear;

inline constexpr TpDate kSystemMinDate = civil::SerialFromCivil(kSystemMinYear, 1, 1);
inline constexpr TpDate kSystemMaxDate = civil::SerialFromCivil(kSystemMaxYear, 12, 31);

// The four-digit year of a year given with two digits; other years unchanged.
constexpr int ExpandTwoDigitYear(int year) {
  if (year < 0 || year > 99) return year;
  return year < kTwoDigitYearPivot ? 2000 + year : 1900 + year;
}

}  // namespace kelm
