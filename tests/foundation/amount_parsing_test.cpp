#include "foundation/amount_parsing.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

#include "foundation/amount.h"
#include "foundation/amount_rounding.h"
#include "foundation/amount_text.h"

namespace kelm {
namespace {

using namespace amount_literals;

TEST(AmountParsing, ReadsTypedAmounts) {
  struct Case {
    bool withSign;
    const char* text;
    TAmount want;
  } cases[] = {
      {false, "1,234.5", 1234.5_amt},
      {false, "", 0_amt},
      {false, "-5", -1_amt},  // "-" is a foreign character without the sign
      {false, "12a", -1_amt},
      {true, "-5", -5_amt},
      {true, "12a", -1_amt},
      {true, "+5", -1_amt},
      {false, " 5", -1_amt},
      {false, "1..2x", -1_amt},  // a foreign character wins over a malformed number
      {false, ".5", 0.5_amt},
      {false, "5.", 5_amt},
      {false, "0001,000", 1000_amt},
      {false, "1.23454", 1.2345_amt},
      {false, "1.23455", 1.2346_amt},  // beyond four decimals: half away from zero
      {false, "1.2345999", 1.2346_amt},
      {true, "-1.23455", -1.2346_amt},
      {true, ",-5", -5_amt},  // commas are skipped before the sign is placed
      {true, "-.5", -0.5_amt},
      {true, "-0", 0_amt},
      {false, "922,337,203,685,477.5807", TAmount::Max()},
      {true, "-922337203685477.5808", TAmount::Min()},
  };
  for (const auto& c : cases)
    EXPECT_EQ(c.withSign ? Str2AmountWithSign(c.text) : Str2Amount(c.text), c.want) << c.text;
}

TEST(AmountParsing, TextsThatAreNoNumberRaise) {
  struct Case {
    bool withSign;
    const char* text;
  } cases[] = {
      {false, ","}, {false, ",,"}, {false, "."}, {false, "1.2.3"},
      {true, "-"},  {true, "5-"},  {true, "--5"}, {true, "1-2"},
  };
  for (const auto& c : cases) {
    try {
      c.withSign ? Str2AmountWithSign(c.text) : Str2Amount(c.text);
      ADD_FAILURE() << "no error for " << c.text;
    } catch (const TpExceptionRuntime& e) {
      EXPECT_EQ(std::string(e.what()), "'" + std::string(c.text) + "' is not a valid amount");
    }
  }
  EXPECT_THROW(Str2Amount("922337203685477.5808"), EAmountOverflow);
  EXPECT_THROW(Str2Amount("99999999999999999999999"), EAmountOverflow);
  EXPECT_THROW(Str2AmountWithSign("-922337203685477.58085"), EAmountOverflow);
}

// Every amount survives its own text: at four decimals exactly, at two as the
// amount rounded to two decimals.
TEST(AmountParsing, RoundTripsThroughStrAmount) {
  std::mt19937_64 random(20240611);
  // Magnitudes spread evenly over 1 to 62 bits, so small and huge amounts are
  // both common.
  std::uniform_int_distribution<int> bits(1, 62);
  for (int i = 0; i < 100000; ++i) {
    int64_t raw = static_cast<int64_t>(random() >> (64 - bits(random)));
    if (random() & 1) raw = -raw;
    const TAmount x = TAmount::FromRaw(raw);
    ASSERT_EQ(Str2AmountWithSign(StrAmount(4, x)), x) << StrAmount(4, x);
    ASSERT_EQ(Str2AmountWithSign(StrAmount(2, x)), AmountRound(2, x)) << StrAmount(2, x);
    if (raw >= 0) {
      ASSERT_EQ(Str2Amount(StrAmount(4, x, false, true)), x) << StrAmount(4, x, false, true);
    }
  }
}

}  // namespace
}  // namespace kelm
