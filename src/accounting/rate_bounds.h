#pragma once
// How plausible a rate or a counter-value is: the bounds drawn around the
// lowest and highest rates of the recent window, and the margin a document's
// rate may stray from the rate in force. Exact fixed-point arithmetic.
#include <optional>

#include "accounting/currency_types.h"

namespace kelm {

struct TRateBounds {
  TAmount lower;
  TAmount upper;
};

// mean = (min + max) / 2, spread = max − min, margin = 2% of mean + 2% of
// spread; upper = max + margin, lower = min − margin but at least 0.1000.
TRateBounds ExpandRateBounds(TAmount minimum, TAmount maximum);

// Against a base currency other than USD, the bounds of a currency are scaled
// by the base currency's own MIN12 and MAX12.
struct TBaseRateScale {
  TAmount minimum;  // the base currency's MIN12
  TAmount maximum;  // its MAX12
};
bool RateInBounds(TAmount rate, TAmount minimum, TAmount maximum, const std::optional<TBaseRateScale>& baseScale);

// The display rate a counter-value implies: amountCUR / amountUSD × 10000 for
// directions N and X, the reverse for R; 0 when the divisor is 0.
TAmount ImpliedDisplayRate(TRateDirection direction, TAmount amountCUR, TAmount amountUSD);

// True when `implied` lies within `marginPercent` of `inForce`; a margin of 0
// demands the exact rate.
bool RateWithinMargin(TAmount implied, TAmount inForce, TAmount marginPercent);

}  // namespace kelm
