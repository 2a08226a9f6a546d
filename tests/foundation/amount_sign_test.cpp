#include "foundation/amount_sign.h"

#include <gtest/gtest.h>

#include "foundation/min_max.h"

namespace kelm {
namespace {

using namespace amount_literals;

TEST(AmountSign, SidesAndOppositeSigns) {
  struct Case {
    TAmount a, b;
    bool opposite;
  } cases[] = {
      {0_amt, -5_amt, false}, {3_amt, -5_amt, true}, {-3_amt, 5_amt, true},
      {3_amt, 5_amt, false},  {-3_amt, -5_amt, false}, {0_amt, 0_amt, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(OppositeSigns(c.a, c.b), c.opposite) << c.a.raw() << " " << c.b.raw();
    EXPECT_EQ(DBCRSubtract(c.a, c.b), c.a - c.b) << c.a.raw() << " " << c.b.raw();
  }
  EXPECT_EQ(SignOfAmount(0.0001_amt), asPositive);
  EXPECT_EQ(SignOfAmount(0_amt), asZero);
  EXPECT_EQ(SignOfAmount(-0.0001_amt), asNegative);
  EXPECT_EQ(AmountDbCr(0.0001_amt), dcCredit);
  EXPECT_EQ(AmountDbCr(0_amt), dcNone);
  EXPECT_EQ(AmountDbCr(-0.0001_amt), dcDebit);
}

TEST(AmountSign, MinMaxAndBetween) {
  struct Case {
    int64_t value, minimum, maximum, want;
  } cases[] = {
      {5, 1, 10, 5}, {0, 1, 10, 1}, {11, 1, 10, 10}, {11, 20, 10, 10}, {5, 20, 10, 20},
  };
  for (const auto& c : cases) EXPECT_EQ(MinMaxInteger(c.value, c.minimum, c.maximum), c.want) << c.value;
  EXPECT_EQ(Min2Numbers(-1_amt, 2_amt), -1_amt);
  EXPECT_EQ(Max2Numbers(-1_amt, 2_amt), 2_amt);
  EXPECT_TRUE(AmtBetween(2_amt, 2_amt, 3_amt));
  EXPECT_FALSE(AmtBetween(3.0001_amt, 2_amt, 3_amt));
  EXPECT_TRUE(IntBetween(3, 2, 3));
  EXPECT_FALSE(IntBetween(1, 2, 3));
}

}  // namespace
}  // namespace kelm
