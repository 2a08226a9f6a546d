// The month sheet and the year display: where days sit, how dates move,
// the colours of the year, and pictures of both in English and Arabic.
#include <gtest/gtest.h>

#include <QVBoxLayout>

#include "foundation/civil_calendar.h"
#include "ui/calendar_rules.h"
#include "ui/month_calendar.h"
#include "ui/year_display.h"
#include "support/test_app_services.h"
#include "ui_test_support.h"

namespace kelm {
namespace {

TEST(CalendarRules, MonthSheetPlacesTheFirstDay) {
  struct Case {
    int year, month, startOfWeek;
    int offset;
    TSheetCell firstDay;
  } cases[] = {
      {2023, 10, 0, 1, {0, 1}},   // 1 October 2023 is a Sunday
      {2024, 1, 0, 0, {1, 1}},    // a Monday
      {2023, 4, 0, -5, {6, 1}},   // a Saturday
      {2023, 10, 1, -5, {6, 1}},  // a Sunday, weeks from Monday
      {2024, 1, 1, 1, {0, 1}},    // a Monday, weeks from Monday
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.year << "-" << c.month << " from " << c.startOfWeek);
    const int offset = MonthSheetOffset(c.year, c.month, c.startOfWeek);
    EXPECT_EQ(offset, c.offset);
    EXPECT_EQ(MonthSheetCellOfDay(1, offset), c.firstDay);
    EXPECT_EQ(MonthSheetDayAt(c.firstDay.col, c.firstDay.row, offset, 31), 1);
  }
  // Cells before the first and after the last day are empty.
  EXPECT_EQ(MonthSheetDayAt(5, 1, -5, 30), 0);
  EXPECT_EQ(MonthSheetDayAt(6, 6, -5, 30), 0);
  EXPECT_EQ(MonthSheetDayAt(0, 6, -5, 30), 30);
}

TEST(CalendarRules, DatesMoveByMonthsYearsAndElements) {
  using D = TCalendarDate;
  struct Case {
    const char* what;
    std::optional<D> got, expected;
  } cases[] = {
      {"31 January, next month", ChangeMonth({2023, 1, 31}, 1), D{2023, 2, 28}},
      {"31 January of a leap year, next month", ChangeMonth({2024, 1, 31}, 1), D{2024, 2, 29}},
      {"31 March, previous month", ChangeMonth({2024, 3, 31}, -1), D{2024, 2, 29}},
      {"15 December, next month", ChangeMonth({2023, 12, 15}, 1), D{2024, 1, 15}},
      {"10 January, previous month", ChangeMonth({2024, 1, 10}, -1), D{2023, 12, 10}},
      {"29 February 2016, next year", ChangeYear({2016, 2, 29}, 1), D{2017, 2, 28}},
      {"29 February 2016, previous year", ChangeYear({2016, 2, 29}, -1), D{2015, 2, 28}},
      {"month 13", SetDateElement({2024, 5, 10}, TDateElement::Month, 13), std::nullopt},
      {"day 0", SetDateElement({2024, 5, 10}, TDateElement::Day, 0), std::nullopt},
      {"day 31 of a 30-day month", SetDateElement({2024, 4, 10}, TDateElement::Day, 31), std::nullopt},
      {"the same year", SetDateElement({2024, 4, 10}, TDateElement::Year, 2024), std::nullopt},
      {"31 May onto June takes its last day", SetDateElement({2024, 5, 31}, TDateElement::Month, 6), D{2024, 6, 30}},
      {"29 February onto a common year", SetDateElement({2024, 2, 29}, TDateElement::Year, 2023), D{2023, 2, 28}},
      {"day 29 of a leap February", SetDateElement({2024, 2, 1}, TDateElement::Day, 29), D{2024, 2, 29}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_EQ(c.got.has_value(), c.expected.has_value());
    if (c.got) {
      EXPECT_EQ(*c.got, *c.expected);
    }
  }
}

TEST(CalendarRules, YearDisplayColumnsAndDaysOff) {
  // Weeks from Monday: a month that begins on Monday starts in column 1, on Sunday in column 7.
  EXPECT_EQ(YearDispFirstColumn(2024, 1, ypMonday), 1);
  EXPECT_EQ(YearDispFirstColumn(2023, 1, ypMonday), 7);
  EXPECT_EQ(YearDispFirstColumn(2023, 1, ypSunday), 1);
  struct Case {
    int dayOff, dayOff2;
    int daysOffPerWeek;
  } cases[] = {{ypSunday, ypSaturday, 2}, {ypSunday, kYearDispNoDay, 1}, {kYearDispNoDay, kYearDispNoDay, 0},
               {ypFriday, ypFriday, 1}};
  for (const auto& c : cases) {
    TYearDispColorRules rules{ypMonday, c.dayOff, c.dayOff2, false};
    int off = 0;
    for (int col = 1; col <= 7; ++col) off += rules.IsDayOff(col) ? 1 : 0;
    EXPECT_EQ(off, c.daysOffPerWeek) << c.dayOff << "/" << c.dayOff2;
  }
  TYearDispColorRules rules{ypMonday, ypSunday, ypSaturday, false};
  EXPECT_EQ(rules.ColorOf(0, 3, false, false), TYearCellColor::Month);
  EXPECT_EQ(rules.ColorOf(7, 0, false, false), TYearCellColor::WeekendHeading);
  EXPECT_EQ(rules.ColorOf(3, 0, false, false), TYearCellColor::Heading);
  EXPECT_EQ(rules.ColorOf(7, 2, true, false), TYearCellColor::Weekend);
  EXPECT_EQ(rules.ColorOf(7, 2, false, false), TYearCellColor::Weekend);
  EXPECT_EQ(rules.ColorOf(3, 2, true, true), TYearCellColor::Custom);
  EXPECT_EQ(rules.ColorOf(3, 2, false, false), TYearCellColor::NoDay);
  rules.noDayPriority = true;
  EXPECT_EQ(rules.ColorOf(7, 2, false, false), TYearCellColor::NoDay);

  // With room to spare the month column and the heading take the rest.
  const TYearDispLayout l = TYearDispLayout::Of(615, 300, true);
  EXPECT_EQ(l.unitWidth, 15);
  EXPECT_EQ(l.unitHeight, 23);
  EXPECT_EQ(l.monthColumnWidth, 615 - 37 * 15);
  EXPECT_EQ(l.headingHeight, 300 - 12 * 23);
  EXPECT_EQ(l.ColumnAt(l.monthColumnWidth - 1), 0);
  EXPECT_EQ(l.ColumnAt(l.monthColumnWidth + 15), 2);
  EXPECT_EQ(l.ColumnAt(10000), 37);
  EXPECT_EQ(l.RowAt(10000), 12);
  EXPECT_EQ(TYearDispLayout::Of(615, 300, false).monthColumnWidth, 60);
}

TpDate Serial(int y, int m, int d) { return civil::SerialFromCivil(y, m, d); }

TEST(MonthCalendar, ClicksAndElementsSetTheDate) {
  test::TestSystem system;
  TpCalendar calendar;
  calendar.resize(350, 210);
  int changes = 0;
  calendar.OnChange = [&] { ++changes; };
  calendar.SetCalendarDate(Serial(2023, 10, 17));
  EXPECT_EQ(changes, 1);
  EXPECT_TRUE(calendar.UseCurrentDate());  // only setting a date element stops following today
  calendar.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&calendar));
  EXPECT_EQ(calendar.currentRow(), 3);
  EXPECT_EQ(calendar.currentColumn(), 2);
  EXPECT_EQ(calendar.GetCellText(0, 0), QString("Sun"));
  EXPECT_EQ(calendar.GetCellText(0, 1), QString("1"));
  EXPECT_EQ(calendar.GetCellText(2, 5), QString("31"));
  EXPECT_EQ(calendar.GetCellText(3, 5), QString());

  // A click on a day selects it; on an empty cell or the names, nothing.
  auto click = [&](int col, int row) {
    QTest::mouseClick(calendar.viewport(), Qt::LeftButton, {}, calendar.visualRect(calendar.model()->index(row, col)).center());
  };
  click(5, 2);
  EXPECT_EQ(calendar.Day(), 13);
  EXPECT_EQ(changes, 2);
  EXPECT_FALSE(calendar.UseCurrentDate());
  click(6, 5);
  click(2, 0);
  EXPECT_EQ(calendar.Day(), 13);
  EXPECT_EQ(changes, 2);
  // Arrow keys move onto days only.
  calendar.setFocus();
  QTest::keyClick(&calendar, Qt::Key_Right);
  EXPECT_EQ(calendar.Day(), 14);
  QTest::keyClick(&calendar, Qt::Key_Up);
  QTest::keyClick(&calendar, Qt::Key_Up);
  QTest::keyClick(&calendar, Qt::Key_Up);
  EXPECT_EQ(calendar.Day(), 7);

  calendar.SetMonth(13);
  calendar.SetDay(0);
  EXPECT_EQ(changes, 4);  // the two key moves; 13 and 0 changed nothing
  calendar.SetDay(31);
  calendar.SetMonth(11);
  EXPECT_EQ(calendar.Date(), (TCalendarDate{2023, 11, 30}));
  calendar.NextMonth();
  calendar.NextYear();
  EXPECT_EQ(calendar.Date(), (TCalendarDate{2024, 12, 30}));

  calendar.SetReadOnly(true);
  click(1, 1);
  EXPECT_EQ(calendar.Day(), 30);
}

TEST(YearDisplay, OwnColoursLastUntilResetAndHintsShow) {
  test::TestSystem system;
  test::TestAppServices app;
  TYearDisp year;
  year.SetYear(2023);
  year.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&year));
  EXPECT_EQ(year.CellText(0, 0), QString("2023"));
  EXPECT_EQ(year.CellText(7, 1), QString("1"));  // 1 January 2023 was a Sunday
  EXPECT_EQ(year.CellText(0, 3), QString("March"));
  EXPECT_EQ(year.CellText(1, 0), QString("M"));

  const int marchCol = YearDispFirstColumn(2023, 3, ypMonday) + 14;
  auto pixel = [&](int col, int row) {
    const auto r = year.Layout().CellRect(col, row);
    return year.grab().toImage().pixelColor(r.x + 2, r.y + 2);
  };
  const QColor before = pixel(marchCol, 3);
  year.SetColorAtDate(0x0000FF, true, Serial(2023, 3, 15));
  EXPECT_EQ(pixel(marchCol, 3), QColor(Qt::red));
  year.repaint();
  EXPECT_EQ(pixel(marchCol, 3), QColor(Qt::red));
  year.Reset();
  EXPECT_EQ(pixel(marchCol, 3), before);

  year.CellData(3, 15).CellHint = "Present\rLate 10 min";
  const auto r = year.Layout().CellRect(marchCol, 3);
  QTest::mouseMove(&year, QPoint(r.x + 3, r.y + 3));
  QTRY_VERIFY(year.HintShowing());
  EXPECT_EQ(year.CurrentDate().Day, 15);
  EXPECT_EQ(year.CurrentDate().Month, 3);
  const auto next = year.Layout().CellRect(marchCol + 1, 3);
  QTest::mouseMove(&year, QPoint(next.x + 3, next.y + 3));
  EXPECT_FALSE(year.HintShowing());
  // A new year clears the marks of the old one.
  year.SetYear(2024);
  EXPECT_TRUE(year.CellData(3, 15).CellHint.isEmpty());
}

TEST(CalendarPictures, EnglishAndArabic) {
  test::TestSystem system;
  test::TestAppServices app;
  struct Case {
    TInterfaceLanguage language;
    const char* file;
  } cases[] = {{InterfaceLanguageEnglish, "calendars_en.png"}, {InterfaceLanguageArabic, "calendars_ar.png"}};
  for (const auto& c : cases) {
    test::TestLanguage language(c.language);
    QWidget window;
    window.setLayoutDirection(c.language == InterfaceLanguageArabic ? Qt::RightToLeft : Qt::LeftToRight);
    auto* layout = new QVBoxLayout(&window);
    auto* month = new TpCalendar(&window);
    month->SetCalendarDate(Serial(2026, 12, 17));
    month->setMinimumSize(360, 200);
    layout->addWidget(month);
    auto* year = new TYearDisp(&window);
    year->SetYear(2026);
    year->setMinimumSize(615, 300);
    year->SetColorAtDate(0x80FF80, false, Serial(2026, 12, 17));
    layout->addWidget(year);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    if (c.language == InterfaceLanguageArabic) {
      EXPECT_EQ(month->GetCellText(0, 0), QLocale(QLocale::Arabic, QLocale::Lebanon).dayName(7, QLocale::ShortFormat));
    }
    EXPECT_TRUE(window.grab().save(test::ArtefactPath(c.file)));
  }
}

}  // namespace
}  // namespace kelm
