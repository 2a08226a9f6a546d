#pragma once
// The words every currency routine shares: the direction in which a rate is
// quoted against USD, what the system knows of a currency, and an amount held
// in its own currency with its base and local counter-values.
#include <string>
#include <string_view>

#include "foundation/amount.h"

namespace kelm {

// Stored as one character of RateDirectionCodes ("NRX").
enum TRateDirection {
  rdCURperUSD = 0,  // N: r units of the currency buy 1 USD
  rdUSDperCUR = 1,  // R: r USD buy 1 unit of the currency
  rdNoRate = 2,     // X: no rates (USD only)
};
inline constexpr std::string_view RateDirectionCodes = "NRX";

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
