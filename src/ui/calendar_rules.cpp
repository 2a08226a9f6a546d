#include "ui/calendar_rules.h"

#include <algorithm>

#include "foundation/civil_calendar.h"

namespace kelm {
namespace {

// 1 = Sunday … 7 = Saturday.
int SundayFirstWeekday(int year, int month, int day) {
  return (civil::WeekdayFromSerial(civil::SerialFromCivil(year, month, day)) + 1) % 7 + 1;
}

TCalendarDate KeepDay(int year, int month, int day) {
  return {year, month, std::min(day, civil::DaysInMonth(year, month))};
}

}  // namespace

int MonthSheetOffset(int year, int month, int startOfWeek) {
  const int offset = 2 - (SundayFirstWeekday(year, month, 1) - startOfWeek + 7) % 7;
  return offset == 2 ? -5 : offset;
}

TSheetCell MonthSheetCellOfDay(int day, int offset) { return {(day - offset) % 7, (day - offset) / 7 + 1}; }

int MonthSheetDayAt(int col, int row, int offset, int daysInMonth) {
  const int n = offset + col + (row - 1) * 7;
  return n >= 1 && n <= daysInMonth ? n : 0;
}

TCalendarDate ChangeMonth(const TCalendarDate& date, int delta) {
  // From the last day forward or the first day back, one day lands in the month wanted.
  int year = date.year, month = date.month + (delta > 0 ? 1 : -1);
  if (month > 12) month = 1, ++year;
  if (month < 1) month = 12, --year;
  return KeepDay(year, month, date.day);
}

TCalendarDate ChangeYear(const TCalendarDate& date, int delta) {
  const int day = date.month == 2 && date.day == 29 ? 28 : date.day;
  return {date.year + delta, date.month, day};
}

std::optional<TCalendarDate> SetDateElement(const TCalendarDate& date, TDateElement element, int value) {
  if (value < 1) return std::nullopt;
  switch (element) {
    case TDateElement::Year:
      if (value == date.year || value > civil::kLastYear) return std::nullopt;
      return KeepDay(value, date.month, date.day);
    case TDateElement::Month:
      if (value == date.month || value > 12) return std::nullopt;
      return KeepDay(date.year, value, date.day);
    case TDateElement::Day:
      if (value == date.day || value > civil::DaysInMonth(date.year, date.month)) return std::nullopt;
      return TCalendarDate{date.year, date.month, value};
  }
  return std::nullopt;
}

int YearDispFirstColumn(int year, int month, int startDayOfWeek) {
  return 1 + (SundayFirstWeekday(year, month, 1) - startDayOfWeek + 5 + 7) % 7;
}

int YearDispWeekdayOfColumn(int col, int startDayOfWeek) { return (col + startDayOfWeek - 1) % 7; }

TYearDispLayout TYearDispLayout::Of(int width, int height, bool useFreeSpace) {
  TYearDispLayout l{};
  l.unitWidth = std::max(width / 41, 1);
  l.unitHeight = std::max(height / 13, 1);
  l.monthColumnWidth = useFreeSpace ? width - 37 * l.unitWidth : 4 * l.unitWidth;
  l.headingHeight = useFreeSpace ? height - 12 * l.unitHeight : l.unitHeight;
  return l;
}

TYearDispLayout::Rect TYearDispLayout::CellRect(int col, int row) const {
  return {col == 0 ? 0 : monthColumnWidth + (col - 1) * unitWidth, row == 0 ? 0 : headingHeight + (row - 1) * unitHeight,
          col == 0 ? monthColumnWidth : unitWidth, row == 0 ? headingHeight : unitHeight};
}

int TYearDispLayout::ColumnAt(int x) const {
  return x < monthColumnWidth ? 0 : std::min(37, 1 + (x - monthColumnWidth) / unitWidth);
}

int TYearDispLayout::RowAt(int y) const { return y < headingHeight ? 0 : std::min(12, 1 + (y - headingHeight) / unitHeight); }

bool TYearDispColorRules::IsDayOff(int col) const {
  const int weekday = YearDispWeekdayOfColumn(col, startDayOfWeek);
  return (dayOff != kYearDispNoDay && dayOff == weekday) || (dayOff2 != kYearDispNoDay && dayOff2 == weekday);
}

TYearCellColor TYearDispColorRules::ColorOf(int col, int row, bool hasDay, bool custom) const {
  if (col == 0) return TYearCellColor::Month;
  if (row == 0) return IsDayOff(col) ? TYearCellColor::WeekendHeading : TYearCellColor::Heading;
  if (hasDay && custom) return TYearCellColor::Custom;
  if (IsDayOff(col)) return !hasDay && noDayPriority ? TYearCellColor::NoDay : TYearCellColor::Weekend;
  return hasDay ? TYearCellColor::Day : TYearCellColor::NoDay;
}

}  // namespace kelm
