#include "accounting/currency_rates.h"

#include <algorithm>

#include "foundation/program_exceptions.h"

namespace kelm {

InMemoryCurrencyRates::InMemoryCurrencyRates(std::string base, std::string local) : local_(std::move(local)) {
  context_.baseCurrency = std::move(base);
}

void InMemoryCurrencyRates::AddCurrency(const std::string& code, int decimals, TRateDirection direction) {
  currencies_[code] = TCurrencyInfo{code, decimals, direction};
}

void InMemoryCurrencyRates::AddRate(const std::string& code, TpDate date, TAmount rate) {
  std::vector<TStoredRate>& list = rates_[code];
  auto at = std::lower_bound(list.begin(), list.end(), date,
                             [](const TStoredRate& r, TpDate d) { return r.date < d; });
  if (at != list.end() && at->date == date)
    at->rate = rate;
  else
    list.insert(at, TStoredRate{date, rate});
}

TCurrencyInfo CurrencyRates::GetCurrencyInfo(std::string_view currency) {
  std::optional<TCurrencyInfo> info = FindCurrencyInfo(currency);
  if (!info) throw ExceptionRuntimeFmt("Currency.GetCurrencyInfo, currency [%s] not found", {currency});
  return *info;
}

std::optional<TCurrencyInfo> InMemoryCurrencyRates::FindCurrencyInfo(std::string_view currency) {
  auto found = currencies_.find(currency);
  if (found == currencies_.end()) return std::nullopt;
  return found->second;
}

TRateInForce InMemoryCurrencyRates::CalcRate(std::string_view currency, TpDate wanted) {
  return LookUpRateInForce(*this, context_, currency, wanted);
}

std::optional<TStoredRate> InMemoryCurrencyRates::StoredRateInForce(std::string_view currency, TpDate wanted) {
  auto found = rates_.find(currency);
  if (found == rates_.end() || found->second.empty()) return std::nullopt;
  const std::vector<TStoredRate>& list = found->second;
  if (wanted == 0) return list.back();
  // The last rate dated on or before the wanted date, else the earliest.
  auto after = std::upper_bound(list.begin(), list.end(), wanted,
                                [](TpDate d, const TStoredRate& r) { return d < r.date; });
  return after == list.begin() ? list.front() : *(after - 1);
}

}  // namespace kelm
