#include "accounting/rate_bounds.h"

#include "accounting/rate_arithmetic.h"

namespace kelm {
namespace {

// value × numerator / denominator on raw fixed-point units, half away from zero.
TAmount ScaleBy(TAmount value, int64_t numerator, int64_t denominator) {
  const Int128 n = static_cast<Int128>(value.raw()) * numerator;
  return TAmount::FromWide(TAmount::RoundedDivide(n, denominator, AmountRounding::HalfAwayFromZero));
}

}  // namespace

TRateBounds ExpandRateBounds(TAmount minimum, TAmount maximum) {
  const TAmount mean = ScaleBy(minimum + maximum, 1, 2);
  const TAmount spread = maximum - minimum;
  const TAmount margin = ScaleBy(mean + spread, 2, 100);
  const TAmount floor = TAmount::FromRaw(1000);  // 0.1000
  const TAmount lower = minimum - margin;
  return TRateBounds{lower < floor ? floor : lower, maximum + margin};
}

bool RateInBounds(TAmount rate, TAmount minimum, TAmount maximum, const std::optional<TBaseRateScale>& baseScale) {
  TRateBounds bounds = ExpandRateBounds(minimum, maximum);
  if (baseScale) {
    bounds.lower = RateMultiply(baseScale->minimum, bounds.lower);
    bounds.upper = RateMultiply(baseScale->maximum, bounds.upper);
  }
  return bounds.lower <= rate && rate <= bounds.upper;
}

TAmount ImpliedDisplayRate(TRateDirection direction, TAmount amountCUR, TAmount amountUSD) {
  return direction == rdUSDperCUR ? RateDivide(amountUSD, amountCUR) : RateDivide(amountCUR, amountUSD);
}

bool RateWithinMargin(TAmount implied, TAmount inForce, TAmount marginPercent) {
  if (marginPercent.raw() == 0) return implied == inForce;
  // f × (1 ∓ m / 100): the margin's raw units are millionths of the whole.
  const int64_t million = 1'000'000;
  const TAmount low = ScaleBy(inForce, million - marginPercent.raw(), million);
  const TAmount high = ScaleBy(inForce, million + marginPercent.raw(), million);
  return low <= implied && implied <= high;
}

}  // namespace kelm
