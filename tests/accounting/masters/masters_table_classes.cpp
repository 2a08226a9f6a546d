// The classes of the masters' test sessions.
#include <vector>

#include "accounting/accounting_interface_table.h"
#include "accounting/auxiliary/aux_category_table.h"
#include "accounting/auxiliary/auxiliary_account_table.h"
#include "accounting/auxiliary/auxiliary_currency_table.h"
#include "accounting/branch_table.h"
#include "accounting/chart_account_table.h"
#include "accounting/chart_currency_table.h"
#include "accounting/currency_rate_table.h"
#include "accounting/currency_table.h"
#include "accounting/journal/cost_center_journal_table.h"
#include "accounting/journal/journal_document_table.h"
#include "accounting/journal/journal_line_table.h"
#include "accounting/journal_type_table.h"
#include "accounting/masters/bank_account_table.h"
#include "accounting/masters/bank_def_table.h"
#include "accounting/masters/bill_location_table.h"
#include "accounting/masters/branch_dept_table.h"
#include "accounting/masters/business_unit_table.h"
#include "accounting/masters/cost_center_table.h"
#include "accounting/masters/reason_for_free_table.h"
#include "accounting/masters/responsible_table.h"
#include "accounting/masters/credit_card_table.h"
#include "accounting/masters/distribution_list_table.h"
#include "accounting/masters/distribution_member_table.h"
#include "accounting/masters/expense_account_table.h"
#include "accounting/masters/expense_type_table.h"
#include "accounting/masters/route_auxiliary_table.h"
#include "accounting/masters/route_table.h"
#include "accounting/masters/salesman_table.h"
#include "accounting/masters/taxation_group_table.h"
#include "accounting/masters/zone_table.h"
#include "app/core/operator_group_table.h"
#include "data/registry_tables.h"

namespace kelm::test {

std::vector<const TpTableClass*> MastersTableClasses() {
  return {&TTblRegistryGlobal::StaticClass(), &TTblRegistryCompany::StaticClass(), &TTblOperGroup::StaticClass(),
          &TTblCurrency::StaticClass(),       &TTblCurRate::StaticClass(),         &TTblChartAct::StaticClass(),
          &TTblChartCur::StaticClass(),       &TTblActInterface::StaticClass(),    &TTblBranch::StaticClass(),
          &TTblZone::StaticClass(),           &TTblSalesman::StaticClass(),        &TTblAuxCategory::StaticClass(),
          &TTblAuxilAct::StaticClass(),       &TTblAuxilCur::StaticClass(),        &TTblRoutes::StaticClass(),
          &TTblRouteAuxil::StaticClass(),     &TTblBankDef::StaticClass(),         &TTblBankAct::StaticClass(),
          &TTblCostCenterAct::StaticClass(),  &TTblBusinessUnit::StaticClass(),    &TTblBillLocation::StaticClass(),
          &TTblRespons::StaticClass(),        &TTblResnFree::StaticClass(),        &TTblTaxGrps::StaticClass(),
          &TTblCreditCard::StaticClass(),     &TTblExpensesType::StaticClass(),    &TTblExpensesAct::StaticClass(),
          &TTblDistList::StaticClass(),       &TTblDistMember::StaticClass(),
          &TTblJournalType::StaticClass(),    &TTblBranchDept::StaticClass(),      &TTblCostCenterJrl::StaticClass(),
          &TTblJrnlDoc::StaticClass(),        &TTblJrnlLin::StaticClass()};
}

}  // namespace kelm::test
