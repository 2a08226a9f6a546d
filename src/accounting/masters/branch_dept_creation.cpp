#include "accounting/masters/branch_dept_creation.h"

#include "accounting/branch_table.h"
#include "accounting/masters/branch_dept_table.h"

namespace kelm {

void BranchDeptCreation::CreateMissingBranchDepartments(TableSystem& system, const CompanyContext& company,
                                                        std::string_view branchCode) {
  auto table = TpCustomTable::CreateCompany<TTblBranchDept>(system, company);
  table->CreateMissingRecord(branchCode, {});
}

}  // namespace kelm
