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
#include "accounting/masters/branch_dept_table.h"
#include "accounting/masters/route_auxiliary_table.h"
#include "accounting/masters/route_table.h"
#include "accounting/masters/salesman_table.h"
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
          &TTblRouteAuxil::StaticClass(),     &TTblBranchDept::StaticClass()};
}

}  // namespace kelm::test
