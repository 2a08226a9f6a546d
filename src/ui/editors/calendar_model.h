#pragma once
// The arithmetic of the calendar that drops down under a date editor: which
// cell of the 7 × 7 day grid (a row of day names over six week rows) shows
// which day, steps of a month or a year that keep the day within the new
// month, the month-and-year caption and the first day of the week of the
// installation's region.
#include <string>

#include "foundation/date_value.h"

namespace kelm {

enum class TCalendarUnit { Month, Year };

class TCalendarSheet {
 public:
  // startOfWeek: 0 = Monday ... 6 = Sunday, the day of the first column.
  explicit TCalendarSheet(int startOfWeek = 0) : startOfWeek_(startOfWeek) {}

  int StartOfWeek() const { return startOfWeek_; }
  // Recomputes the first-day offset for the month of the date.
  void UpdateDisplay(TpDate date);
  TpDate ShownDate() const { return date_; }
  int FirstDayOffset() const { return firstDayOffset_; }
  // The day of the month in a cell (row 0 holds the day names), 0 for none.
  int GetDayInCell(int col, int row) const;
  void CellOfDay(int day, int& col, int& row) const;
  // The day index (0 = Monday) named in a column's title.
  int DayOfColumn(int col) const { return (startOfWeek_ + col) % 7; }
  // Caption: "December 2025".
  std::string MonthYearCaption() const;

  // One month or one year forward or back; a day beyond the new month's last
  // day becomes that last day.
  static TpDate IncDecDate(TpDate date, bool forward, TCalendarUnit unit);
  // Saturday in the regions whose week starts on Saturday, else Monday.
  static int StartOfWeekForRegion(bool weekStartsOnSaturday) { return weekStartsOnSaturday ? 5 : 0; }

 private:
  int startOfWeek_;
  int firstDayOffset_ = 0;
  TpDate date_ = 0;
};

}  // namespace kelm
