#pragma once
// What the accounting benchmarks share: a company in a scratch folder with
// accounting, base USD and local LBP, and the table classes of the chart and
// the auxiliary accounts in the order the program registers them.
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "accounting/accounting_interface_table.h"
#include "accounting/auxiliary/aux_category_table.h"
#include "accounting/auxiliary/auxiliary_account_table.h"
#include "accounting/auxiliary/auxiliary_currency_table.h"
#include "accounting/bills_coins_table.h"
#include "accounting/branch_table.h"
#include "accounting/chart_account_table.h"
#include "accounting/chart_currency_table.h"
#include "accounting/currency_rate_table.h"
#include "accounting/currency_setting.h"
#include "accounting/currency_table.h"
#include "accounting/masters/cost_center_table.h"
#include "accounting/masters/salesman_table.h"
#include "accounting/masters/zone_table.h"
#include "app/core/kelm_user_options.h"
#include "app/core/operator_group_table.h"
#include "data/company_context.h"
#include "data/registry_tables.h"
#include "data/table_system.h"

namespace bench {

class BenchCompany final : public kelm::CompanyContext {
 public:
  explicit BenchCompany(std::filesystem::path folder) : folder_(std::move(folder)) {}
  const std::string& Code() const override { return code_; }
  int Number() const override { return 1; }
  std::filesystem::path Folder() const override { return folder_; }
  const kelm::TUserOptionSet& Options() const override { return options_; }
  std::string ValidateBranchCode(std::string_view branch) const override { return std::string(branch); }

 private:
  std::string code_ = "B1";
  std::filesystem::path folder_;
  kelm::TUserOptionSet options_{kelm::HasAccounting};
};

class BenchCurrencies final : public kelm::CurrencySetting {
 public:
  std::string BaseCurrency() const override { return "USD"; }
  std::string LocalCurrency() const override { return "LBP"; }
  bool InCertification() const override { return false; }
};

inline std::vector<const kelm::TpTableClass*> AccountingBenchClasses() {
  using namespace kelm;
  return {&TTblRegistryGlobal::StaticClass(), &TTblRegistryCompany::StaticClass(), &TTblOperGroup::StaticClass(),
          &TTblCurrency::StaticClass(),       &TTblCurRate::StaticClass(),         &TTblBillsCoins::StaticClass(),
          &TTblChartAct::StaticClass(),       &TTblChartCur::StaticClass(),        &TTblActInterface::StaticClass(),
          &TTblZone::StaticClass(),           &TTblSalesman::StaticClass(),        &TTblAuxCategory::StaticClass(),
          &TTblAuxilAct::StaticClass(),       &TTblAuxilCur::StaticClass(),        &TTblBranch::StaticClass(),
          &TTblCostCenterAct::StaticClass()};
}

// The currencies the benchmarks post in, each added once.
template <class Codes>
void AddBenchCurrencies(kelm::TableSystem& system, const Codes& codes) {
  using namespace kelm;
  auto currencies = TpCustomTable::Create<TTblCurrency>(system);
  for (const std::string& code : codes) {
    if (currencies->FindCurrency(code)) continue;
    currencies->Insert();
    currencies->FldWrString(TTblCurrency::CODE, code);
    currencies->FldWrString(TTblCurrency::NAME, code);
    currencies->FldWrString(TTblCurrency::INTLCODE, code);
    currencies->Post();
  }
}

}  // namespace bench
