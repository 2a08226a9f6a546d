#include "accounting/rate_arithmetic.h"

#include "foundation/program_exceptions.h"

namespace kelm {

TAmount RateMultiply(TAmount amount, TAmount rate) {
  return TAmount::Multiply(amount, rate, AmountRounding::HalfAwayFromZero);
}

TAmount RateDivide(TAmount amount, TAmount rate) {
  if (rate.raw() == 0) return TAmount();
  return TAmount::Divide(amount, rate, AmountRounding::HalfAwayFromZero);
}

TAmount InternalRateOf(TAmount displayRate, TRateDirection direction) {
  if (direction != rdUSDperCUR) return displayRate;
  // 10^8 / rate in fixed point: 1.0000 divided by the rate.
  return RateDivide(TAmount::FromUnits(1), displayRate);
}

void RaiseCurrencyHasNoRates(std::string_view currency) {
  throw ExceptionRuntimeFmt(
      "CalcRate: currency %s has no rates defined yet, you should input rate at once before resuming work",
      {currency});
}

TRateAgainstBase ReexpressAgainstBase(std::string_view currency, TRateDirection currencyDirection,
                                      TAmount displayVsUsd, std::string_view baseCurrency,
                                      TRateDirection baseDirection, TAmount baseRateVsUsd) {
  if (baseRateVsUsd.raw() == 0) RaiseCurrencyHasNoRates(baseCurrency);
  const bool isUsd = currency == "USD";
  const TRateDirection deciding = isUsd ? baseDirection : currencyDirection;
  if (deciding == rdNoRate) throw ExceptionProgramFmt("InternalCalcRate: currency [%s], no rates apply", {currency});
  // b = units of the base currency per USD: the base rate itself for a base
  // quoted N (or when USD itself is re-expressed), its reciprocal for R.
  const bool bIsReciprocal = !isUsd && baseDirection == rdUSDperCUR;
  // N divides by b, R multiplies by it; dividing by a reciprocal multiplies.
  const bool divide = (deciding == rdCURperUSD) != bIsReciprocal;
  TRateAgainstBase result;
  result.display = divide ? RateDivide(displayVsUsd, baseRateVsUsd) : RateMultiply(displayVsUsd, baseRateVsUsd);
  result.internal = InternalRateOf(result.display, currencyDirection);
  return result;
}

}  // namespace kelm
