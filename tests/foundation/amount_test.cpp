#include <gtest/gtest.h>

#include "foundation/amount.h"

namespace kelm {
namespace {

using namespace amount_literals;

TEST(TAmountArithmetic, ExactResultsAndRoundingHalfToEven) {
  struct Case {
    TAmount got, want;
  } cases[] = {
      {0.1_amt + 0.2_amt, 0.3_amt},
      {1234.5_amt - 1234.5001_amt, -0.0001_amt},
      {1.5_amt * 2.5_amt, 3.75_amt},
      {0.0001_amt * 0.5_amt, 0_amt},         // half a ten-thousandth: to even (0)
      {0.0003_amt * 0.5_amt, 0.0002_amt},    // 0.00015: to even (0.0002)
      {-(0.0003_amt) * 0.5_amt, -0.0002_amt},
      {1_amt / 3_amt, 0.3333_amt},
      {2_amt / 3_amt, 0.6667_amt},
      {-(2_amt) / 3_amt, -0.6667_amt},
      {100_amt / 8_amt, 12.5_amt},
      {7_amt / int64_t{2}, 3.5_amt},
  };
  for (const auto& c : cases) EXPECT_EQ(c.got, c.want) << c.got.raw() << " vs " << c.want.raw();
}

TEST(TAmountArithmetic, RoundingHalfAwayFromZeroWhenAsked) {
  constexpr auto away = AmountRounding::HalfAwayFromZero;
  struct Case {
    TAmount got, want;
  } cases[] = {
      {TAmount::Multiply(0.0001_amt, 0.5_amt, away), 0.0001_amt},
      {TAmount::Multiply(0.0003_amt, 1.5_amt, away), 0.0005_amt},  // 0.00045
      {TAmount::Multiply(-(0.0003_amt), 1.5_amt, away), -0.0005_amt},
      {TAmount::Multiply(0.0002_amt, 0.4_amt, away), 0.0001_amt},   // 0.00008: not a half, nearest
      {TAmount::Divide(0.0001_amt, 2_amt, away), 0.0001_amt},
      {TAmount::Divide(-(0.0001_amt), 2_amt, away), -0.0001_amt},
      {TAmount::Divide(2_amt, 3_amt, away), 0.6667_amt},
  };
  for (const auto& c : cases) EXPECT_EQ(c.got, c.want) << c.got.raw() << " vs " << c.want.raw();
}

TEST(TAmountArithmetic, OverflowAndDivisionByZeroRaise) {
  EXPECT_THROW(TAmount::Max() + 0.0001_amt, EAmountOverflow);
  EXPECT_THROW(TAmount::Min() - 0.0001_amt, EAmountOverflow);
  EXPECT_THROW(-TAmount::Min(), EAmountOverflow);
  EXPECT_THROW(TAmount::Max() * 2_amt, EAmountOverflow);
  EXPECT_THROW(TAmount::Max() * int64_t{2}, EAmountOverflow);
  EXPECT_THROW(TAmount::FromUnits(INT64_MAX / 1000), EAmountOverflow);
  EXPECT_THROW(1_amt / 0_amt, EAmountDivideByZero);
  // 128-bit intermediates: a product far beyond 64 bits before scaling still fits after.
  EXPECT_EQ(TAmount::FromUnits(900'000'000'000) * 0.001_amt, TAmount::FromUnits(900'000'000));
}

}  // namespace
}  // namespace kelm
