#pragma once
// The words every currency routine shares: the direction in which a rate is
// quoted against USD, what the system knows of a currency, and an amount held
// in its own currency with its base and local counter-values.
#include <string>
#include <string_view>

#include "foundation/amount.h"
#include "foundation/regional.h"

namespace kelm {

// TRateDirection (N: r units of the currency buy 1 USD; R: r USD buy 1 unit
// of the currency; X: no rates, USD only) and its stored characters
// RateDirectionCodes are the foundation's (regional.h): one enumeration for
// the whole program.

struct TCurrencyInfo {
  std::string Currency;
  int Decimals = 0;
  TRateDirection Direction = rdCURperUSD;
};

// An amount in its currency (CUR) with its counter-values in the base (USD
// fields) and the local currency (LBP fields).
struct TAmountPack {
  TAmount inCUR;
  TAmount inUSD;
  TAmount inLBP;
  std::string Currency;
};

}  // namespace kelm
