#include "accounting/rate_in_force.h"

#include "accounting/rate_arithmetic.h"
#include "foundation/program_exceptions.h"

namespace kelm {
namespace {

// The currency's own rate against USD, asking for one when it has none.
TRateInForce RateAgainstUsd(RateHistory& rates, const TRateLookupContext& context, std::string_view currency,
                            TRateDirection direction, TpDate wanted) {
  std::optional<TStoredRate> stored = rates.StoredRateInForce(currency, wanted);
  if (!stored) {
    if (currency == "USD" || context.inCertification)
      return TRateInForce{TAmount::FromUnits(1), TAmount::FromUnits(1), context.workingDate};
    if (!context.askRate) RaiseCurrencyHasNoRates(currency);
    context.askRate(currency);
    stored = rates.StoredRateInForce(currency, wanted);
    if (!stored) RaiseCurrencyHasNoRates(currency);
  }
  if (direction == rdNoRate) throw ExceptionProgramFmt("InternalCalcRate: currency [%s], no rates apply", {currency});
  return TRateInForce{InternalRateOf(stored->rate, direction), stored->rate, stored->date};
}

}  // namespace

TRateInForce LookUpRateInForce(RateHistory& rates, const TRateLookupContext& context, std::string_view currency,
                               TpDate wanted) {
  if (currency.empty()) throw ExceptionProgram("InternalCalcRate: void currency");
  const TRateDirection direction = rates.DirectionOf(currency);
  // USD is quoted against itself: 1.0000 until the base currency says otherwise.
  TRateInForce result = currency == "USD" && direction == rdNoRate
                            ? TRateInForce{TAmount::FromUnits(1), TAmount::FromUnits(1), context.workingDate}
                            : RateAgainstUsd(rates, context, currency, direction, wanted);
  if (context.baseCurrency == "USD") return result;
  const std::optional<TStoredRate> base = rates.StoredRateInForce(context.baseCurrency, wanted);
  if (!base) RaiseCurrencyHasNoRates(context.baseCurrency);
  const TRateAgainstBase against = ReexpressAgainstBase(currency, direction, result.display, context.baseCurrency,
                                                        rates.DirectionOf(context.baseCurrency), base->rate);
  return TRateInForce{against.internal, against.display, base->date};
}

}  // namespace kelm
