#pragma once
// What the system knows of each currency (code, decimals, rate direction),
// read from the currency table on the first lookup of a code it lacks and
// read again after any currency was posted or deleted in this process.
#include <optional>
#include <string_view>

#include "accounting/currency_types.h"

namespace kelm {

class TpTableOwner;

// None for an unknown code.
std::optional<TCurrencyInfo> FindCachedCurrencyInfo(TpTableOwner& owner, std::string_view currency);
// Raises "Currency.GetCurrencyInfo, currency [%s] not found" for an unknown
// code, except while the data are certified (direction N, 0 decimals then).
TCurrencyInfo GetCachedCurrencyInfo(TpTableOwner& owner, std::string_view currency);

}  // namespace kelm
