#include <gtest/gtest.h>

#include "foundation/date_periods.h"
#include "foundation/date_text.h"
#include "foundation/multi_language.h"
#include "foundation/system_clock.h"

namespace kelm {
namespace {

TpDate D(int year, int month, int day) { return civil::SerialFromCivil(year, month, day); }

// Today is fixed at 10 March 2015 for the routines that read it.
bool March10(LocalDateTime& now) {
  now = {2015, 3, 10, 12, 0, 0};
  return true;
}

class DatePeriods : public ::testing::Test {
 protected:
  void SetUp() override {
    previous_ = InstallLocalClock(March10);
    ResetSystemDateGuard();
  }
  void TearDown() override {
    InstallLocalClock(previous_);
    ResetSystemDateGuard();
  }

 private:
  LocalClock previous_ = nullptr;
};

TEST_F(DatePeriods, MonthLengthsAndBounds) {
  EXPECT_EQ(LastDayInMonth(2015, 2), 28);
  EXPECT_EQ(LastDayInMonth(2016, 2), 29);
  EXPECT_EQ(LastDayInMonth(2000, 2), 29);
  EXPECT_EQ(LastDayInMonth(2100, 2), 28);
  EXPECT_EQ(LastDayInMonth(2015, 4), 30);
  EXPECT_EQ(LastDayInMonth(2015, mFebruary), 28);
  EXPECT_EQ(LastDayInMonth(2015, mDecember), 31);
  EXPECT_THROW(LastDayInMonth(2015, 0), TpExceptionProgram);
  EXPECT_THROW(LastDayInMonth(2015, 13), TpExceptionProgram);
  EXPECT_THROW(LastDayInMonth(2015, static_cast<TpMonth>(12)), TpExceptionProgram);

  const TpDate d = D(2016, 5, 17) + 0.5;
  struct Case {
    TpDate got, want;
  } cases[] = {
      {FirstDayOfMonth(d), D(2016, 5, 1)},        {FirstDayOfMonth(0), 0},
      {FirstDayOfMonth(2016, 2), D(2016, 2, 1)},  {LastDayOfMonth(d), D(2016, 5, 31)},
      {LastDayOfMonth(2016, 2), D(2016, 2, 29)},  {FirstDayOfQuarter(d), D(2016, 4, 1)},
      {LastDayOfQuarter(d), D(2016, 6, 30)},      {FirstDayOfQuarter(2016, 12), D(2016, 10, 1)},
      {LastDayOfQuarter(2016, 1), D(2016, 3, 31)}, {FirstDayOfYear(d), D(2016, 1, 1)},
      {LastDayOfYear(d), D(2016, 12, 31)},        {FirstDayOfYear(2099), D(2099, 1, 1)},
      {LastDayOfYear(1925), D(1925, 12, 31)},
  };
  for (const auto& c : cases) EXPECT_EQ(c.got, c.want) << Date2Pack(c.got) << " vs " << Date2Pack(c.want);
  EXPECT_EQ(DaysInYear(d), 366);
  EXPECT_EQ(DaysInYear(2015), 365);
  EXPECT_EQ(DaysInYear(1900), 365);
  EXPECT_THROW(LastDayOfMonth(0), TpExceptionProgram);
  EXPECT_THROW(LastDayOfMonth(2016, 13), TpExceptionProgram);
  EXPECT_THROW(FirstDayOfQuarter(2016, 0), TpExceptionProgram);
}

TEST_F(DatePeriods, SkipMonthsKeepsMonthEnds) {
  struct Case {
    int months;
    TpDate from, want;
  } cases[] = {
      {1, D(2016, 1, 31), D(2016, 2, 29)},   {1, D(2016, 2, 29), D(2016, 3, 31)},
      {-13, D(2015, 1, 15), D(2013, 12, 15)}, {1, D(2015, 1, 31), D(2015, 2, 28)},
      {1, D(2015, 2, 28), D(2015, 3, 31)},   {-2, D(2015, 4, 30), D(2015, 2, 28)},
      {-2, D(2016, 4, 30), D(2016, 2, 29)},  {1, D(2016, 1, 30), D(2016, 2, 29)},
      {2, D(2016, 1, 30), D(2016, 3, 30)},   {12, D(2016, 2, 29), D(2017, 2, 28)},
      {-12, D(2015, 1, 1), D(2014, 1, 1)},   {-1, D(2015, 1, 1), D(2014, 12, 1)},
      {11, D(2015, 1, 15), D(2015, 12, 15)}, {12, D(2015, 1, 15), D(2016, 1, 15)},
      {-24, D(2015, 3, 31), D(2013, 3, 31)},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(DateSkipMonths(c.months, c.from), c.want)
        << Date2Pack(c.from) << " + " << c.months << " = " << Date2Pack(DateSkipMonths(c.months, c.from));
  }
  EXPECT_EQ(DateSkipMonths(0, D(2015, 1, 5) + 0.5), D(2015, 1, 5) + 0.5);
  EXPECT_EQ(DateSkipMonths(3, 0), 0);
  EXPECT_THROW(DateSkipMonths(1, D(9999, 12, 1)), EDateConvertError);
}

TEST_F(DatePeriods, WholeMonthsAgesAndSpans) {
  EXPECT_EQ(MonthsSince(false, D(2015, 1, 31), D(2015, 2, 28)), 1);
  EXPECT_EQ(MonthsSince(false, D(2015, 1, 15), D(2015, 2, 14)), 0);
  EXPECT_EQ(MonthsSince(true, D(2015, 1, 15), D(2015, 2, 14)), 1);
  EXPECT_EQ(MonthsSince(false, D(2015, 1, 15), D(2015, 2, 15)), 1);
  EXPECT_EQ(MonthsSince(false, D(2015, 1, 15), D(2016, 3, 1)), 13);
  EXPECT_EQ(MonthsSince(false, D(2015, 3, 1), D(2015, 1, 1)), 0);

  EXPECT_EQ(YearsAgeNow(D(2000, 2, 29), D(2001, 2, 28)), 0);
  EXPECT_EQ(YearsAgeNow(D(2000, 2, 29), D(2001, 3, 1)), 1);
  EXPECT_EQ(YearsAgeNow(D(1980, 3, 10), 0), 35);  // today
  EXPECT_EQ(YearsAgeNow(D(1980, 3, 11), 0), 34);

  TYearMonthCount span{0, 0, 7};
  LifeBetween(span, D(2012, 1, 15), D(2015, 3, 20));
  EXPECT_EQ(span.YearNb, 3);
  EXPECT_EQ(span.MonthNb, 2);
  EXPECT_EQ(span.DayNb, 7);  // untouched
  LifeBetween(span, D(2014, 3, 11), 0);
  EXPECT_EQ(span.YearNb, 0);
  EXPECT_EQ(span.MonthNb, 11);
}

TEST_F(DatePeriods, ShareOfAYear) {
  struct Case {
    TpDate from, to;
    int64_t numerator;
    int32_t denominator;
  } cases[] = {
      {D(2015, 1, 1), D(2015, 3, 31), 3, 12},
      {D(2015, 1, 1), D(2015, 3, 15), 74, 365},
      {D(2016, 1, 1), D(2016, 12, 31), 12, 12},
      {D(2016, 2, 1), D(2016, 2, 29), 1, 12},
      {D(2016, 2, 2), D(2016, 2, 29), 28, 366},
  };
  for (const auto& c : cases) {
    TYearFraction f;
    PercentOfyear(f, c.from, c.to);
    EXPECT_EQ(f.Numerator, TAmount::FromUnits(c.numerator)) << Date2Pack(c.from) << " " << Date2Pack(c.to);
    EXPECT_EQ(f.Denominator, c.denominator) << Date2Pack(c.from) << " " << Date2Pack(c.to);
  }
}

TEST_F(DatePeriods, DaysOfMonthAndWeek) {
  // 25 Jan + 10 days = 4 Feb: not beyond the 15th, so 15 Feb.
  EXPECT_EQ(DateAfterNbofDaysInDayOfMonth(15, 10, D(2015, 1, 25)), D(2015, 2, 15));
  // 10 Jan + 10 days = 20 Jan: beyond the 15th, so 15 Feb.
  EXPECT_EQ(DateAfterNbofDaysInDayOfMonth(15, 10, D(2015, 1, 10)), D(2015, 2, 15));
  // The day is cut to a short month, and a month end moves to the next month end.
  EXPECT_EQ(DateAfterNbofDaysInDayOfMonth(31, 0, D(2015, 2, 10)), D(2015, 2, 28));
  EXPECT_EQ(DateAfterNbofDaysInDayOfMonth(30, 0, D(2015, 1, 31)), D(2015, 2, 28));
  EXPECT_EQ(DateAfterNbofDaysInDayOfMonth(29, 0, D(2015, 3, 30)), D(2015, 4, 29));

  EXPECT_EQ(DateAfterNbofMonthsInDayOfMonth(15, 1, D(2015, 1, 10)), D(2015, 2, 15));
  EXPECT_EQ(DateAfterNbofMonthsInDayOfMonth(15, 1, D(2015, 1, 20)), D(2015, 3, 15));
  // 31 Jan + 1 month is 28 Feb, not beyond the 29th: the day is cut to 28.
  EXPECT_EQ(DateAfterNbofMonthsInDayOfMonth(29, 1, D(2015, 1, 31)), D(2015, 2, 28));
  EXPECT_EQ(DateAfterNbofMonthsInDayOfMonth(30, 1, D(2014, 12, 31)), D(2015, 2, 28));
  EXPECT_EQ(DateAfterNbofMonthsInDayOfMonth(10, 0, D(2015, 1, 31)), D(2015, 2, 10));

  // 5 Jan 2015 is a Monday.
  EXPECT_EQ(DateFirstDayOfWeekAfterNbrofDays(dwMonday, 0, D(2015, 1, 5)), D(2015, 1, 5));
  EXPECT_EQ(DateFirstDayOfWeekAfterNbrofDays(dwSunday, 0, D(2015, 1, 5)), D(2015, 1, 11));
  EXPECT_EQ(DateFirstDayOfWeekAfterNbrofDays(dwMonday, 1, D(2015, 1, 5)), D(2015, 1, 12));
  EXPECT_EQ(DateFirstDayOfWeekAfterNbrofDays(dwWednesday, 3, D(2015, 1, 5)), D(2015, 1, 14));
  EXPECT_EQ(DateFirstDayOfWeekAfterNbrofMonths(dwMonday, 1, D(2015, 1, 5)), D(2015, 2, 9));
}

TEST_F(DatePeriods, DayCounts) {
  EXPECT_EQ(DaysBetween2Dates(false, D(2014, 12, 31), D(2015, 1, 1)), 1);
  EXPECT_EQ(DaysBetween2Dates(true, D(2014, 12, 31), D(2015, 1, 1)), 2);
  EXPECT_EQ(DaysBetween2Dates(false, D(2015, 1, 2), D(2015, 1, 1)), 0);
  EXPECT_EQ(DaysBetween2Dates(true, D(2015, 1, 2), D(2015, 1, 1)), 0);
  EXPECT_EQ(DaysBetween2Dates(false, D(2012, 2, 1), D(2016, 3, 1)), D(2016, 3, 1) - D(2012, 2, 1));
  EXPECT_EQ(DaysBetween2Dates(true, D(2015, 1, 1), 0), 69);  // to today, 10 March
  EXPECT_EQ(DaysBetween2Dates(false, 0, D(2015, 2, 1)), 31);  // from 1 January of this year

  EXPECT_EQ(GetDayDifferenceBetween2Dates(Date2DateRec(D(2016, 1, 31)), Date2DateRec(D(2016, 3, 1))), 30);
  EXPECT_THROW(GetDayDifferenceBetween2Dates(Date2DateRec(D(2015, 1, 31)), Date2DateRec(D(2016, 3, 1))),
               TpExceptionProgram);

  EXPECT_EQ(DaysAfterGivenPeriod(10, tpkDays, D(2015, 1, 5)), 10);
  EXPECT_EQ(DaysAfterGivenPeriod(2, tpkWeeks, D(2015, 1, 5)), 14);
  EXPECT_EQ(DaysAfterGivenPeriod(1, tpkMonths, D(2015, 1, 5)), 31);
  EXPECT_EQ(DaysAfterGivenPeriod(1, tpkMonths, D(2015, 2, 5)), 28);
  EXPECT_EQ(DaysAfterGivenPeriod(1, tpkYears, D(2016, 1, 1)), 366);
  EXPECT_EQ(DaysAfterGivenPeriod(0, tpkDays, D(2015, 1, 5)), 0);
  EXPECT_EQ(DaysAfterGivenPeriod(3, static_cast<TTimePeriodKind>(9), D(2015, 1, 5)), 1);
}

TEST_F(DatePeriods, ExpiryInWords) {
  const TpDate ref = D(2015, 3, 10);
  struct Case {
    TpDate expiry;
    TpDate reference;
    const char* want;
  } cases[] = {
      {ref + 100, ref, "will expire in 14 weeks"},
      {ref + 400, ref, "will expire in 1 year 1 month"},
      {ref - 1, ref, "has expired yesterday"},
      {ref + 1, ref, "will expire tomorrow"},
      {ref, ref, "will expire today"},
      {ref + 2, ref, "will expire in 2 days"},
      {ref + 90, ref, "will expire in 90 days"},
      {ref + 91, ref, "will expire in 13 weeks"},
      {ref - 30, ref, "has expired since 30 days"},
      {D(2016, 3, 10), ref, "will expire in 1 year"},
      {D(2013, 1, 5), ref, "has expired since 2 years 2 months"},
      {ref + 100, 0, "will expire in 14 weeks"},  // from today
      {0, ref, ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(HowLongExpiryDateFromToday(c.expiry, c.reference), c.want) << Date2Pack(c.expiry);
  }
}

// The words come in the interface language, from the language table.
TEST_F(DatePeriods, ExpiryInWordsInFrench) {
  struct Environment : MultiLanguageEnvironment {
    UserSettings& Settings() override { return settings; }
    TranslationStore* LanguageTable() override { return &table; }
    InMemoryUserSettings settings;
    InMemoryTranslationStore table{false, 1503};
  } environment;
  const std::pair<const char*, const char*> texts[] = {{"will expire today", "expire aujourd'hui"},
                                                       {"has expired yesterday", "a expiré hier"},
                                                       {"will expire tomorrow", "expire demain"},
                                                       {"has expired since %s", "a expiré depuis %s"},
                                                       {"will expire in %s", "expire dans %s"}};
  for (const auto& [english, french] : texts) environment.table.Append({0, english, french, "", "", 0, ""});
  TpMultiLanguage language(environment);
  language.SetInterfaceLanguage(InterfaceLanguageFrench);
  InstallMultiLanguage(&language);
  const TpDate ref = D(2015, 3, 10);
  const struct {
    TpDate expiry;
    const char* want;
  } cases[] = {
      {ref, "expire aujourd'hui"},
      {ref - 1, "a expiré hier"},
      {ref + 1, "expire demain"},
      {ref - 30, "a expiré depuis 30 days"},  // the counted words stay English
      {ref + 100, "expire dans 14 weeks"},
  };
  for (const auto& c : cases) EXPECT_EQ(HowLongExpiryDateFromToday(c.expiry, ref), c.want) << Date2Pack(c.expiry);
  InstallMultiLanguage(nullptr);
}

}  // namespace
}  // namespace kelm
