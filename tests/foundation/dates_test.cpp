#include <gtest/gtest.h>

#include <limits>
#include <random>

#include "foundation/date_names.h"
#include "foundation/dates.h"
#include "support/test_app_services.h"

namespace kelm {
namespace {

TpDate D(int year, int month, int day) { return civil::SerialFromCivil(year, month, day); }

TEST(DateRecord, SplitsDatesWithWeekdayAndMonthIndex) {
  struct Case {
    TpDateTime date;
    TpDateRec want;
  } cases[] = {
      {D(2015, 1, 5), {5, mJanuary, 2015, 1, dwMonday}},
      {D(2015, 1, 5) + 0.75, {5, mJanuary, 2015, 1, dwMonday}},  // time of day ignored
      {D(1925, 1, 1), {1, mJanuary, 1925, 1, dwThursday}},
      {D(2099, 12, 31), {31, mDecember, 2099, 12, dwThursday}},
      {D(2016, 2, 29), {29, mFebruary, 2016, 2, dwMonday}},
      {D(2000, 2, 29), {29, mFebruary, 2000, 2, dwTuesday}},
      {1, {31, mDecember, 1899, 12, dwSunday}},
      {-1.25, {29, mDecember, 1899, 12, dwFriday}},  // the fraction counts away from zero
      {0, EmptyDateRec},
  };
  for (const auto& c : cases) {
    const TpDateRec got = Date2DateRec(c.date);
    EXPECT_EQ(got, c.want) << c.date << ": " << got.Day << "/" << got.nMonth << "/" << got.Year << " dow "
                           << int{got.DoWeek};
  }
  EXPECT_EQ(EmptyDateRec.xMonth, 255);
  EXPECT_EQ(EmptyDateRec.DoWeek, 255);
}

TEST(DateRecord, UnsplittableValuesRaise) {
  for (double v : {-700000.0, 3000000.0, std::numeric_limits<double>::quiet_NaN(),
                   std::numeric_limits<double>::infinity()}) {
    EXPECT_THROW(Date2DateRec(v), EDateConvertError) << v;
  }
}

TEST(DateRecord, BuildsDatesWithTheTwoDigitYearRule) {
  struct Case {
    uint16_t day;
    TpMonth month;
    uint16_t year;
    TpDate want;
  } cases[] = {
      {5, mJanuary, 2015, D(2015, 1, 5)}, {5, mJanuary, 15, D(2015, 1, 5)}, {1, mMarch, 0, D(2000, 3, 1)},
      {31, mDecember, 68, D(2068, 12, 31)}, {1, mJanuary, 69, D(1969, 1, 1)}, {1, mJanuary, 99, D(1999, 1, 1)},
      {1, mJanuary, 100, D(100, 1, 1)},      {29, mFebruary, 2000, D(2000, 2, 29)},
  };
  for (const auto& c : cases) {
    TpDateRec rec{c.day, c.month, c.year, 0, dwMonday};  // nMonth and DoWeek are not read
    EXPECT_EQ(DateRec2Date(rec), c.want) << c.day << "/" << int{c.month} << "/" << c.year;
  }
}

TEST(DateRecord, ImpossibleDatesRaise) {
  const TpDateRec cases[] = {
      {29, mFebruary, 2015, 2, dwMonday}, {0, mJanuary, 2015, 1, dwMonday}, {32, mJanuary, 2015, 1, dwMonday},
      {31, mApril, 2015, 4, dwMonday},    {29, mFebruary, 1900, 2, dwMonday}, EmptyDateRec,
      {1, mJanuary, 10000, 1, dwMonday},
  };
  for (const auto& rec : cases) EXPECT_THROW(DateRec2Date(rec), EDateConvertError) << rec.Day << "/" << rec.Year;
  try {
    DateRec2Date({29, mFebruary, 15, 2, dwMonday});
    FAIL();
  } catch (const EDateConvertError& e) {
    EXPECT_STREQ(e.what(), "invalid date: day 29, month 2, year 2015");
  }
}

TEST(DateRecord, BuildsDateTimes) {
  const TpDateTimeRec noon{{5, mJanuary, 15, 1, dwMonday}, 12, 0, 0, 0};
  EXPECT_DOUBLE_EQ(DateRec2DateTime(noon), D(2015, 1, 5) + 0.5);
  const TpDateTimeRec last{{31, mDecember, 2099, 12, dwThursday}, 23, 59, 59, 999};
  EXPECT_NEAR(DateRec2DateTime(last), D(2100, 1, 1), 1.0 / 86400000 * 1.5);
  EXPECT_LT(DateRec2DateTime(last), D(2100, 1, 1));
  const TpDateTimeRec badHour{{5, mJanuary, 2015, 1, dwMonday}, 24, 0, 0, 0};
  EXPECT_THROW(DateRec2DateTime(badHour), EDateConvertError);
  const TpDateTimeRec badSecond{{5, mJanuary, 2015, 1, dwMonday}, 1, 0, 60, 0};
  EXPECT_THROW(DateRec2DateTime(badSecond), EDateConvertError);
}

TEST(DateRecord, CompareOrdersYearMonthDay) {
  const TpDateRec a = Date2DateRec(D(2015, 3, 10));
  const TpDateRec b = Date2DateRec(D(2015, 4, 1));
  const TpDateRec c = Date2DateRec(D(2016, 1, 1));
  EXPECT_EQ(DateRecCompare(a, b), 0);
  EXPECT_EQ(DateRecCompare(b, a), 2);
  EXPECT_EQ(DateRecCompare(a, a), 1);
  EXPECT_EQ(DateRecCompare(c, b), 2);
  EXPECT_EQ(DateRecCompare(Date2DateRec(D(2015, 3, 9)), a), 0);
}

TEST(DateRecord, RoundTripsOverTheWholeRange) {
  std::mt19937 gen(20150105);
  std::uniform_int_distribution<int32_t> serial(static_cast<int32_t>(SystemMinDate()),
                                                static_cast<int32_t>(SystemMaxDate()));
  for (int i = 0; i < 20000; ++i) {
    const TpDate date = serial(gen);
    const TpDateRec rec = Date2DateRec(date);
    ASSERT_EQ(DateRec2Date(rec), date) << date;
    ASSERT_EQ(rec.nMonth, rec.xMonth + 1);
    // Consecutive days have consecutive weekdays.
    ASSERT_EQ(Date2DateRec(date + 1).DoWeek, (rec.DoWeek + 1) % 7) << date;
  }
}

TEST(DateRange, SystemRangeAndHelpers) {
  EXPECT_EQ(Date2DateRec(SystemMinDate()), (TpDateRec{1, mJanuary, 1925, 1, dwThursday}));
  EXPECT_EQ(Date2DateRec(SystemMaxDate()), (TpDateRec{31, mDecember, 2099, 12, dwThursday}));
  TpDate d = D(1900, 1, 1);
  DateForceInRange(d, SystemMinDate(), SystemMaxDate());
  EXPECT_EQ(d, SystemMinDate());
  d = D(2100, 1, 1);
  DateForceInRange(d, SystemMinDate(), SystemMaxDate());
  EXPECT_EQ(d, SystemMaxDate());
  d = D(2015, 1, 5);
  DateForceInRange(d, SystemMinDate(), SystemMaxDate());
  EXPECT_EQ(d, D(2015, 1, 5));
  EXPECT_EQ(MaxDate(D(2015, 1, 5), D(2015, 1, 6)), D(2015, 1, 6));
  EXPECT_EQ(MinDate(D(2015, 1, 5), D(2015, 1, 6)), D(2015, 1, 5));
  EXPECT_TRUE(DateBetween(D(2015, 1, 5), D(2015, 1, 5), D(2015, 1, 5)));
  EXPECT_FALSE(DateBetween(D(2015, 1, 6), D(2015, 1, 4), D(2015, 1, 5)));
}

TEST(DateNames, FollowTheInterfaceLanguage) {
  test::TestAppServices installation;
  EXPECT_EQ(DayOfWeekLong(dwMonday), "Monday");
  EXPECT_EQ(DayOfWeek3chr(dwSunday), "Sun");
  EXPECT_EQ(DayOfWeek2chr(dwThursday), "Th");
  EXPECT_EQ(DateMonthNamesLong(mAugust), "August");
  EXPECT_EQ(DateMonthNames3chr(mOctober), "Oct");
  EXPECT_EQ(MonthNameFromDate(true, D(2015, 2, 1)), "February");
  EXPECT_EQ(MonthNameFromDate(false, D(2015, 2, 1)), "Feb");

  installation.language = InterfaceLanguageFrench;
  EXPECT_EQ(DayOfWeekLong(dwMonday), "Lundi");
  EXPECT_EQ(DayOfWeek3chr(dwSunday), "Dim");
  EXPECT_EQ(DayOfWeek2chr(dwThursday), "Je");
  EXPECT_EQ(DateMonthNamesLong(mAugust), "Août");
  EXPECT_EQ(DateMonthNames3chr(mFebruary), "Fev");
  EXPECT_EQ(MonthNameFromDate(true, D(2015, 12, 1)), "Decembre");

  EXPECT_THROW(DayOfWeekLong(static_cast<TDayOfWeek>(7)), TpExceptionProgram);
  EXPECT_THROW(DateMonthNamesLong(static_cast<TpMonth>(255)), TpExceptionProgram);
  EXPECT_EQ(MonthNamesEnglish[mMay], "May");
  EXPECT_EQ(DayOfWeekCodes[dwSunday], '7');
  EXPECT_EQ(MonthCodes[mOctober], 'A');
}

}  // namespace
}  // namespace kelm
