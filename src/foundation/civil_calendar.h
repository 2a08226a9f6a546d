#pragma once
// Integer calendar arithmetic on the proleptic Gregorian calendar. A date
// serial counts days since 30 December 1899 (the whole part of TpDateTime).
// Everything is constexpr and independent of the process time zone.
#include <cstdint>

namespace kelm::civil {

// Dates the platform value can hold: years 1 to 9999.
inline constexpr int kFirstYear = 1;
inline constexpr int kLastYear = 9999;

constexpr bool IsLeapYear(int year) {
  return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
}

// Days in month (1..12) of year; 0 for a month outside 1..12.
constexpr int DaysInMonth(int year, int month) {
  constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (month < 1 || month > 12) return 0;
  return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

constexpr bool IsValidDate(int year, int month, int day) {
  return year >= kFirstYear && year <= kLastYear && day >= 1 && day <= DaysInMonth(year, month);
}

// Serial of a valid civil date (days since 30 December 1899).
constexpr int32_t SerialFromCivil(int year, int month, int day) {
  // Days from 1 March of year 0, shifted so that 1970-01-01 is 0.
  const int y = month <= 2 ? year - 1 : year;
  const int era = (y >= 0 ? y : y - 399) / 400;
  const int yoe = y - era * 400;
  const int doy = (153 * (month > 2 ? month - 3 : month + 9) + 2) / 5 + day - 1;
  const int doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  const int32_t daysSince1970 = era * 146097 + doe - 719468;
  return daysSince1970 + 25569;
}

struct CivilDate {
  int year;
  int month;  // 1..12
  int day;
};

constexpr CivilDate CivilFromSerial(int32_t serial) {
  const int32_t z = serial - 25569 + 719468;
  const int32_t era = (z >= 0 ? z : z - 146096) / 146097;
  const int32_t doe = z - era * 146097;
  const int32_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const int32_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const int32_t mp = (5 * doy + 2) / 153;
  const int day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  const int month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  const int year = static_cast<int>(yoe + era * 400 + (month <= 2 ? 1 : 0));
  return {year, month, day};
}

// Monday = 0 … Sunday = 6. Serial 0 (30 December 1899) was a Saturday.
constexpr int WeekdayFromSerial(int32_t serial) {
  const int r = static_cast<int>((serial % 7 + 7) % 7);
  return (r + 5) % 7;
}

inline constexpr int32_t kFirstSerial = SerialFromCivil(kFirstYear, 1, 1);
inline constexpr int32_t kLastSerial = SerialFromCivil(kLastYear, 12, 31);

static_assert(SerialFromCivil(1899, 12, 30) == 0);
static_assert(SerialFromCivil(1900, 1, 1) == 2);
static_assert(kFirstSerial == -693593 && kLastSerial == 2958465);
static_assert(WeekdayFromSerial(SerialFromCivil(2015, 1, 5)) == 0);  // a Monday

}  // namespace kelm::civil
