#include "ui/editors/calendar_model.h"

#include <algorithm>
#include <cmath>

#include "foundation/civil_calendar.h"
#include "foundation/date_names.h"
#include "foundation/format.h"

namespace kelm {

namespace {

civil::CivilDate Split(TpDate date) { return civil::CivilFromSerial(static_cast<int32_t>(std::floor(date))); }

}  // namespace

void TCalendarSheet::UpdateDisplay(TpDate date) {
  date_ = date;
  const civil::CivilDate c = Split(date);
  const int firstWeekday = civil::WeekdayFromSerial(civil::SerialFromCivil(c.year, c.month, 1));
  firstDayOffset_ = (firstWeekday - startOfWeek_ + 7) % 7;
}

int TCalendarSheet::GetDayInCell(int col, int row) const {
  const int day = (row - 1) * 7 + col - firstDayOffset_ + 1;
  const civil::CivilDate c = Split(date_);
  return day >= 1 && day <= civil::DaysInMonth(c.year, c.month) ? day : 0;
}

void TCalendarSheet::CellOfDay(int day, int& col, int& row) const {
  col = (day + firstDayOffset_ - 1) % 7;
  row = (day + firstDayOffset_ - 1) / 7 + 1;
}

std::string TCalendarSheet::MonthYearCaption() const {
  return Format("%s %d", {MonthNameFromDate(true, date_), Split(date_).year});
}

TpDate TCalendarSheet::IncDecDate(TpDate date, bool forward, TCalendarUnit unit) {
  civil::CivilDate c = Split(date);
  if (unit == TCalendarUnit::Month) {
    c.month += forward ? 1 : -1;
    if (c.month > 12) {
      c.month = 1;
      ++c.year;
    } else if (c.month < 1) {
      c.month = 12;
      --c.year;
    }
  } else {
    c.year += forward ? 1 : -1;
  }
  c.day = std::min(c.day, civil::DaysInMonth(c.year, c.month));
  return civil::SerialFromCivil(c.year, c.month, c.day);
}

}  // namespace kelm
