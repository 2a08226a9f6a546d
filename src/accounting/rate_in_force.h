#pragma once
// Which rate is in force on a date: the last one dated on or before it, the
// latest for date 0, the earliest when every rate is later. USD without rates
// (and any currency while the data are being certified) counts 1.0000; another
// currency without rates is asked for once through the rate input, and raises
// when there is still none. Against a base currency other than USD the rate is
// re-expressed (rate_arithmetic.h).
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "accounting/currency_types.h"
#include "foundation/date_value.h"

namespace kelm {

struct TStoredRate {
  TpDate date = 0;
  TAmount rate;  // in the currency's direction, against USD
};

struct TRateInForce {
  TAmount internal;
  TAmount display;
  TpDate date = 0;
};

// The stored rates of the currencies (the rate table, or rates held in memory).
class RateHistory {
 public:
  virtual ~RateHistory() = default;
  // The stored rate in force at `wanted` as described above; none without rates.
  virtual std::optional<TStoredRate> StoredRateInForce(std::string_view currency, TpDate wanted) = 0;
  virtual TRateDirection DirectionOf(std::string_view currency) = 0;
};

struct TRateLookupContext {
  std::string baseCurrency = "USD";
  TpDate workingDate = 0;
  bool inCertification = false;
  // Opens the rate input on the currency; nullptr: nobody can give a rate.
  std::function<void(std::string_view currency)> askRate;
};

TRateInForce LookUpRateInForce(RateHistory& rates, const TRateLookupContext& context, std::string_view currency,
                               TpDate wanted);

}  // namespace kelm
