#include <gtest/gtest.h>

#include "accounting/currency_conversion.h"
#include "accounting/rate_arithmetic.h"
#include "foundation/civil_calendar.h"
#include "foundation/errors.h"

namespace kelm {
namespace {

using namespace amount_literals;

TpDate Day(int year, int month, int day) { return civil::SerialFromCivil(year, month, day); }

// Base USD, local LBP, the currencies of the usual cases.
class CurrencyConversionTest : public ::testing::Test {
 protected:
  CurrencyConversionTest() : rates_("USD", "LBP") {
    rates_.AddCurrency("USD", 2, rdNoRate);
    rates_.AddCurrency("LBP", 0, rdCURperUSD);
    rates_.AddCurrency("KWD", 3, rdUSDperCUR);
    rates_.AddCurrency("EUR", 2, rdUSDperCUR);
    rates_.AddCurrency("SMALL", 4, rdCURperUSD);
    rates_.AddCurrency("NORATE", 2, rdCURperUSD);
    rates_.AddRate("LBP", Day(2026, 1, 1), 1507.5_amt);
    rates_.AddRate("KWD", Day(2026, 1, 1), 3.4453_amt);
    rates_.AddRate("EUR", Day(2026, 1, 1), 1.1_amt);
    rates_.AddRate("SMALL", Day(2026, 1, 1), 1.5_amt);
    rates_.SetSystemDate(Day(2026, 6, 1));
  }
  InMemoryCurrencyRates rates_;
  const TpDate when_ = Day(2026, 6, 1);
};

TEST_F(CurrencyConversionTest, ConvertsThroughTheBaseExactly) {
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
      {"USD", "SMALL", 4, 0.0003_amt, 0.0005_amt},  // 0.00045 rounds away from zero
      {"USD", "SMALL", 4, -(0.0003_amt), -(0.0005_amt)},
      {"KWD", "LBP", 0, 29.025_amt, 150750_amt},   // 29.025 KWD = 99.9999 USD
      {"USD", "USD", 2, 1.005_amt, 1.01_amt},       // nothing converted, still rounded
      {"LBP", "KWD", 2, 0_amt, 0_amt},
  };
  for (const auto& c : cases)
    EXPECT_EQ(ConvAmount(rates_, c.from, c.to, c.decimals, c.amount, when_), c.want)
        << c.from << "->" << c.to << " " << c.amount.raw();
  EXPECT_EQ(CalcRate(rates_, "KWD", when_), 0.2903_amt);
  EXPECT_EQ(CalcRate(rates_, "LBP", when_), 1507.5_amt);
}

TEST_F(CurrencyConversionTest, AResultBeyondTheAmountRangeRaisesTheOverflowMessage) {
  rates_.AddRate("LBP", Day(2026, 5, 1), 89500_amt);
  EXPECT_EQ(ConvAmount(rates_, "USD", "LBP", 0, 1'000'000'000_amt, when_), 89'500'000'000'000_amt);
  try {
    ConvAmount(rates_, "USD", "LBP", 0, 1'200'000'000_amt, when_);
    FAIL() << "no overflow";
  } catch (const TpExceptionProgram& e) {
    EXPECT_STREQ(e.what(), "MultiCur: overflow while converting 1,200,000,000.00 USD to LBP");
  }
}

TEST_F(CurrencyConversionTest, RateInForceOnADate) {
  rates_.AddRate("LBP", Day(2026, 3, 1), 1510_amt);
  rates_.AddRate("LBP", Day(2026, 5, 1), 1520_amt);
  struct Case {
    TpDate wanted;
    TAmount display;
    TpDate found;
  } cases[] = {
      {Day(2025, 12, 31), 1507.5_amt, Day(2026, 1, 1)},  // before every rate: the earliest
      {Day(2026, 2, 15), 1507.5_amt, Day(2026, 1, 1)},   // between two rates
      {Day(2026, 3, 1), 1510_amt, Day(2026, 3, 1)},      // on the date
      {0, 1520_amt, Day(2026, 5, 1)},                    // date 0: the latest
  };
  for (const auto& c : cases) {
    TAmount display;
    TpDate found = 0;
    CalcRate(rates_, "LBP", display, found, c.wanted);
    EXPECT_EQ(display, c.display) << c.wanted;
    EXPECT_EQ(found, c.found) << c.wanted;
  }
  // A later rate never changes an earlier answer.
  rates_.AddRate("LBP", Day(2026, 4, 1), 1600_amt);
  TAmount display;
  TpDate found = 0;
  CalcRate(rates_, "LBP", display, found, Day(2026, 3, 15));
  EXPECT_EQ(display, 1510_amt);
  // USD has no rates: 1.0000 at the working date.
  EXPECT_EQ(CalcRate(rates_, "USD", display, found, Day(2026, 3, 15)), 1_amt);
  EXPECT_EQ(found, when_);
}

TEST_F(CurrencyConversionTest, AMissingRateIsAskedForOnceAndOtherwiseRaises) {
  EXPECT_THROW(CalcRate(rates_, "NORATE", when_), TpExceptionRuntime);
  int asked = 0;
  rates_.LookupContext().askRate = [&](std::string_view currency) {
    ++asked;
    rates_.AddRate(std::string(currency), Day(2026, 1, 1), 2_amt);
  };
  EXPECT_EQ(CalcRate(rates_, "NORATE", when_), 2_amt);
  EXPECT_EQ(asked, 1);
  rates_.LookupContext().askRate = [](std::string_view) {};  // closed without a rate
  rates_.AddCurrency("OTHER", 2, rdCURperUSD);
  try {
    CalcRate(rates_, "OTHER", when_);
    FAIL() << "no error";
  } catch (const TpExceptionRuntime& e) {
    EXPECT_STREQ(e.what(),
                 "CalcRate: currency OTHER has no rates defined yet, you should input rate at once before resuming "
                 "work");
  }
}

TEST(CurrencyAgainstABaseOtherThanUsd, RatesAreReexpressedExactly) {
  InMemoryCurrencyRates rates("EUR", "LBP");
  rates.AddCurrency("USD", 2, rdNoRate);
  rates.AddCurrency("EUR", 2, rdUSDperCUR);
  rates.AddCurrency("LBP", 0, rdCURperUSD);
  rates.AddCurrency("GBP", 2, rdUSDperCUR);
  const TpDate when = Day(2026, 6, 1);
  rates.AddRate("EUR", Day(2026, 1, 1), 1.1_amt);
  rates.AddRate("LBP", Day(2026, 1, 1), 89500_amt);
  rates.AddRate("GBP", Day(2026, 1, 1), 1.32_amt);
  TAmount display;
  TpDate found = 0;
  EXPECT_EQ(CalcRate(rates, "LBP", display, found, when), 98450_amt);
  EXPECT_EQ(display, 98450_amt);
  CalcRate(rates, "GBP", display, found, when);
  EXPECT_EQ(display, 1.2_amt);  // 1.32 USD per GBP = 1.2 EUR per GBP
  CalcRate(rates, "EUR", display, found, when);
  EXPECT_EQ(display, 1_amt);
  EXPECT_EQ(ConvAmount(rates, "EUR", "LBP", 0, 100_amt, when), 9845000_amt);
  // A base currency without a rate cannot convert anything.
  InMemoryCurrencyRates noBase("EUR", "LBP");
  noBase.AddCurrency("EUR", 2, rdUSDperCUR);
  noBase.AddCurrency("LBP", 0, rdCURperUSD);
  noBase.AddRate("LBP", Day(2026, 1, 1), 89500_amt);
  EXPECT_THROW(CalcRate(noBase, "LBP", when), TpExceptionRuntime);
}

TEST_F(CurrencyConversionTest, PacksGiveTheirOwnCounterValues) {
  const TAmountPack pack{100_amt, 66.67_amt, 100000_amt, "EUR"};
  EXPECT_EQ(ConvAmountPack(rates_, pack, "EUR"), 100_amt);
  EXPECT_EQ(ConvAmountPack(rates_, pack, "LBP"), 100000_amt);
  EXPECT_EQ(ConvAmountPack(rates_, pack, "USD"), 66.67_amt);
  EXPECT_EQ(ConvAmountPack(rates_, pack, "KWD"), 31.93_amt);  // 110 USD at 3.4453 R
  EXPECT_EQ(ConvAmountPack(rates_, TAmountPack{1_amt, 1_amt, 1_amt, ""}, "KWD"), 0_amt);
}

TEST_F(CurrencyConversionTest, DifferenceOfExchangeOfABalance) {
  TAmount base, local;
  // 1,000 EUR booked at 1,050 USD / 1,582,875 LBP; now 1.1000: 1,100 USD, 1,658,250 LBP.
  EXPECT_TRUE(CalcDiffExchange(rates_, "EUR", base, local, when_, 1000_amt, 1050_amt, 1582875_amt));
  EXPECT_EQ(base, -(50_amt));
  EXPECT_EQ(local, -(75375_amt));
  EXPECT_FALSE(CalcDiffExchange(rates_, "EUR", base, local, when_, 1000_amt, 1100_amt, 1658250_amt));
  EXPECT_FALSE(CalcDiffExchange(rates_, "LBP", base, local, when_, 150750_amt, 100_amt, 150750_amt));
  EXPECT_EQ(local, 0_amt);
}

TEST_F(CurrencyConversionTest, DisplayRateFromAnAmountAndItsCounterValue) {
  TAmount rate;
  EXPECT_TRUE(CalcDisplayRate(rates_, "LBP", rate, "00000000", 150750_amt, 100_amt, "", ""));
  EXPECT_EQ(rate, 1507.5_amt);
  EXPECT_TRUE(CalcDisplayRate(rates_, "KWD", rate, "00000000", 100_amt, 344.53_amt, "", ""));
  EXPECT_EQ(rate, 3.4453_amt);
  EXPECT_FALSE(CalcDisplayRate(rates_, "LBP", rate, "00000000", 10_amt, 0_amt, "", ""));
  EXPECT_EQ(rate, 0_amt);
  EXPECT_TRUE(CalcDisplayRate(rates_, "USD", rate, "00000000", 10_amt, 10_amt, "", ""));
  EXPECT_EQ(rate, 1_amt);
  struct Case {
    const char* currency;
    TAmount cur, base;
    const char *serial, *ourRef, *description, *message;
  } failures[] = {
      {"USD", 10_amt, 10.01_amt, "00000000", "", "sales invoice",
       "CalcDisplayRate: amount in USD: 10.00, different from its counter value: 10.01, while USD is defined with no "
       "rate in sales invoice"},
      {"LBP", -(1_amt), 1_amt, "00001234", "OR-7", "", "CalcDisplayRate: negative amount(s) in document [Serial ID: "
                                                       "00001234 / OurRef: OR-7]"},
      {"LBP", -(1_amt), 1_amt, "00001234", "", "", "CalcDisplayRate: negative amount(s) in document [Serial ID: "
                                                   "00001234]"},
      {"LBP", -(1_amt), 1_amt, "00000000", "OR-7", "", "CalcDisplayRate: negative amount(s) in document [OurRef: "
                                                       "OR-7]"},
  };
  for (const auto& c : failures) {
    try {
      CalcDisplayRate(rates_, c.currency, rate, c.serial, c.cur, c.base, c.ourRef, c.description);
      ADD_FAILURE() << "no error for " << c.message;
    } catch (const TpExceptionProgram& e) {
      EXPECT_STREQ(e.what(), c.message);
    }
  }
}

TEST_F(CurrencyConversionTest, ConversionsWithTheRatesStoredOnADocument) {
  // A EUR document at 1.2000 USD per EUR and 1,500 LBP per USD.
  const TAmount curr2Base = 1.2_amt, base2Local = 1500_amt;
  struct Case {
    const char *from, *to;
    TAmount amount, want;
  } cases[] = {
      {"EUR", "LBP", 100_amt, 180000_amt},  // through the document's rates
      {"USD", "LBP", 100_amt, 150000_amt},
      {"LBP", "LBP", 123.456_amt, 123.456_amt},  // equal currencies: untouched
      {"", "USD", 123.456_amt, 123.456_amt},      // no currency: untouched
      {"LBP", "EUR", 180000_amt, 100_amt},
      {"USD", "EUR", 120_amt, 100_amt},
      {"EUR", "USD", 100_amt, 120_amt},
      {"LBP", "USD", 150000_amt, 100_amt},
      {"KWD", "USD", 100_amt, 344.53_amt},  // not the document's currency: rates in force
  };
  for (const auto& c : cases)
    EXPECT_EQ(ConvAmountCurToAnotherOneUsingRatesInDoc(rates_, c.from, c.to, "EUR", c.amount, curr2Base, base2Local,
                                                       when_, 2),
              c.want)
        << c.from << "->" << c.to;
  // Without stored rates the rates in force apply.
  EXPECT_EQ(ConvAmountCurToLocalUsingXactHistoricalRate(rates_, "EUR", "EUR", 0, 100_amt, 0_amt, 0_amt, when_),
            165825_amt);
  // The real-number twin ignores a document rate of 1.0000 or below.
  EXPECT_DOUBLE_EQ(
      ConvAmountCurToAnotherOneUsingRatesInDocofRealType(rates_, "EUR", "USD", "EUR", 100_amt, 1_amt, 0_amt, when_),
      110.0);
  EXPECT_DOUBLE_EQ(
      ConvAmountCurToAnotherOneUsingRatesInDocofRealType(rates_, "EUR", "USD", "EUR", 100_amt, 1.2_amt, 0_amt, when_),
      120.0);
  EXPECT_DOUBLE_EQ(ConvAmountofRealType(rates_, "USD", "KWD", 100.0, when_), 100.0 / 3.4453);
}

}  // namespace
}  // namespace kelm
