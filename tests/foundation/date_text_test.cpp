#include <gtest/gtest.h>

#include <limits>

#include "foundation/date_text.h"
#include "support/test_app_services.h"

namespace kelm {
namespace {

TpDate D(int year, int month, int day) { return civil::SerialFromCivil(year, month, day); }

TEST(DateText, WritesTheStylesAndTheEmptyDate) {
  test::TestAppServices english;
  const TpDate jan5 = D(2015, 1, 5);
  struct Case {
    std::string got, want;
  } cases[] = {
      {Date2Pack(jan5), "05-01-2015"},
      {Date2PackY2Digits(jan5), "05-01-15"},
      {Date2Short(jan5), "Mon 05 Jan 2015"},
      {Date2Long(jan5), "Monday 05 January 2015"},
      {Date2SysPack(jan5), "2015-01-05"},
      {Date2SQLDate(jan5), "01/05/2015"},
      {YearofDate(jan5), "2015"},
      {Date2Str(dfPackedFormat, jan5 + 0.99), "05-01-2015"},
      {Date2PackY2Digits(D(2000, 12, 31)), "31-12-00"},
      {Date2Pack(D(203, 1, 5)), "05-01-0203"},
      {Date2Long(D(2099, 12, 31)), "Thursday 31 December 2099"},
      {Date2Pack(0), "(no date)"},
      {Date2PackY2Digits(0), "(no date)"},
      {Date2Short(0), "(no date)"},
      {Date2Long(0), "(no date)"},
      {Date2SysPack(0), ""},
      {Date2SQLDate(0), "12/30/1899"},
      {YearofDate(0), ""},
      {Date2Pack(1e12), "<invalid date>"},
      {Date2Short(std::numeric_limits<double>::quiet_NaN()), "<invalid date>"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.got, c.want);
}

TEST(DateText, NamesFollowTheInterfaceLanguage) {
  test::TestAppServices french;
  french.language = InterfaceLanguageFrench;
  EXPECT_EQ(Date2Short(D(2015, 8, 3)), "Lun 03 Aou 2015");
  EXPECT_EQ(Date2Long(D(2015, 8, 3)), "Lundi 03 Août 2015");
  EXPECT_EQ(Date2Pack(D(2015, 8, 3)), "03-08-2015");
}

TEST(DateText, DateTimeWithPictures) {
  test::TestAppServices english;
  const TpDate jan5 = D(2015, 1, 5);
  // Midnight: the date alone.
  EXPECT_EQ(DateTime2Str("dd/mm/yyyy", "", jan5), "05/01/2015");
  struct Case {
    const char* date;
    const char* time;
    TpDateTime value;
    const char* want;
  } cases[] = {
      {"dd/mm/yyyy", "hh:nn am/pm", jan5 + (14 * 60 + 5) / 1440.0, "05/01/2015 02:05 pm"},
      {"dd/mm/yyyy", "hh:nn AM/PM", jan5 + 0.5, "05/01/2015 12:00 PM"},
      {"dd/mm/yyyy", "hh:nn am/pm", jan5 + 30 / 1440.0, "05/01/2015 12:30 am"},
      {"d/m/yy", "h:nn:ss", jan5 + (9 * 3600 + 7 * 60 + 3) / 86400.0, "5/1/15 9:07:03"},
      {"ddd dd mmm yyyy", "hh:nn", jan5, "Mon 05 Jan 2015"},
      {"dddd, mmmm d", "hh:nn", jan5, "Monday, January 5"},
      // A time that rounds up to the next day moves the date.
      {"dd/mm/yyyy", "hh:nn", jan5 + 0.9999999999, "06/01/2015"},
  };
  for (const auto& c : cases) EXPECT_EQ(DateTime2Str(c.date, c.time, c.value), c.want) << c.date << " " << c.time;
  // The time picture stays in force when none is given.
  EXPECT_EQ(DateTime2Str("yyyy-mm-dd", "", jan5 + 0.75), "2015-01-05 18:00");
}

}  // namespace
}  // namespace kelm
