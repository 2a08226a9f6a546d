#include "foundation/amount_rounding.h"

#include "foundation/amount.h"
#include "foundation/format.h"

namespace kelm {

namespace {

constexpr int kMinExponent = -4;
constexpr int kMaxExponent = 13;

// Raw ten-thousandths of 10^n, n from 0 to 17 (10^-4 .. 10^13 as amounts).
constexpr int64_t kRawPow10[] = {
    1LL,
    10LL,
    100LL,
    1000LL,
    10000LL,
    100000LL,
    1000000LL,
    10000000LL,
    100000000LL,
    1000000000LL,
    10000000000LL,
    100000000000LL,
    1000000000000LL,
    10000000000000LL,
    100000000000000LL,
    1000000000000000LL,
    10000000000000000LL,
    100000000000000000LL,
};

void CheckExponent(int exponent) {
  if (exponent < kMinExponent || exponent > kMaxExponent)
    throw TpExceptionProgram(Format("KELMnumbers.Power10: %d operand out-of-range", {exponent}));
}

TAmount Multiple(int64_t count, int64_t step) {
  int64_t r = 0;
  if (__builtin_mul_overflow(count, step, &r)) throw EAmountOverflow();
  return TAmount::FromRaw(r);
}

int64_t AbsStep(TAmount step) {
  if (step.raw() == INT64_MIN) throw EAmountOverflow();
  return step.raw() < 0 ? -step.raw() : step.raw();
}

// Floor and ceiling of a / s for s > 0, exact.
int64_t FloorDiv(int64_t a, int64_t s) {
  int64_t q = a / s;
  return (a % s < 0) ? q - 1 : q;
}
int64_t CeilDiv(int64_t a, int64_t s) {
  int64_t q = a / s;
  return (a % s > 0) ? q + 1 : q;
}

}  // namespace

TAmount Power10(int exponent) {
  CheckExponent(exponent);
  return TAmount::FromRaw(kRawPow10[exponent - kMinExponent]);
}

TAmount Epsilon(int decimals) { return Power10(-decimals); }

TAmount AmountRound(int decimals, TAmount amount) {
  if (amount.isZero()) return amount;
  CheckExponent(decimals);
  // Every amount already has at most four decimals.
  if (decimals >= 4) return amount;
  const int64_t unit = kRawPow10[4 - decimals];
  const int64_t raw = amount.raw();
  int64_t q = raw / unit;
  const int64_t r = raw % unit;
  // |r| < unit <= 10^8, so doubling cannot overflow.
  if (2 * (r < 0 ? -r : r) >= unit) q += raw < 0 ? -1 : 1;
  return Multiple(q, unit);
}

TAmount AmountCeil(TAmount amount, TAmount step) {
  if (step.isZero() || amount.isZero()) return amount;
  const int64_t s = AbsStep(step);
  return Multiple(CeilDiv(amount.raw(), s), s);
}

TAmount AmountFloor(TAmount amount, TAmount step) {
  if (step.isZero() || amount.isZero()) return amount;
  const int64_t s = AbsStep(step);
  return Multiple(FloorDiv(amount.raw(), s), s);
}

TAmount AmountNearest(TAmount amount, TAmount step) {
  if (step.isZero() || amount.isZero()) return amount;
  const int64_t s = AbsStep(step);
  const int64_t count = FloorDiv(amount.raw(), s);
  const TAmount floor = Multiple(count, s);
  if (floor == amount) return floor;
  // amount >= floor + s/2, compared doubled so that an odd step stays exact.
  const Int128 twiceAmount = static_cast<Int128>(amount.raw()) * 2;
  const Int128 twiceMidway = static_cast<Int128>(floor.raw()) * 2 + s;
  return twiceAmount >= twiceMidway ? Multiple(count + 1, s) : floor;
}

TAmount AmountDivide(TAmount dividend, TAmount divisor) {
  if (divisor.isZero()) return TAmount();
  return dividend / divisor;
}

void DivMod(uint32_t dividend, uint16_t divisor, uint16_t& result, uint16_t& remainder) {
  if (divisor == 0 || dividend / divisor > UINT16_MAX)
    throw TpExceptionProgram(
        Format("DivMod: the quotient of %d by %d does not fit 16 bits", {dividend, unsigned{divisor}}));
  result = static_cast<uint16_t>(dividend / divisor);
  remainder = static_cast<uint16_t>(dividend % divisor);
}

}  // namespace kelm
