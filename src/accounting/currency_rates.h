#pragma once
// What the conversion routines ask of the currencies: the base and local
// currencies of the installation, what is known of a currency, the rate in
// force on a date and the system date. The currency tables answer it; tests and
// benchmarks may hold their currencies in memory (InMemoryCurrencyRates).
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "accounting/rate_in_force.h"

namespace kelm {

class CurrencyRates {
 public:
  virtual ~CurrencyRates() = default;
  virtual std::string BaseCurrency() = 0;
  virtual std::string LocalCurrency() = 0;
  virtual std::optional<TCurrencyInfo> FindCurrencyInfo(std::string_view currency) = 0;
  // Raises "Currency.GetCurrencyInfo, currency [%s] not found" for an unknown code.
  TCurrencyInfo GetCurrencyInfo(std::string_view currency);
  virtual TRateInForce CalcRate(std::string_view currency, TpDate wanted) = 0;
  virtual TpDate SystemDate() = 0;
};

// Currencies and rates held in memory, looked up by the same rules as the rate
// table.
class InMemoryCurrencyRates : public CurrencyRates, public RateHistory {
 public:
  InMemoryCurrencyRates(std::string base, std::string local);
  void AddCurrency(const std::string& code, int decimals, TRateDirection direction);
  void AddRate(const std::string& code, TpDate date, TAmount rate);
  void SetSystemDate(TpDate date) { context_.workingDate = date; }
  TRateLookupContext& LookupContext() { return context_; }

  std::string BaseCurrency() override { return context_.baseCurrency; }
  std::string LocalCurrency() override { return local_; }
  std::optional<TCurrencyInfo> FindCurrencyInfo(std::string_view currency) override;
  TRateInForce CalcRate(std::string_view currency, TpDate wanted) override;
  TpDate SystemDate() override { return context_.workingDate; }

  std::optional<TStoredRate> StoredRateInForce(std::string_view currency, TpDate wanted) override;
  TRateDirection DirectionOf(std::string_view currency) override { return GetCurrencyInfo(currency).Direction; }

 private:
  std::string local_;
  TRateLookupContext context_;
  std::map<std::string, TCurrencyInfo, std::less<>> currencies_;
  std::map<std::string, std::vector<TStoredRate>, std::less<>> rates_;  // by date
};

}  // namespace kelm
