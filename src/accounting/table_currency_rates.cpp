#include "accounting/table_currency_rates.h"

#include "accounting/currency_info_cache.h"
#include "accounting/currency_rate_table.h"
#include "accounting/currency_setting.h"

namespace kelm {

TableCurrencyRates::TableCurrencyRates(TpTableOwner& owner)
    : owner_(owner), rates_(TpCustomTable::Create<TTblCurRate>(owner)) {}

TableCurrencyRates::~TableCurrencyRates() = default;

std::string TableCurrencyRates::BaseCurrency() { return InstalledCurrencySetting().BaseCurrency(); }

std::string TableCurrencyRates::LocalCurrency() { return InstalledCurrencySetting().LocalCurrency(); }

std::optional<TCurrencyInfo> TableCurrencyRates::FindCurrencyInfo(std::string_view currency) {
  return FindCachedCurrencyInfo(owner_, currency);
}

TRateInForce TableCurrencyRates::CalcRate(std::string_view currency, TpDate wanted) {
  TRateInForce found;
  found.internal = rates_->InternalCalcRate(currency, found.display, wanted, found.date);
  return found;
}

TpDate TableCurrencyRates::SystemDate() { return rates_->GetWorkingDate(); }

}  // namespace kelm
