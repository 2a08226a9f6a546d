#include "accounting/accounting_table_registration.h"

#include <span>

#include "accounting/accounting_interface_table.h"
#include "accounting/auxiliary/aux_category_table.h"
#include "accounting/auxiliary/aux_group_def_table.h"
#include "accounting/auxiliary/aux_group_dtl_table.h"
#include "accounting/auxiliary/aux_groups_buffer.h"
#include "accounting/auxiliary/aux_groups_table.h"
#include "accounting/auxiliary/aux_salesman_buffer_table.h"
#include "accounting/auxiliary/aux_search_buffer_table.h"
#include "accounting/auxiliary/auxiliary_account_table.h"
#include "accounting/auxiliary/auxiliary_currency_table.h"
#include "accounting/bills_coins_table.h"
#include "accounting/branch_flag_fields.h"
#include "accounting/branch_table.h"
#include "accounting/chart_account_table.h"
#include "accounting/chart_currency_table.h"
#include "accounting/currency_rate_table.h"
#include "accounting/currency_table.h"
#include "accounting/journal/cost_center_journal_table.h"
#include "accounting/journal/journal_document_table.h"
#include "accounting/journal/journal_line_table.h"
#include "accounting/journal_type_table.h"
#include "accounting/legal_number_renumbering.h"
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
#include "data/late_master_classes.h"
#include "data/table_system.h"

namespace kelm {
namespace {

// Masters before the tables that relate to them; new classes at the end.
std::span<const TpTableClass* const> AccountingTableClasses() {
  static const TpTableClass* const kRegistrationList[] = {
      &TTblCurrency::StaticClass(),
      &TTblCurRate::StaticClass(),
      &TTblBillsCoins::StaticClass(),
      &TTblChartAct::StaticClass(),
      &TTblChartCur::StaticClass(),
      &TTblBranch::StaticClass(),
      &TTblActInterface::StaticClass(),
      &TTblZone::StaticClass(),
      &TTblSalesman::StaticClass(),
      &TTblAuxCategory::StaticClass(),
      &TTblAuxilAct::StaticClass(),
      &TTblAuxilCur::StaticClass(),
      &TTblAuxGroupDef::StaticClass(),
      &TTblAuxGroupDtl::StaticClass(),
      &TTblAuxGroups::StaticClass(),
      &TBufAuxGroups::StaticClass(),
      &TTblRoutes::StaticClass(),
      &TTblRouteAuxil::StaticClass(),
      &TTblBankDef::StaticClass(),
      &TTblBankAct::StaticClass(),
      &TBufferAuxilSearch::StaticClass(),
      &TBufferAuxilSalesmen::StaticClass(),
      &TTblCostCenterAct::StaticClass(),
      &TTblBusinessUnit::StaticClass(),
      &TTblBillLocation::StaticClass(),
      &TTblRespons::StaticClass(),
      &TTblResnFree::StaticClass(),
      &TTblTaxGrps::StaticClass(),
      &TTblCreditCard::StaticClass(),
      &TTblExpensesType::StaticClass(),
      &TTblExpensesAct::StaticClass(),
      &TTblDistList::StaticClass(),
      &TTblDistMember::StaticClass(),
      &TTblJournalType::StaticClass(),
      &TBufferRenumbering::StaticClass(),
      &TTblBranchDept::StaticClass(),
      &TTblCostCenterJrl::StaticClass(),
      &TTblJrnlDoc::StaticClass(),
      &TTblJrnlLin::StaticClass(),
  };
  return kRegistrationList;
}

}  // namespace

void RegisterAccountingBranchFlagFields() {
  RegisterBranchFlagField(TTblSalesman::StaticClass(), "EXPORTNEEDED");
  // Documents belong to branches.
  InstallLateMasterClass(TLateMaster::Branch, &TTblBranch::StaticClass());
  // Documents link to their vouchers and keep their cost-centre shares.
  InstallLateMasterClass(TLateMaster::Voucher, &TTblJrnlDoc::StaticClass());
  InstallLateMasterClass(TLateMaster::CostCenterJournal, &TTblCostCenterJrl::StaticClass());
}

void RegisterAccountingTableClasses(TableSystem& system) {
  for (const TpTableClass* tableClass : AccountingTableClasses()) system.RegisterTableClass(*tableClass);
  RegisterAccountingBranchFlagFields();
}

void EnsureAccountingTableClasses(TableSystem& system) {
  for (const TpTableClass* tableClass : AccountingTableClasses())
    if (!system.IsRegistered(*tableClass)) system.RegisterTableClass(*tableClass);
  RegisterAccountingBranchFlagFields();
}

}  // namespace kelm
