#pragma once
// Bounds of months, quarters and years; month arithmetic that keeps month
// ends; day counts, ages and periods. Results are whole dates (the time of
// day of an argument is dropped). Where an argument date may be empty, an
// empty date means today as stated.
#include <cstdint>
#include <string>

#include "foundation/amount.h"
#include "foundation/dates.h"

namespace kelm {

// 28 to 31. A month outside 1..12 (or 0..11 for TpMonth) raises TpExceptionProgram.
int LastDayInMonth(int year, int month);
int LastDayInMonth(int year, TpMonth month);

// Day 1 of the date's month; the empty date stays empty.
TpDate FirstDayOfMonth(TpDate date);
TpDate FirstDayOfMonth(int year, int month);
// The last day of the date's month; the empty date raises TpExceptionProgram.
TpDate LastDayOfMonth(TpDate date);
TpDate LastDayOfMonth(int year, int month);
// The quarter and year bounds; the empty date raises TpExceptionProgram.
TpDate FirstDayOfQuarter(TpDate date);
TpDate FirstDayOfQuarter(int year, int month);
TpDate LastDayOfQuarter(TpDate date);
TpDate LastDayOfQuarter(int year, int month);
TpDate FirstDayOfYear(TpDate date);
TpDate FirstDayOfYear(int year);
TpDate LastDayOfYear(TpDate date);
TpDate LastDayOfYear(int year);
// 365 or 366.
int DaysInYear(TpDate date);
int DaysInYear(int year);

// Moves the date by n months (backwards when negative). A month end stays a
// month end (28 February 2015 + 1 is 31 March); another day is kept, cut to
// the new month's length (31 January 2016 + 1 is 29 February). n = 0 returns
// the date unchanged; the empty date stays empty.
TpDate DateSkipMonths(int months, TpDate date);
// Whole months from `from` to `to` (one more when the starting month counts).
int MonthsSince(bool countStartingMonth, TpDate from, TpDate to);
// Whole years from the birth date to the reference date (today when empty).
int YearsAgeNow(TpDate birth, TpDate reference);
// Years and months from `from` to `to` (today when empty); DayNb untouched.
void LifeBetween(TYearMonthCount& span, TpDate from, TpDate to);

// The share of a year that a period covers.
struct TYearFraction {
  TAmount Numerator;
  int32_t Denominator = 1;
};
// Whole months (first day of a month to last day of a month) over 12,
// otherwise days over the days of the end date's year. Meant for a period
// within one calendar year.
void PercentOfyear(TYearFraction& fraction, TpDate from, TpDate to);

// date + days, then on day `dayOfMonth` (cut to the month's length) of that
// month, or of the next month when the day was beyond it.
TpDate DateAfterNbofDaysInDayOfMonth(int dayOfMonth, int days, TpDate date);
// The same from DateSkipMonths(months, date).
TpDate DateAfterNbofMonthsInDayOfMonth(int dayOfMonth, int months, TpDate date);
// The first date on or after date + days that falls on `day`.
TpDate DateFirstDayOfWeekAfterNbrofDays(TDayOfWeek day, int days, TpDate date);
// The first date on or after DateSkipMonths(months, date) that falls on `day`.
TpDate DateFirstDayOfWeekAfterNbrofMonths(TDayOfWeek day, int months, TpDate date);

// to − from (+1 when both ends count); 0 when from is after to. An empty
// `to` means today, an empty `from` 1 January of today's year.
int DaysBetween2Dates(bool countBothEnds, TpDate from, TpDate to);
// to − from for two dates of one year; dates of two years raise TpExceptionProgram.
int GetDayDifferenceBetween2Dates(const TpDateRec& from, const TpDateRec& to);
// The number of days of a period of `count` days, weeks, months or years
// starting at `start`; any other kind gives 1.
int DaysAfterGivenPeriod(int count, TTimePeriodKind kind, TpDate start);

// The distance of an expiry date from the reference date (today when empty)
// in words: "will expire today", "has expired yesterday", "will expire in 14
// weeks", "has expired since 1 year 1 month", in the interface language
// (the counted words stay English). The empty expiry date gives the empty text.
std::string HowLongExpiryDateFromToday(TpDate expiry, TpDate reference);

}  // namespace kelm
