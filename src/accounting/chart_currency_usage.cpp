#include "accounting/chart_currency_usage.h"

#include <memory>

#include "accounting/chart_account_table.h"
#include "data/table_system.h"

namespace kelm {

std::optional<TCurrencyRestrictingAccount> ChartCurrencyAccountUsage::AccountRestrictedTo(
    const CompanyContext& company, std::string_view currency) {
  TableSystem* system = TableSystem::Current();
  if (!system) return std::nullopt;
  auto chart = TpCustomTable::CreateCompany<TTblChartAct>(*system, company);
  chart->SetOrderPrimary();
  for (chart->First(); chart->HasRecord() && !chart->Eof(); chart->Next()) {
    if (chart->FldRdString(TTblChartAct::RESTRICT).empty()) continue;
    if (chart->IsMovementInCurrencyAllowed(currency))
      return TCurrencyRestrictingAccount{TAccountTree::Chart, chart->FldRdString(TTblChartAct::CODE),
                                         chart->SQLTableName()};
  }
  return std::nullopt;
}

}  // namespace kelm
