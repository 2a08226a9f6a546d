#include <gtest/gtest.h>

#include "accounting/currency_rules.h"
#include "accounting/rate_bounds.h"
#include "foundation/civil_calendar.h"

namespace kelm {
namespace {

using namespace amount_literals;

TEST(RateBounds, ExpandedAroundTheRecentRates) {
  struct Case {
    TAmount minimum, maximum, lower, upper;
  } cases[] = {
      {1500_amt, 1515_amt, 1469.55_amt, 1545.45_amt},
      {88000_amt, 91000_amt, 86150_amt, 92850_amt},
      {0_amt, 0_amt, 0.1_amt, 0_amt},  // no bounds: nothing is ever inside
      {0.1_amt, 0.1_amt, 0.1_amt, 0.102_amt},
  };
  for (const auto& c : cases) {
    const TRateBounds b = ExpandRateBounds(c.minimum, c.maximum);
    EXPECT_EQ(b.lower, c.lower) << c.minimum.raw();
    EXPECT_EQ(b.upper, c.upper) << c.maximum.raw();
  }
  EXPECT_TRUE(RateInBounds(1469.55_amt, 1500_amt, 1515_amt, std::nullopt));
  EXPECT_FALSE(RateInBounds(1469.5499_amt, 1500_amt, 1515_amt, std::nullopt));
  EXPECT_FALSE(RateInBounds(0.1_amt, 0_amt, 0_amt, std::nullopt));
  // Against a base other than USD the bounds scale by the base's own (1.10 to 1.20).
  EXPECT_TRUE(RateInBounds(1700_amt, 1500_amt, 1515_amt, TBaseRateScale{1.1_amt, 1.2_amt}));
  EXPECT_FALSE(RateInBounds(1900_amt, 1500_amt, 1515_amt, TBaseRateScale{1.1_amt, 1.2_amt}));
}

TEST(RateBounds, ImpliedRatesAndMargins) {
  EXPECT_EQ(ImpliedDisplayRate(rdCURperUSD, 150750_amt, 100_amt), 1507.5_amt);
  EXPECT_EQ(ImpliedDisplayRate(rdUSDperCUR, 100_amt, 344.53_amt), 3.4453_amt);
  EXPECT_EQ(ImpliedDisplayRate(rdCURperUSD, 10_amt, 0_amt), 0_amt);
  struct Case {
    TAmount implied, inForce, margin;
    bool within;
  } cases[] = {
      {1507.5_amt, 1507.5_amt, 0_amt, true},  // a margin of 0 demands the exact rate
      {1507.6_amt, 1507.5_amt, 0_amt, false},
      {1522.575_amt, 1507.5_amt, 1_amt, true},  // 1% above
      {1522.5751_amt, 1507.5_amt, 1_amt, false},
      {1492.425_amt, 1507.5_amt, 1_amt, true},  // 1% below
      {1492.4249_amt, 1507.5_amt, 1_amt, false},
  };
  for (const auto& c : cases) EXPECT_EQ(RateWithinMargin(c.implied, c.inForce, c.margin), c.within) << c.implied.raw();
}

TEST(CurrencyRules, ValidRateDirections) {
  struct Case {
    const char* code;
    bool n, r, x, mayEdit;
    TRateDirection dflt;
    const char* comment;
  } cases[] = {
      {"USD", false, false, true, false, rdNoRate, "USD cannot have rates"},
      {"EUR", false, true, false, false, rdUSDperCUR, "EUR rates always against USD"},
      {"GBP", true, true, false, true, rdUSDperCUR, "currency must accept rates"},
      {"BP", true, true, false, true, rdUSDperCUR, "currency must accept rates"},
      {"LBP", true, true, false, true, rdCURperUSD, "currency must accept rates"},
  };
  for (const auto& c : cases) {
    const TValidRateDirections v = ValidRateDirection(c.code);
    EXPECT_EQ(v.n, c.n) << c.code;
    EXPECT_EQ(v.r, c.r) << c.code;
    EXPECT_EQ(v.x, c.x) << c.code;
    EXPECT_EQ(v.mayEdit, c.mayEdit) << c.code;
    EXPECT_EQ(v.defaultDirection, c.dflt) << c.code;
    EXPECT_EQ(v.comment, c.comment) << c.code;
  }
}

TEST(CurrencyRules, BillsAndCoins) {
  std::vector<TAmountInBillsValue> bills;
  TAmount residue = 7_amt;
  ReturnAmountInBills(BuiltInBillsCoins("USD"), bills, 287_amt, residue);
  const std::vector<std::pair<TAmount, TAmount>> want{{100_amt, 2_amt}, {50_amt, 1_amt}, {20_amt, 1_amt},
                                                      {10_amt, 1_amt},  {5_amt, 1_amt},  {1_amt, 2_amt}};
  ASSERT_EQ(bills.size(), want.size());
  for (std::size_t i = 0; i < want.size(); ++i) {
    EXPECT_EQ(bills[i].BillsCoins, want[i].first);
    EXPECT_EQ(bills[i].Amount, want[i].second);
  }
  EXPECT_EQ(residue, 0_amt);
  ReturnAmountInBills(BuiltInBillsCoins("USD"), bills, 30.5_amt, residue);
  EXPECT_EQ(bills[0].Amount, 0_amt);  // no 100 fits: listed with 0
  EXPECT_EQ(residue, 0.5_amt);
  residue = 7_amt;
  ReturnAmountInBills({}, bills, 30_amt, residue);
  EXPECT_TRUE(bills.empty());
  EXPECT_EQ(residue, 7_amt);
}

TEST(CurrencyRules, NamesAndSmartDecimals) {
  EXPECT_EQ(GetCurrencyDefaultName("SSP"), "South Sudanese pounds");
  EXPECT_EQ(GetCurrencyDefaultName("LBP"), "Lebanease Pounds");
  EXPECT_EQ(GetCurrencyDefaultName("XYZ"), "");
  struct Case {
    int decimals;
    const char *from, *to;
    bool smart;
    int want;
  } cases[] = {
      {0, "LBP", "USD", true, 2}, {1, "LL", "EUR", true, 3},  {2, "LBP", "USD", true, 4},
      {2, "USD", "LBP", true, 0}, {3, "EUR", "LL", true, 1},  {4, "USD", "LBP", true, 2},
      {2, "USD", "KWD", true, 2}, {0, "LBP", "USD", false, 0},
  };
  for (const auto& c : cases)
    EXPECT_EQ(GetCurrDecimalEquivalent(c.decimals, c.from, c.to, c.smart), c.want) << c.from << c.to << c.decimals;
}

TEST(CurrencyRules, RateLinePrintedOnADocument) {
  InMemoryCurrencyRates rates("USD", "LBP");
  rates.AddCurrency("USD", 2, rdNoRate);
  rates.AddCurrency("LBP", 0, rdCURperUSD);
  rates.AddCurrency("EUR", 2, rdUSDperCUR);
  rates.AddCurrency("SAR", 2, rdCURperUSD);
  struct Case {
    const char *currency, *counter;
    TAmount base2Local, curr2Base;
    const char* want;
  } cases[] = {
      {"LBP", "USD", 1507.5_amt, 1507.5_amt, "1,507.50 LBP = 1 USD"},
      {"USD", "LBP", 1507.5_amt, 1_amt, "1,507.50 LBP = 1 USD"},
      {"EUR", "USD", 1507.5_amt, 1.1_amt, "1.10 USD = 1 EUR"},
      {"EUR", "LBP", 1500_amt, 1.1_amt, "1,650.00 LBP = 1 EUR"},
      {"SAR", "LBP", 1500_amt, 3.75_amt, "400.00 LBP = 1 SAR"},
      {"SAR", "LBP", 1500_amt, 0_amt, "0.00 LBP = 1 SAR"},
      {"XYZ", "LBP", 1500_amt, 1_amt, ""},
  };
  for (const auto& c : cases)
    EXPECT_EQ(ReturnCurRateAsString(rates, c.currency, c.counter, c.base2Local, c.curr2Base), c.want) << c.currency;
}

}  // namespace
}  // namespace kelm
