#include "accounting/forms/accounting_report_tables.h"

#include <memory>
#include <string_view>

#include "accounting/auxiliary/aux_category_table.h"
#include "accounting/auxiliary/aux_group_def_table.h"
#include "accounting/auxiliary/aux_group_dtl_table.h"
#include "accounting/auxiliary/auxiliary_account_table.h"
#include "accounting/branch_table.h"
#include "accounting/chart_account_table.h"
#include "accounting/currency_table.h"
#include "accounting/masters/route_auxiliary_table.h"
#include "accounting/masters/route_table.h"
#include "accounting/masters/salesman_table.h"
#include "accounting/masters/taxation_group_table.h"
#include "accounting/masters/zone_table.h"
#include "app/core/company.h"
#include "app/core/kelm_system.h"
#include "reports/framework/report_document_listing.h"
#include "reports/scoping_table_registry.h"

namespace kelm {
namespace {

// A company table of the current company; none outside a company.
template <class T>
void RegisterCompanyTable(std::string_view name) {
  RegisterScopingTableClass(name, [](TpTableOwner& owner) -> std::unique_ptr<TpCustomTable> {
    const TKELMsystem* system = KELMsystem();
    if (system == nullptr || system->CurrentCompany() == nullptr) return nullptr;
    return TpCustomTable::CreateCompany<T>(owner, *system->CurrentCompany());
  });
}

// The order of a scoping's table of that class before its selectors search.
template <class T>
void RegisterSearchOrder(TReportScopingTable value, void (*order)(T& table, const TScopeSearchOptions& options)) {
  RegisterScopingSearchOrder(value, [order](TpCustomTable& table, const TScopeSearchOptions& options) {
    if (auto* typed = dynamic_cast<T*>(&table))
      order(*typed, options);
    else
      table.SetOrderSelection();
  });
}

}  // namespace

void RegisterAccountingReportTables() {
  RegisterScopingTableClass("TTblCurrency", [](TpTableOwner& owner) -> std::unique_ptr<TpCustomTable> {
    return TpCustomTable::Create<TTblCurrency>(owner);
  });
  RegisterCompanyTable<TTblChartAct>("TTblChartAct");
  RegisterCompanyTable<TTblBranch>("TTblBranch");
  RegisterCompanyTable<TTblAuxilAct>("TTblAuxilAct");
  RegisterCompanyTable<TTblAuxCategory>("TTblAuxCategory");
  RegisterCompanyTable<TTblAuxGroupDef>("TTblAuxGroupDef");
  RegisterCompanyTable<TTblAuxGroupDtl>("TTblAuxGroupDtl");
  RegisterCompanyTable<TTblZone>("TTblZone");
  RegisterCompanyTable<TTblSalesman>("TTblSalesman");
  RegisterCompanyTable<TTblRoutes>("TTblRoutes");
  RegisterSearchOrder<TTblChartAct>(stbChartAct, [](TTblChartAct& chart, const TScopeSearchOptions& options) {
    if (options.onlyTransactableChart)
      chart.SetOrderTransactable();
    else
      chart.SetOrderPrimary();
  });
  RegisterSearchOrder<TTblChartAct>(stbGroupAcc,
                                    [](TTblChartAct& chart, const TScopeSearchOptions&) { chart.SetOrderGroupingAct(); });
  RegisterSearchOrder<TTblAuxGroupDef>(stbAuxGroupDefs, [](TTblAuxGroupDef& properties, const TScopeSearchOptions&) {
    properties.SetOrderByGrpsUsedInScoping();
  });
  RegisterCompanyTable<TTblTaxGrps>("TTblTaxGrps");
  reports::InstallDefaultCurrencySource(
      [](const CompanyContext& company) { return TTblCurrency::DefaultCurrency(company); });
}

}  // namespace kelm
