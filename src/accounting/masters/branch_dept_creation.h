#pragma once
// The branch table's question to the stock side, answered by the
// branch-department table: a new branch gets the posting records of every
// terminal stock department. The program installs it at start-up.
#include "accounting/branch_neighbours.h"

namespace kelm {

class BranchDeptCreation : public BranchNeighbours {
 public:
  void CreateMissingBranchDepartments(TableSystem& system, const CompanyContext& company,
                                      std::string_view branchCode) override;
};

}  // namespace kelm
