#include <gtest/gtest.h>

#include "foundation/numbers.h"

namespace kelm {
namespace {

using namespace amount_literals;

TEST(AmountText, Pictures) {
  struct Case {
    int decimals;
    const char* picture;
    const char* noSepar;
  } cases[] = {
      {0, "#,##0", "0"},
      {1, "#,##0.0", "0.0"},
      {2, "#,##0.00", "0.00"},
      {3, "#,##0.000", "0.000"},
      {4, "#,##0.0000", "0.0000"},
      {5, "#,##0.00", "0.00"},
      {-1, "#,##0.00", "0.00"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FmtPicture(c.decimals), c.picture) << c.decimals;
    EXPECT_EQ(FmtPictureNoSepar(c.decimals), c.noSepar) << c.decimals;
  }
}

TEST(AmountText, StrAmountWithItsOptions) {
  enum Option { kZeroAsEmpty = 1, kNoSep = 2, kParens = 4, kAbsolute = 8, kDataFile = 16 };
  struct Case {
    int decimals;
    TAmount amount;
    int options;
    const char* want;
  } cases[] = {
      {2, 0_amt, kZeroAsEmpty, ""},
      {2, 0.001_amt, kZeroAsEmpty, "0.00"},
      {2, -1234.5_amt, kParens | kAbsolute, "(1,234.50)"},
      {2, -1234.5_amt, kParens, "(-1,234.50)"},
      {2, -1234.5_amt, kNoSep | kAbsolute, "1234.50"},
      {2, 1234.5_amt, kParens, "1,234.50"},
      {2, 0_amt, 0, "0.00"},
      {2, 1234567.891_amt, 0, "1,234,567.89"},
      {2, 999.995_amt, 0, "1,000.00"},
      {2, -0.005_amt, 0, "-0.01"},
      {2, -0.0049_amt, 0, "0.00"},  // rounds to zero: no sign
      {2, 100000_amt, 0, "100,000.00"},
      {0, 2.5_amt, 0, "3"},
      {0, -2.5_amt, 0, "-3"},
      {0, 999999.5_amt, 0, "1,000,000"},
      {1, 0.05_amt, 0, "0.1"},
      {3, 12.0005_amt, 0, "12.001"},
      {4, -0.0001_amt, 0, "-0.0001"},
      {7, 1.005_amt, 0, "1.01"},
      {-3, 1.005_amt, 0, "1.01"},
      {2, -1234567.5_amt, kDataFile, "-1234567.50"},
      {4, TAmount::Max(), 0, "922,337,203,685,477.5807"},
      {4, TAmount::Min(), kParens, "(-922,337,203,685,477.5808)"},
      {2, TAmount::Min(), kNoSep, "-922337203685477.58"},
      {0, MaxAmountValue, 0, "99,999,999,999,999"},
      {0, -MaxLetteredAmount, kParens | kAbsolute, "(999,999,999,999)"},
  };
  for (const auto& c : cases) {
    const OutputContext output = (c.options & kDataFile) ? OutputContext::DataFile() : OutputContext::Screen();
    EXPECT_EQ(StrAmount(c.decimals, c.amount, c.options & kZeroAsEmpty, c.options & kNoSep, c.options & kParens,
                        c.options & kAbsolute, output),
              c.want)
        << c.decimals << " " << c.amount.raw() << " options " << c.options;
  }
}

TEST(AmountText, StrNumberGroupsByThree) {
  struct Case {
    int64_t value;
    const char* want;
  } cases[] = {
      {0, "0"},
      {999, "999"},
      {1000, "1,000"},
      {-1234567, "-1,234,567"},
      {INT64_MIN, "-9,223,372,036,854,775,808"},
  };
  for (const auto& c : cases) EXPECT_EQ(StrNumber(c.value), c.want) << c.value;
}

TEST(AmountText, RemoveTrailingZeroes) {
  struct Case {
    int decimals;
    TAmount amount;
    bool keepZeros, parens, keepMinus;
    const char* want;
  } cases[] = {
      {4, 12.5_amt, false, false, true, "12.5"},
      {2, 100_amt, false, false, true, "100"},
      {2, -3.1_amt, false, false, true, "-3.1"},
      {2, -3.1_amt, false, false, false, "3.1"},
      {2, -3.1_amt, false, true, true, "(-3.1)"},
      {2, -3.1_amt, false, true, false, "(3.1)"},
      {2, 100_amt, true, false, true, "100.00"},
      {4, 1.2345_amt, false, false, true, "1.2345"},
      {3, 1.0996_amt, false, false, true, "1.1"},
      {2, 1500_amt, false, false, true, "1,500"},
      {0, 100_amt, false, false, true, "100"},
      {5, 12.5_amt, false, false, true, "12.5"},
      {-1, 100_amt, false, false, true, "100.00"},  // no decimals to lower
  };
  for (const auto& c : cases)
    EXPECT_EQ(StrAmountRemoveTrailingZeroes(c.decimals, c.amount, c.keepZeros, c.parens, c.keepMinus), c.want)
        << c.decimals << " " << c.amount.raw();
}

TEST(AmountText, DebitCreditForm) {
  struct Case {
    TAmount amount;
    bool zeroAsEmpty, noSep;
    OutputContext output;
    const char* want;
  } cases[] = {
      {1500_amt, false, false, OutputContext::Screen(), "1,500.00 CR"},
      {-20_amt, false, false, OutputContext::Screen(), "20.00 DB"},
      {0_amt, false, false, OutputContext::Screen(), "0.00   "},
      {0_amt, true, false, OutputContext::Screen(), ""},
      {-1500_amt, false, true, OutputContext::Screen(), "1500.00 DB"},
      {-1500_amt, false, false, OutputContext::DataFile(), "-1500.00"},
      {TAmount::Min(), false, false, OutputContext::Screen(), "922,337,203,685,477.58 DB"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(StrAmountDbCr(2, c.amount, c.zeroAsEmpty, c.noSep, c.output), c.want) << c.amount.raw();
  EXPECT_EQ(DBCRofAmount(0.0001_amt), "CR");
  EXPECT_EQ(DBCRofAmount(-0.0001_amt), "DB");
  EXPECT_EQ(DBCRofAmount(0_amt), "  ");
}

TEST(AmountText, MarginDisplay) {
  struct Case {
    bool isMargin;
    TAmount percentage;
    const char* want;
  } cases[] = {
      {false, 25_amt, "20.00"},
      {false, -100_amt, "-999.99"},
      {true, 25_amt, "25.00"},
      {false, 50_amt, "33.33"},
      {false, 0_amt, "0.00"},
      {false, -50_amt, "-100.00"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(DispLayMargin(c.isMargin, c.percentage), c.want) << c.isMargin << " " << c.percentage.raw();
}

TEST(AmountText, NumberOfDecimals) {
  struct Case {
    TAmount amount;
    int want;
  } cases[] = {
      {100_amt, 0}, {12.5_amt, 1}, {-3.25_amt, 2}, {0.0001_amt, 4}, {1.2340_amt, 3}, {0_amt, 0},
  };
  for (const auto& c : cases) EXPECT_EQ(AmountNumberOfDecimals(true, c.amount), c.want) << c.amount.raw();
}

}  // namespace
}  // namespace kelm
