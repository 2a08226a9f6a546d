// The rates of the rate table on both engines: the rate in force, the
// conversion cases through the tables, a base other than USD, the missing
// rate, the recent bounds and the checks of a counter-value.
#include <gtest/gtest.h>

#include "accounting/currency_conversion.h"
#include "accounting/table_currency_rates.h"
#include "currency_tables_fixture.h"
#include "foundation/errors.h"

namespace kelm::test {
namespace {

using namespace amount_literals;

class CurrencyRateLookupTest : public CurrencyTablesTest {
 protected:
  void SetUp() override {
    CurrencyTablesTest::SetUp();
    if (IsSkipped()) return;
    AddCurrency("KWD", rdUSDperCUR, 3);
    AddCurrency("SML", rdCURperUSD, 4);
    AddRate("LBP", Ymd(2026, 1, 1), 1507.5_amt);
    AddRate("KWD", Ymd(2026, 1, 1), 3.4453_amt);
    AddRate("EUR", Ymd(2026, 1, 1), 1.1_amt);
    AddRate("SML", Ymd(2026, 1, 1), 1.5_amt);
  }
  const TpDate when_ = Ymd(2026, 6, 1);
};

TEST_P(CurrencyRateLookupTest, ConvertsThroughTheBaseExactlyAtTheRatesOfTheTable) {
  TableCurrencyRates rates(sys());
  struct Case {
    const char* from;
    const char* to;
    int decimals;
    TAmount amount, want;
  } cases[] = {
      {"USD", "LBP", 0, 100_amt, 150750_amt},
      {"LBP", "USD", 2, 1000_amt, 0.66_amt},
      {"USD", "KWD", 4, 100_amt, 29.025_amt},
      {"USD", "KWD", 2, 100_amt, 29.03_amt},
      {"USD", "SML", 4, 0.0003_amt, 0.0005_amt},
      {"USD", "SML", 4, -(0.0003_amt), -(0.0005_amt)},
  };
  for (const auto& c : cases)
    EXPECT_EQ(ConvAmount(rates, c.from, c.to, c.decimals, c.amount, when_), c.want) << c.from << "->" << c.to;
  EXPECT_EQ(CalcRate(rates, "KWD", when_), 0.2903_amt);

  // A rate beyond ten thousand is a rate like any other; the result's range is the limit.
  AddRate("LBP", Ymd(2026, 5, 1), 89500_amt);
  EXPECT_EQ(ConvAmount(rates, "USD", "LBP", 0, 1'000'000'000_amt, when_), 89'500'000'000'000_amt);
  try {
    ConvAmount(rates, "USD", "LBP", 0, 1'200'000'000_amt, when_);
    ADD_FAILURE() << "no overflow";
  } catch (const TpExceptionProgram& e) {
    EXPECT_STREQ(e.what(), "MultiCur: overflow while converting 1,200,000,000.00 USD to LBP");
  }
}

TEST_P(CurrencyRateLookupTest, TheRateInForceIsTheLastOneOnOrBeforeTheDate) {
  AddRate("LBP", Ymd(2026, 3, 1), 1510_amt);
  AddRate("LBP", Ymd(2026, 5, 1), 1515_amt);
  TableCurrencyRates rates(sys());
  struct Case {
    TpDate wanted;
    TAmount display;
    TpDate found;
  } cases[] = {
      {Ymd(2025, 6, 1), 1507.5_amt, Ymd(2026, 1, 1)},  // before every rate: the earliest
      {Ymd(2026, 2, 10), 1507.5_amt, Ymd(2026, 1, 1)},
      {Ymd(2026, 3, 1), 1510_amt, Ymd(2026, 3, 1)},     // on the date
      {Ymd(2026, 4, 30), 1510_amt, Ymd(2026, 3, 1)},
      {Ymd(2027, 1, 1), 1515_amt, Ymd(2026, 5, 1)},
      {0, 1515_amt, Ymd(2026, 5, 1)},                   // date 0: the latest
  };
  for (const auto& c : cases) {
    TAmount display;
    TpDate found = 0;
    CalcRate(rates, "LBP", display, found, c.wanted);
    EXPECT_EQ(display, c.display) << c.wanted;
    EXPECT_EQ(found, c.found) << c.wanted;
  }
  // A later rate never changes an earlier answer.
  AddRate("LBP", Ymd(2026, 9, 1), 1600_amt);
  for (const auto& c : cases) {
    if (c.wanted == 0 || c.wanted >= Ymd(2026, 9, 1)) continue;
    EXPECT_EQ(rates.CalcRate("LBP", c.wanted).display, c.display);
  }
  EXPECT_EQ(rates.CalcRate("LBP", 0).display, 1600_amt);

  // USD has no rates and counts 1.0000 on the working date.
  const TRateInForce usd = rates.CalcRate("USD", Ymd(2026, 3, 1));
  EXPECT_EQ(usd.internal, 1_amt);
  EXPECT_EQ(usd.display, 1_amt);
  EXPECT_EQ(usd.date, rates.SystemDate());
  EXPECT_TRUE(interaction_.warnings.empty());
}

TEST_P(CurrencyRateLookupTest, AgainstABaseOtherThanUsdRatesAreReexpressed) {
  setting_.base = "EUR";
  AddRate("LBP", Ymd(2026, 5, 1), 89500_amt);
  TableCurrencyRates rates(sys());
  TAmount display;
  TpDate found = 0;
  EXPECT_EQ(CalcRate(rates, "LBP", display, found, when_), 98450_amt);
  EXPECT_EQ(display, 98450_amt);
  EXPECT_EQ(found, Ymd(2026, 1, 1));  // the base currency's rate date
}

TEST_P(CurrencyRateLookupTest, AMissingRateWarnsOncePerTableAndAsksForARateEachTime) {
  AddCurrency("GBP", rdUSDperCUR);
  TableCurrencyRates rates(sys());
  for (int attempt = 0; attempt < 2; ++attempt) {
    try {
      rates.CalcRate("GBP", when_);
      ADD_FAILURE() << "a currency without rates gave a rate";
    } catch (const TpExceptionRuntime& e) {
      EXPECT_STREQ(e.what(),
                   "CalcRate: currency GBP has no rates defined yet, you should input rate at once before resuming "
                   "work");
    }
  }
  EXPECT_EQ(interaction_.warnings.size(), 1u);
  EXPECT_EQ(interaction_.rateInputs, (std::vector<std::string>{"GBP", "GBP"}));

  // A rate given in the rate input is used at once.
  interaction_.onInputRate = [this](std::string_view code) { AddRate(std::string(code), Ymd(2026, 2, 1), 1.32_amt); };
  EXPECT_EQ(rates.CalcRate("GBP", when_).display, 1.32_amt);
  EXPECT_EQ(interaction_.warnings.size(), 1u);
}

TEST_P(CurrencyRateLookupTest, RecentBoundsCoverTheLastTwelveMonthsOrTheSmallestWindowWithARate) {
  DatedOwner owner(sys(), Ymd(2026, 6, 1));
  AddRate("LBP", Ymd(2025, 3, 1), 1400_amt);   // older than 12 months
  AddRate("LBP", Ymd(2026, 2, 1), 1515_amt);
  AddRate("LBP", Ymd(2026, 3, 1), 1500_amt);
  AddRate("KWD", Ymd(2026, 3, 1), 3.2_amt);
  AddCurrency("OLD", rdCURperUSD);
  AddRate("OLD", Ymd(2023, 1, 1), 7_amt);
  AddRate("OLD", Ymd(2024, 7, 1), 8_amt);  // the last rate needs 24 months
  AddRate("OLD", Ymd(2024, 9, 1), 9_amt);
  AddCurrency("NON", rdCURperUSD);
  struct Case {
    const char* currency;
    TAmount minimum, maximum;
  } cases[] = {
      {"LBP", 1500_amt, 1515_amt},  // 1507.5 of January is within the year too
      {"KWD", 3.2_amt, 3.4453_amt},
      {"OLD", 8_amt, 9_amt},
      {"NON", 0_amt, 0_amt},       // no rates: no bounds
  };
  auto currencies = TpCustomTable::Create<TTblCurrency>(owner);
  for (const auto& c : cases) {
    ASSERT_TRUE(currencies->FindCurrency(c.currency));
    currencies->RecalcMinMax();
    auto check = Currencies();
    ASSERT_TRUE(check->FindCurrency(c.currency));
    EXPECT_EQ(check->FldRdAmount(TTblCurrency::MIN12), c.minimum) << c.currency;
    EXPECT_EQ(check->FldRdAmount(TTblCurrency::MAX12), c.maximum) << c.currency;
    EXPECT_EQ(check->HasMinMax(), c.maximum != 0_amt) << c.currency;
  }
}

TEST_P(CurrencyRateLookupTest, RatesAndCounterValuesWithinTheBoundsAndMargins) {
  auto currencies = Currencies();
  const auto setBounds = [&](const char* code, TAmount minimum, TAmount maximum, TAmount margin) {
    ASSERT_TRUE(currencies->FindCurrency(code));
    currencies->FldWrAmount(TTblCurrency::MIN12, minimum);
    currencies->FldWrAmount(TTblCurrency::MAX12, maximum);
    currencies->FldWrAmount(TTblCurrency::RATEMARGIN, margin);
    currencies->Post();
  };
  setBounds("LBP", 1500_amt, 1515_amt, 1_amt);
  setBounds("KWD", 88000_amt, 91000_amt, 0_amt);
  struct Case {
    const char* currency;
    TAmount rate;
    bool in;
  } cases[] = {
      {"LBP", 1469.55_amt, true}, {"LBP", 1469.5499_amt, false}, {"LBP", 1545.45_amt, true},
      {"LBP", 1545.4501_amt, false}, {"KWD", 86150_amt, true},    {"KWD", 86149.9999_amt, false},
      {"KWD", 92850_amt, true},     {"KWD", 92850.0001_amt, false}, {"SML", 1.5_amt, false},  // no bounds
      {"XYZ", 1_amt, false},  // unknown
  };
  for (const auto& c : cases) {
    EXPECT_EQ(currencies->RateInBounds(c.currency, c.rate), c.in) << c.currency << " " << c.rate.raw();
    EXPECT_EQ(CheckRateInBounds(c.currency, c.rate), c.in) << c.currency << " " << c.rate.raw();
  }
  EXPECT_TRUE(CheckRateInBounds("USD", 12345_amt));

  // Counter-values: 150,750 LBP for 100 USD implies 1,507.5; a currency
  // without bounds and no default rate is never in bounds.
  EXPECT_TRUE(currencies->RateInBounds("LBP", 150750_amt, 100_amt, 0_amt));
  EXPECT_FALSE(currencies->RateInBounds("LBP", 200000_amt, 100_amt, 0_amt));
  EXPECT_FALSE(currencies->RateInBounds("SML", 150_amt, 100_amt, 0_amt));
  EXPECT_TRUE(currencies->RateInBounds("SML", 150_amt, 100_amt, 1.5_amt));
  EXPECT_TRUE(currencies->RateInBounds("USD", 100_amt, 100_amt, 0_amt));
  EXPECT_FALSE(currencies->RateInBounds("USD", 100_amt, 101_amt, 0_amt));

  // The margin: 1% of the rate in force (1,507.5) either way; 0 asks the exact rate.
  EXPECT_TRUE(currencies->RateInMargin("LBP", 152257.5_amt, 100_amt, when_));   // 1,522.575
  EXPECT_FALSE(currencies->RateInMargin("LBP", 152300_amt, 100_amt, when_));
  EXPECT_TRUE(currencies->RateInMargin("LBP", 149242.5_amt, 100_amt, when_));   // 1,492.425
  EXPECT_FALSE(currencies->RateInMargin("LBP", 149200_amt, 100_amt, when_));
  EXPECT_TRUE(currencies->RateInMargin("KWD", 29.03_amt, 100_amt, when_));      // internal 0.2903
  EXPECT_FALSE(currencies->RateInMargin("KWD", 29.04_amt, 100_amt, when_));
  EXPECT_FALSE(currencies->RateInMargin("XYZ", 1_amt, 1_amt, when_));
}

TEST_P(CurrencyRateLookupTest, OutsideTheBoundsTheOperatorIsAskedAndOutsideTheMarginsTheLineStops) {
  auto currencies = Currencies();
  ASSERT_TRUE(currencies->FindCurrency("LBP"));
  currencies->FldWrAmount(TTblCurrency::MIN12, 1500_amt);
  currencies->FldWrAmount(TTblCurrency::MAX12, 1515_amt);
  currencies->Post();

  EXPECT_TRUE(currencies->WarnIfRateOutsideBounds("LBP", 150750_amt, 100_amt).ok);
  EXPECT_TRUE(currencies->WarnIfRateOutsideBounds("LBP", 0_amt, 0_amt).ok);
  EXPECT_TRUE(interaction_.questions.empty());
  // No by default; the answer decides.
  const TRateVerdict refused = currencies->WarnIfRateOutsideBounds("LBP", 200000_amt, 100_amt);
  EXPECT_FALSE(refused.ok);
  interaction_.answers = {true};
  EXPECT_TRUE(currencies->WarnIfRateOutsideBounds("LBP", 200000_amt, 100_amt).ok);
  ASSERT_EQ(interaction_.questions.size(), 2u);
  EXPECT_EQ(interaction_.questions[0],
            "the counter-value USD 100.00 for amount LBP 200,000.00 is outside rates bound, continue anyway");
  EXPECT_EQ(interaction_.titles[0], "counter-value problem");
  // A currency without bounds asks for every counter-value.
  EXPECT_FALSE(currencies->WarnIfRateOutsideBounds("SML", 150_amt, 100_amt).ok);

  EXPECT_TRUE(currencies->StopIfRateOutsideBounds("LBP", 150750_amt, 100_amt, when_).ok);
  const TRateVerdict stopped = currencies->StopIfRateOutsideBounds("LBP", 160000_amt, 100_amt, when_);
  EXPECT_FALSE(stopped.ok);
  EXPECT_EQ(stopped.message, "the counter-value 100.00 for amount 160,000.00 is outside the rate margins");
  // Against another base the checks do not apply.
  setting_.base = "EUR";
  EXPECT_TRUE(currencies->StopIfRateOutsideBounds("LBP", 160000_amt, 100_amt, when_).ok);
  EXPECT_TRUE(currencies->WarnIfRateOutsideBounds("LBP", 200000_amt, 100_amt).ok);
}

KELM_INSTANTIATE_ENGINE_TESTS(CurrencyRateLookupTest);

}  // namespace
}  // namespace kelm::test
