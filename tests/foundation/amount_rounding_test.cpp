#include "foundation/amount_rounding.h"

#include <gtest/gtest.h>

#include <functional>

#include "foundation/amount.h"

namespace kelm {
namespace {

using namespace amount_literals;

TEST(AmountRounding, Power10TableAndRange) {
  EXPECT_EQ(Power10(-4), 0.0001_amt);
  EXPECT_EQ(Power10(0), 1_amt);
  EXPECT_EQ(Power10(2), 100_amt);
  EXPECT_EQ(Power10(13), 10000000000000_amt);
  EXPECT_EQ(Epsilon(2), 0.01_amt);
  EXPECT_EQ(Epsilon(-13), 10000000000000_amt);
  for (int exponent : {-5, 14}) EXPECT_THROW(Power10(exponent), TpExceptionProgram) << exponent;
  EXPECT_THROW(Epsilon(5), TpExceptionProgram);
}

TEST(AmountRounding, RoundsHalfAwayFromZeroToDecimals) {
  struct Case {
    int decimals;
    TAmount amount, want;
  } cases[] = {
      {2, 2.345_amt, 2.35_amt},
      {2, -2.345_amt, -2.35_amt},
      {2, 2.3449_amt, 2.34_amt},
      {0, 0.5_amt, 1_amt},
      {0, -0.5_amt, -1_amt},
      {-2, 1250_amt, 1300_amt},
      {-4, 15000_amt, 20000_amt},
      {-4, -4999.9999_amt, 0_amt},
      {3, 1.0005_amt, 1.001_amt},
      {4, 1.2345_amt, 1.2345_amt},
      {13, -1.2345_amt, -1.2345_amt},
      {20, 0_amt, 0_amt},  // zero returns before the decimals are looked at
  };
  for (const auto& c : cases)
    EXPECT_EQ(AmountRound(c.decimals, c.amount), c.want) << c.decimals << " " << c.amount.raw();
}

TEST(AmountRounding, RoundOutOfRangeDecimalsAndOverflowRaise) {
  try {
    AmountRound(20, 1_amt);
    FAIL() << "no error";
  } catch (const TpExceptionProgram& e) {
    EXPECT_STREQ(e.what(), "KELMnumbers.Power10: 20 operand out-of-range");
  }
  EXPECT_THROW(AmountRound(-5, 1_amt), TpExceptionProgram);
  EXPECT_THROW(AmountRound(0, TAmount::Max()), EAmountOverflow);
}

TEST(AmountRounding, CeilFloorNearestToSteps) {
  using Fn = std::function<TAmount(TAmount, TAmount)>;
  const Fn ceil = AmountCeil, floor = AmountFloor, nearest = AmountNearest;
  struct Case {
    const char* name;
    Fn fn;
    TAmount amount, step, want;
  } cases[] = {
      {"ceil", ceil, -2.5_amt, 1_amt, -2_amt},
      {"floor", floor, -2.5_amt, 1_amt, -3_amt},
      {"nearest", nearest, -2.5_amt, 1_amt, -2_amt},
      {"nearest", nearest, 2.5_amt, 1_amt, 3_amt},
      {"nearest", nearest, 7.24_amt, 0.25_amt, 7.25_amt},
      {"nearest", nearest, 7.12_amt, 0.25_amt, 7_amt},
      {"nearest", nearest, 7.125_amt, 0.25_amt, 7.25_amt},
      {"ceil", ceil, 7_amt, 0.25_amt, 7_amt},
      {"floor", floor, 7_amt, 0.25_amt, 7_amt},
      // 2.0001 / 2 is 1.00005: rounding that quotient to four decimals first
      // would give a whole count and a "ceiling" below the amount.
      {"ceil", ceil, 2.0001_amt, 2_amt, 4_amt},
      {"floor", floor, -2.0001_amt, 2_amt, -4_amt},
      {"ceil", ceil, 2.5_amt, -1_amt, 3_amt},
      // An odd step in ten-thousandths: the midway point 0.00015 stays exact.
      {"nearest", nearest, 0.0001_amt, 0.0003_amt, 0_amt},
      {"nearest", nearest, 0.0002_amt, 0.0003_amt, 0.0003_amt},
      {"ceil", ceil, -2.5_amt, 0_amt, -2.5_amt},
      {"floor", floor, -2.5_amt, 0_amt, -2.5_amt},
      {"nearest", nearest, -2.5_amt, 0_amt, -2.5_amt},
      {"ceil", ceil, 0_amt, 3_amt, 0_amt},
  };
  for (const auto& c : cases)
    EXPECT_EQ(c.fn(c.amount, c.step), c.want) << c.name << " " << c.amount.raw() << " " << c.step.raw();
  EXPECT_THROW(AmountCeil(TAmount::Max(), 1000_amt), EAmountOverflow);
}

TEST(AmountRounding, DivideAndDivMod) {
  EXPECT_EQ(AmountDivide(1_amt, 3_amt), 0.3333_amt);
  EXPECT_EQ(AmountDivide(-2_amt, 3_amt), -0.6667_amt);
  EXPECT_EQ(AmountDivide(5_amt, 0_amt), 0_amt);

  uint16_t quotient = 0, remainder = 0;
  DivMod(100000, 7, quotient, remainder);
  EXPECT_EQ(quotient, 14285);
  EXPECT_EQ(remainder, 5);
  DivMod(65535u * 3 + 2, 3, quotient, remainder);
  EXPECT_EQ(quotient, 65535);
  EXPECT_EQ(remainder, 2);
  EXPECT_THROW(DivMod(65536u * 3, 3, quotient, remainder), TpExceptionProgram);
  EXPECT_THROW(DivMod(1, 0, quotient, remainder), TpExceptionProgram);
}

}  // namespace
}  // namespace kelm
