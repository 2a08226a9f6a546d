#include "accounting/currency_info_cache.h"

#include <map>
#include <string>

#include "accounting/currency_setting.h"
#include "accounting/currency_table.h"
#include "foundation/program_exceptions.h"

namespace kelm {
namespace {

struct Cache {
  std::map<std::string, TCurrencyInfo, std::less<>> known;
  int64_t changeCount = -1;
  const TableSystem* system = nullptr;  // another session may see other data
};

Cache& TheCache() {
  static Cache cache;
  return cache;
}

void Reload(TpTableOwner& owner, Cache& cache) {
  cache.known.clear();
  cache.changeCount = TTblCurrency::ChangeCount();
  cache.system = &owner.OwnerTableSystem();
  auto table = TpCustomTable::Create<TTblCurrency>(owner);
  table->SetOrderPrimary();
  for (table->First(); table->HasRecord() && !table->Eof(); table->Next()) {
    const std::string code = table->FldRdString(TTblCurrency::CODE);
    cache.known[code] = TCurrencyInfo{code, static_cast<int>(table->FldRdInteger(TTblCurrency::DECIMALS)),
                                      table->GetRateDir()};
  }
}

}  // namespace

std::optional<TCurrencyInfo> FindCachedCurrencyInfo(TpTableOwner& owner, std::string_view currency) {
  Cache& cache = TheCache();
  if (cache.changeCount != TTblCurrency::ChangeCount() || cache.system != &owner.OwnerTableSystem() ||
      !cache.known.contains(currency))
    Reload(owner, cache);
  const auto found = cache.known.find(currency);
  if (found == cache.known.end()) return std::nullopt;
  return found->second;
}

TCurrencyInfo GetCachedCurrencyInfo(TpTableOwner& owner, std::string_view currency) {
  std::optional<TCurrencyInfo> info = FindCachedCurrencyInfo(owner, currency);
  if (info) return *info;
  if (InstalledCurrencySetting().InCertification()) return TCurrencyInfo{std::string(currency), 0, rdCURperUSD};
  throw ExceptionRuntimeFmt("Currency.GetCurrencyInfo, currency [%s] not found", {currency});
}

}  // namespace kelm
