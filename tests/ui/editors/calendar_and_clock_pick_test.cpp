// The calendar drop-down's day grid and steps, and the clock drop-down's picks.
#include <gtest/gtest.h>

#include "support/test_app_services.h"
#include "foundation/civil_calendar.h"
#include "foundation/date_text.h"
#include "ui/editors/calendar_model.h"
#include "ui/editors/clock_pick.h"

namespace kelm {
namespace {

TpDate D(int day, int month, int year) { return civil::SerialFromCivil(year, month, day); }
constexpr TpTime T(int h, int m) { return static_cast<TpTime>(h * 3600 + m * 60); }

TEST(CalendarSheet, Steps) {
  test::TestAppServices services;
  struct {
    TpDate from;
    bool forward;
    TCalendarUnit unit;
    TpDate to;
  } const cases[] = {
      {D(31, 1, 2025), true, TCalendarUnit::Month, D(28, 2, 2025)},
      {D(29, 2, 2024), true, TCalendarUnit::Year, D(28, 2, 2025)},
      {D(15, 12, 2025), true, TCalendarUnit::Month, D(15, 1, 2026)},
      {D(31, 1, 2025), false, TCalendarUnit::Month, D(31, 12, 2024)},
      {D(31, 3, 2025), false, TCalendarUnit::Month, D(28, 2, 2025)},
      {D(1, 6, 2025), false, TCalendarUnit::Year, D(1, 6, 2024)},
  };
  for (const auto& c : cases)
    EXPECT_EQ(Date2Pack(TCalendarSheet::IncDecDate(c.from, c.forward, c.unit)), Date2Pack(c.to));
}

TEST(CalendarSheet, CellsAndWeekStart) {
  test::TestAppServices services;
  // 1 February 2025 is a Saturday.
  TCalendarSheet monday(TCalendarSheet::StartOfWeekForRegion(false));
  monday.UpdateDisplay(D(10, 2, 2025));
  EXPECT_EQ(monday.FirstDayOffset(), 5);
  EXPECT_EQ(monday.GetDayInCell(5, 1), 1);
  EXPECT_EQ(monday.GetDayInCell(4, 1), 0);   // before the 1st: blank
  EXPECT_EQ(monday.GetDayInCell(6, 5), 0);  // after the 28th: blank
  EXPECT_EQ(monday.GetDayInCell(4, 5), 28);
  int col = 0;
  int row = 0;
  monday.CellOfDay(10, col, row);
  EXPECT_EQ(col, 0);
  EXPECT_EQ(row, 3);
  EXPECT_EQ(monday.DayOfColumn(0), 0);
  EXPECT_EQ(monday.MonthYearCaption(), "February 2025");

  TCalendarSheet saturday(TCalendarSheet::StartOfWeekForRegion(true));
  saturday.UpdateDisplay(D(10, 2, 2025));
  EXPECT_EQ(saturday.DayOfColumn(0), 5);
  EXPECT_EQ(saturday.FirstDayOffset(), 0);
  EXPECT_EQ(saturday.GetDayInCell(0, 1), 1);
}

TEST(ClockPick, ClicksAndAmPm) {
  test::TestAppServices services;
  struct {
    int segment;
    int hour;
  } const marks[] = {{0, 0}, {2, 0}, {3, 1}, {15, 3}, {57, 11}, {58, 0}, {59, 0}};
  for (const auto& m : marks) EXPECT_EQ(HourOfMinuteSegment(m.segment), m.hour) << m.segment;
  // Near the 3 within the hour hand's reach, afternoon: 15 hours, minutes kept.
  EXPECT_EQ(ClockClickTime(T(8, 30), 15, true, true), T(15, 30));
  // The 10-minute mark outside the hour hand's reach.
  EXPECT_EQ(ClockClickTime(T(8, 30), 10, false, false), T(8, 10));
  EXPECT_EQ(AmPmTime(T(8, 30), true), T(20, 30));
  EXPECT_EQ(AmPmTime(T(20, 30), false), T(8, 30));
  // Choosing the half of the day the time is already in changes nothing.
  EXPECT_EQ(AmPmTime(T(20, 30), true), T(20, 30));
  EXPECT_EQ(AmPmTime(T(8, 30), false), T(8, 30));
}

}  // namespace
}  // namespace kelm
