#pragma once
// The arithmetic of the month calendar and the year display, without
// widgets: where a day sits on the sheet, how a date moves by months and
// years, how the year display divides its area. Weekday numbers here are
// the calendar's own: 0 = Sunday for the month sheet; the year display
// counts 0 = Monday … 6 = Sunday, 7 = none.
#include <optional>

namespace kelm {

struct TCalendarDate {
  int year, month, day;
  bool operator==(const TCalendarDate&) const = default;
};

// ---- Month sheet ----

// The day number shown in the first column of the first week row, less one
// (-5 … 1): day n sits in week row (n - offset) div 7 + 1, column (n - offset) mod 7.
int MonthSheetOffset(int year, int month, int startOfWeek);
struct TSheetCell {
  int col, row;
  bool operator==(const TSheetCell&) const = default;
};
TSheetCell MonthSheetCellOfDay(int day, int offset);
// The day shown in a cell of a week row (1 … 6), 0 when the cell is empty.
int MonthSheetDayAt(int col, int row, int offset, int daysInMonth);

// A month ahead or back; the day is kept when the month reached has it, else its last day.
TCalendarDate ChangeMonth(const TCalendarDate& date, int delta);
// A year ahead or back; 29 February becomes 28 first.
TCalendarDate ChangeYear(const TCalendarDate& date, int delta);

enum class TDateElement { Year = 1, Month = 2, Day = 3 };
// Setting the year, month or day: values below 1, a month above 12, a day
// beyond the month and an unchanged value change nothing (empty). A year or
// month whose month is shorter than the day takes that month's last day.
std::optional<TCalendarDate> SetDateElement(const TCalendarDate& date, TDateElement element, int value);

// ---- Year display ----

inline constexpr int kYearDispNoDay = 7;  // "none" for a weekly day off

// The column (1 … 37) of the first day of a month.
int YearDispFirstColumn(int year, int month, int startDayOfWeek);
// The weekday (0 = Monday) of a day column.
int YearDispWeekdayOfColumn(int col, int startDayOfWeek);

// How the display divides its area: month names in column 0, the heading in row 0.
struct TYearDispLayout {
  int unitWidth, unitHeight, monthColumnWidth, headingHeight;
  static TYearDispLayout Of(int width, int height, bool useFreeSpace);
  struct Rect {
    int x, y, width, height;
  };
  Rect CellRect(int col, int row) const;
  // The cell under a point: column 0 … 37, row 0 … 12.
  int ColumnAt(int x) const;
  int RowAt(int y) const;
};

// Which of the display's colours fills a cell.
enum class TYearCellColor { Month, Custom, Heading, WeekendHeading, Day, NoDay, Weekend };
struct TYearDispColorRules {
  int startDayOfWeek = 0, dayOff = 6, dayOff2 = 5;
  bool noDayPriority = false;
  bool IsDayOff(int col) const;
  // `hasDay`: the cell shows a day; `custom`: that day carries its own colour.
  TYearCellColor ColorOf(int col, int row, bool hasDay, bool custom) const;
};

}  // namespace kelm
