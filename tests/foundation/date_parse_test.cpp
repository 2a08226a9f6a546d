#include <gtest/gtest.h>

#include <random>
#include <string>

#include "foundation/date_parse.h"
#include "foundation/date_text.h"

namespace kelm {
namespace {

TpDate D(int year, int month, int day) { return civil::SerialFromCivil(year, month, day); }

TEST(DateParse, TypedDayMonthYear) {
  struct Case {
    const char* text;
    TpDate want;
  } cases[] = {
      {"5/1/15", D(2015, 1, 5)},
      {"05.01.25", D(2025, 1, 5)},
      {"5-1-2015 x", D(2015, 1, 5)},  // text after the third number and a separator is ignored
      {"5-1-2015/7", D(2015, 1, 5)},
      {"  5 / 1 / 2015", D(2015, 1, 5)},
      {"5 Jan 2015", 0},  // a letter
      {"5/1/2015x", 0},   // a letter inside the third number
      {"32/01/2015", 0},
      {"29/02/2015", 0},
      {"29/02/2016", D(2016, 2, 29)},
      {"00/01/2015", 0},
      {"01/13/2015", 0},
      {"01/00/2015", 0},
      {"5/1", 0},  // two sections
      {"", 0},
      {"///", 0},
      // Two-digit years: 00 to 68 are 2000 to 2068, 69 to 99 are 1969 to 1999.
      {"1/1/0", D(2000, 1, 1)},
      {"31/12/68", D(2068, 12, 31)},
      {"1/1/69", D(1969, 1, 1)},
      {"31/12/99", D(1999, 12, 31)},
      {"1/1/100", D(100, 1, 1)},
      // Four-digit years up to the end of the range; beyond it a number stops growing.
      {"1/1/2030", D(2030, 1, 1)},
      {"01/01/1925", D(1925, 1, 1)},
      {"31/12/2099", D(2099, 12, 31)},
      {"1/1/2100", D(210, 1, 1)},
      {"1/1/9999", D(999, 1, 1)},
      {"0005/0001/2015", D(2015, 1, 5)},
  };
  for (const auto& c : cases) EXPECT_EQ(Pack2Date(c.text), c.want) << '"' << c.text << '"';
}

TEST(DateParse, OrdersAndSeparatorSets) {
  EXPECT_EQ(SysPack2Date("2015-01-05"), D(2015, 1, 5));
  EXPECT_EQ(SysPack2Date("15/1/5"), D(2015, 1, 5));
  EXPECT_EQ(Pack2DateYMD("2015.01.05"), D(2015, 1, 5));
  EXPECT_EQ(Pack2DateYMD("2015.13.05"), 0);
  EXPECT_EQ(Pack2DateMDY("01/05/2015"), D(2015, 1, 5));
  EXPECT_EQ(Pack2DateMDY("13/05/2015"), 0);
  EXPECT_EQ(Pack2DateMDY("12/31/69"), D(1969, 12, 31));
  // Only the listed characters separate; any other is refused.
  EXPECT_EQ(Pack2Date("05/01/2015", "/"), D(2015, 1, 5));
  EXPECT_EQ(Pack2Date("05-01-2015", "/"), 0);
  EXPECT_EQ(InternalPack2Date("2015|01|05", true, "|"), D(2015, 1, 5));
  // Arabic text around a date: its bytes separate like any other sign.
  EXPECT_EQ(Pack2Date("٥ 05/01/2015"), D(2015, 1, 5));
}

TEST(DateParse, DateAndTime) {
  const double second = 1.0 / 86400;
  struct Case {
    const char* text;
    TpDateTime want;
  } cases[] = {
      {"05/01/2015 14:30:15", D(2015, 1, 5) + (14 * 3600 + 30 * 60 + 15) * second},
      {"05/01/2015 14:30", D(2015, 1, 5) + (14 * 3600 + 30 * 60) * second},  // seconds missing
      {"05/01/15 00:00:00", D(2015, 1, 5)},
      {"05/01/2015 24:00:00", 0},
      {"05/01/2015 10:60:00", 0},
      {"05/01/2015 10:30:60", 0},
      {"05/01/2015 10", 0},
      // What follows the sixth number is ignored, AM and PM included.
      {"05/01/2015 10:30:00 PM", D(2015, 1, 5) + (10 * 3600 + 30 * 60) * second},
      {"05/13/2015 10:30:00", 0},
  };
  for (const auto& c : cases) EXPECT_NEAR(Pack2DateTime(c.text), c.want, second / 100) << '"' << c.text << '"';
}

TEST(DateParse, ImportedFormats) {
  struct Case {
    const char* text;
    TShortDateFormat format;
    TpDate want;
  } cases[] = {
      {"05012015", adfDayMonthYear, D(2015, 1, 5)},
      {"05012015", adfMonthDayYear, D(2015, 5, 1)},
      {"20150105", adfYearMonthDay, D(2015, 1, 5)},
      {"5/1/2015", adfDayMonthYear, D(2015, 1, 5)},
      {"5/1/2015", adfMonthDayYear, D(2015, 5, 1)},
      {"2015-1-5", adfYearMonthDay, D(2015, 1, 5)},
      {"31/12/69", adfDayMonthYear, D(1969, 12, 31)},
      {"31122099", adfDayMonthYear, D(2099, 12, 31)},
      {"13052015", adfMonthDayYear, 0},
      {"0501201", adfDayMonthYear, 0},  // seven digits: one number
      {"0501201X", adfDayMonthYear, 0},
      {"05012015", static_cast<TShortDateFormat>(3), 0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Str2DateFormat(c.text, c.format), c.want) << '"' << c.text << "\" " << ShortDateFormatCodes[c.format % 3];
  }
  EXPECT_TRUE(CheckForSeperator("05012015"));
  EXPECT_TRUE(CheckForSeperator("٠٥٠١٢٠١٥"));  // eight characters, not bytes
  EXPECT_FALSE(CheckForSeperator("05/12015"));
  EXPECT_FALSE(CheckForSeperator("050120150"));
}

TEST(DateParse, ScannerCountsSections) {
  TDateSections n;
  EXPECT_TRUE(CutIntoSections("1/2/3", 3, n));
  EXPECT_EQ(n, (TDateSections{1, 2, 3, 0, 0, 0, 0}));
  EXPECT_TRUE(CutIntoSections("1/2/3/4", 3, n));  // stops after the third number
  EXPECT_EQ(n, (TDateSections{1, 2, 3, 0, 0, 0, 0}));
  EXPECT_FALSE(CutIntoSections("1/2/3/4", 5, n));
  EXPECT_TRUE(CutIntoSections("1/2/3 4:5", 5, n));
  EXPECT_TRUE(CutIntoSections("1/2/3 4:5:6:7:8", 7, n));
  EXPECT_EQ(n, (TDateSections{1, 2, 3, 4, 5, 6, 7}));
  EXPECT_FALSE(CutIntoSections("1/2/3/4", 4, n));  // four is never a valid count
  EXPECT_TRUE(CutIntoSections("20991/1/1", 3, n));
  EXPECT_EQ(n[0], 2099);
  EXPECT_TRUE(CutIntoSections("2100/1/1", 3, n));
  EXPECT_EQ(n[0], 210);

  int32_t section = 209;
  EXPECT_TRUE(AddDigit(section, 9));
  EXPECT_EQ(section, 2099);
  EXPECT_FALSE(AddDigit(section, 0));
  EXPECT_EQ(section, 2099);
}

TEST(DateParse, WrittenDatesReadBack) {
  std::mt19937 gen(42);
  std::uniform_int_distribution<int32_t> serial(static_cast<int32_t>(SystemMinDate()),
                                                static_cast<int32_t>(SystemMaxDate()));
  for (int i = 0; i < 20000; ++i) {
    const TpDate date = serial(gen);
    ASSERT_EQ(Pack2Date(Date2Pack(date)), date) << Date2Pack(date);
    ASSERT_EQ(SysPack2Date(Date2SysPack(date)), date) << Date2SysPack(date);
    ASSERT_EQ(Pack2DateMDY(Date2SQLDate(date)), date) << Date2SQLDate(date);
    std::string bare = Date2Pack(date);
    bare.erase(5, 1).erase(2, 1);
    ASSERT_EQ(Str2DateFormat(bare, adfDayMonthYear), date) << bare;
  }
}

}  // namespace
}  // namespace kelm
