#pragma once
// TAmount: the money, price, rate and quantity type of the whole system. A
// signed 64-bit count of ten-thousandths, so every amount has exactly four
// decimals. Arithmetic is exact integer arithmetic: addition and subtraction
// are checked, multiplication and division go through 128-bit integers and
// round half to even at the fourth decimal. Overflow raises; it never wraps.
#include <compare>
#include <cstdint>

#include "foundation/errors.h"

namespace kelm {

// The 128-bit intermediate of multiplication and division (a GCC extension).
__extension__ typedef __int128 Int128;

class EAmountOverflow : public TpExceptionRuntime {
 public:
  EAmountOverflow() : TpExceptionRuntime("Amount overflow") {}
};

class EAmountDivideByZero : public TpExceptionRuntime {
 public:
  EAmountDivideByZero() : TpExceptionRuntime("Amount division by zero") {}
};

// How a product or quotient is brought to the fourth decimal: stored amounts
// round half to even; exchange-rate arithmetic rounds half away from zero.
enum class AmountRounding { HalfEven, HalfAwayFromZero };

class TAmount {
 public:
  static constexpr int64_t kScale = 10000;

  constexpr TAmount() = default;

  // From a raw count of ten-thousandths.
  static constexpr TAmount FromRaw(int64_t tenThousandths) { return TAmount(tenThousandths); }
  // From a whole number of units.
  static constexpr TAmount FromUnits(int64_t units) {
    int64_t r = 0;
    if (__builtin_mul_overflow(units, kScale, &r)) throw EAmountOverflow();
    return TAmount(r);
  }
  static constexpr TAmount Max() { return TAmount(INT64_MAX); }
  static constexpr TAmount Min() { return TAmount(INT64_MIN); }

  constexpr int64_t raw() const { return raw_; }
  // The whole part, truncated towards zero.
  constexpr int64_t units() const { return raw_ / kScale; }
  // The four decimals as a count of ten-thousandths, with the amount's sign.
  constexpr int64_t fraction() const { return raw_ % kScale; }
  constexpr bool isZero() const { return raw_ == 0; }
  // Only for display and statistics; never on the amount path.
  constexpr double toDouble() const { return static_cast<double>(raw_) / kScale; }

  constexpr auto operator<=>(const TAmount&) const = default;

  constexpr TAmount operator-() const {
    if (raw_ == INT64_MIN) throw EAmountOverflow();
    return TAmount(-raw_);
  }
  constexpr TAmount operator+() const { return *this; }
  friend constexpr TAmount operator+(TAmount a, TAmount b) {
    int64_t r = 0;
    if (__builtin_add_overflow(a.raw_, b.raw_, &r)) throw EAmountOverflow();
    return TAmount(r);
  }
  friend constexpr TAmount operator-(TAmount a, TAmount b) {
    int64_t r = 0;
    if (__builtin_sub_overflow(a.raw_, b.raw_, &r)) throw EAmountOverflow();
    return TAmount(r);
  }
  // a × b, rounded half to even at the fourth decimal.
  friend constexpr TAmount operator*(TAmount a, TAmount b) { return Multiply(a, b, AmountRounding::HalfEven); }
  // a × b brought to the fourth decimal by the given rule (exchange-rate
  // arithmetic rounds half away from zero).
  static constexpr TAmount Multiply(TAmount a, TAmount b, AmountRounding rounding) {
    return FromWide(RoundedDivide(static_cast<Int128>(a.raw_) * b.raw_, kScale, rounding));
  }
  friend constexpr TAmount operator*(TAmount a, int64_t n) {
    int64_t r = 0;
    if (__builtin_mul_overflow(a.raw_, n, &r)) throw EAmountOverflow();
    return TAmount(r);
  }
  friend constexpr TAmount operator*(int64_t n, TAmount a) { return a * n; }
  // a ÷ b, rounded half to even at the fourth decimal; b = 0 raises.
  friend constexpr TAmount operator/(TAmount a, TAmount b) { return Divide(a, b, AmountRounding::HalfEven); }
  static constexpr TAmount Divide(TAmount a, TAmount b, AmountRounding rounding) {
    if (b.raw_ == 0) throw EAmountDivideByZero();
    return FromWide(RoundedDivide(static_cast<Int128>(a.raw_) * kScale, b.raw_, rounding));
  }
  friend constexpr TAmount operator/(TAmount a, int64_t n) {
    if (n == 0) throw EAmountDivideByZero();
    return FromWide(RoundedDivide(a.raw_, n));
  }
  constexpr TAmount& operator+=(TAmount b) { return *this = *this + b; }
  constexpr TAmount& operator-=(TAmount b) { return *this = *this - b; }
  constexpr TAmount& operator*=(TAmount b) { return *this = *this * b; }
  constexpr TAmount& operator/=(TAmount b) { return *this = *this / b; }

  // n ÷ d rounded to the nearest integer, an exact half going to the even one
  // (or away from zero when asked).
  static constexpr Int128 RoundedDivide(Int128 n, Int128 d, AmountRounding rounding = AmountRounding::HalfEven) {
    Int128 q = n / d;
    Int128 r = n % d;
    if (r == 0) return q;
    Int128 twice = r < 0 ? -2 * r : 2 * r;
    Int128 absD = d < 0 ? -d : d;
    bool negative = (n < 0) != (d < 0);
    bool halfUp = rounding == AmountRounding::HalfAwayFromZero || (q % 2) != 0;
    if (twice > absD || (twice == absD && halfUp)) q += negative ? -1 : 1;
    return q;
  }
  static constexpr TAmount FromWide(Int128 v) {
    if (v > INT64_MAX || v < INT64_MIN) throw EAmountOverflow();
    return TAmount(static_cast<int64_t>(v));
  }

 private:
  constexpr explicit TAmount(int64_t raw) : raw_(raw) {}
  int64_t raw_ = 0;
};

namespace amount_literals {

// 1234.5_amt, 0.0001_amt, 250_amt: read digit by digit from the literal's own
// text, so the value is exact (no floating point between the source and the
// amount). More than four decimals is a compile error.
consteval TAmount operator""_amt(const char* text) {
  int64_t units = 0;
  int64_t frac = 0;
  int fracDigits = 0;
  bool inFraction = false;
  for (const char* p = text; *p; ++p) {
    if (*p == '\'') continue;
    if (*p == '.') {
      inFraction = true;
      continue;
    }
    if (*p < '0' || *p > '9') throw "amount literal: digits and one point only";
    if (inFraction) {
      if (++fracDigits > 4) throw "amount literal: at most four decimals";
      frac = frac * 10 + (*p - '0');
    } else {
      units = units * 10 + (*p - '0');
    }
  }
  for (; fracDigits < 4; ++fracDigits) frac *= 10;
  return TAmount::FromRaw(units * TAmount::kScale + frac);
}

}  // namespace amount_literals
}  // namespace kelm
