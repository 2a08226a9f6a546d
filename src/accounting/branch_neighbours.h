#pragma once
// What the branch table asks of subsystems built above it: the stock side
// keeps, per branch and stock department, the accounts its postings use, and
// a new branch must get those records; the journal tells whether a branch has
// vouchers, whose references carry its tag. The stock subsystem installs its
// answer at start-up; until then the neutral one below creates nothing and
// is reported as an uninstalled default (uninstalled_default.h).
#include <string_view>

namespace kelm {

class CompanyContext;
class TableSystem;

class BranchNeighbours {
 public:
  virtual ~BranchNeighbours() = default;
  // Creates, for every stock department, the branch-department posting record
  // that the branch lacks (asked only of companies with invoicing).
  virtual void CreateMissingBranchDepartments(TableSystem& system, const CompanyContext& company,
                                              std::string_view branchCode);
  // Whether the journal holds a voucher of the branch (its tag is in their
  // references); none until the journal answers.
  virtual bool BranchHasVouchers(TableSystem& system, const CompanyContext& company, std::string_view branchCode);
};

// The implementation in use; never null. nullptr restores the neutral one.
// The caller keeps ownership and must outlive its installation.
void InstallBranchNeighbours(BranchNeighbours* neighbours);
BranchNeighbours& InstalledBranchNeighbours();

}  // namespace kelm
