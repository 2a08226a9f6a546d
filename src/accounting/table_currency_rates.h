#pragma once
// The currencies and rates of the currency tables, as the conversion routines
// ask them (currency_rates.h): currency information from the process-wide
// cache, the rate in force by keyed seeks on the rate table.
#include <memory>

#include "accounting/currency_rates.h"

namespace kelm {

class TpTableOwner;
class TTblCurRate;

class TableCurrencyRates final : public CurrencyRates {
 public:
  explicit TableCurrencyRates(TpTableOwner& owner);
  ~TableCurrencyRates() override;

  std::string BaseCurrency() override;
  std::string LocalCurrency() override;
  std::optional<TCurrencyInfo> FindCurrencyInfo(std::string_view currency) override;
  TRateInForce CalcRate(std::string_view currency, TpDate wanted) override;
  TpDate SystemDate() override;

 private:
  TpTableOwner& owner_;
  std::unique_ptr<TTblCurRate> rates_;
};

}  // namespace kelm
