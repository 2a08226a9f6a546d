#pragma once
// Exact exchange-rate arithmetic. Amounts and rates are fixed-point values with
// four decimals; products and quotients are taken on 128 bits and brought to
// the fourth decimal half away from zero, never through floating point.
#include <string_view>

#include "accounting/currency_types.h"

namespace kelm {

// The largest amount a conversion may give: ±(10^14 − 1).
inline constexpr TAmount kMaxConvertedAmount = TAmount::FromUnits(99'999'999'999'999);

// amount × rate / 10000 on the fixed-point values.
TAmount RateMultiply(TAmount amount, TAmount rate);
// amount / rate × 10000 on the fixed-point values; 0 when the rate is 0.
TAmount RateDivide(TAmount amount, TAmount rate);

// Units of the currency per unit of the base currency: the display rate itself
// for direction N, its reciprocal round(10^8 / rate) for direction R.
TAmount InternalRateOf(TAmount displayRate, TRateDirection direction);

// A rate quoted against USD, re-expressed against a base currency other than
// USD, still in the direction that decides (the currency's own, the base
// currency's for USD itself). `baseRateVsUsd` is the base currency's own rate
// against USD in its direction; a base currency without a rate raises the
// missing-rate message rather than dividing by zero.
struct TRateAgainstBase {
  TAmount display;
  TAmount internal;
};
TRateAgainstBase ReexpressAgainstBase(std::string_view currency, TRateDirection currencyDirection,
                                      TAmount displayVsUsd, std::string_view baseCurrency,
                                      TRateDirection baseDirection, TAmount baseRateVsUsd);

// The message of a currency that has no rate yet.
[[noreturn]] void RaiseCurrencyHasNoRates(std::string_view currency);

}  // namespace kelm
