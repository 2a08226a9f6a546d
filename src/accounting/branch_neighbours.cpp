#include "accounting/branch_neighbours.h"

#include "foundation/uninstalled_default.h"

namespace kelm {

namespace {
BranchNeighbours neutral;
BranchNeighbours* installed = nullptr;
}  // namespace

void BranchNeighbours::CreateMissingBranchDepartments(TableSystem& system, const CompanyContext& company,
                                                      std::string_view branchCode) {
  (void)system, (void)company, (void)branchCode;
}

bool BranchNeighbours::BranchHasVouchers(TableSystem& system, const CompanyContext& company,
                                         std::string_view branchCode) {
  (void)system, (void)company, (void)branchCode;
  return false;
}

void InstallBranchNeighbours(BranchNeighbours* neighbours) { installed = neighbours; }

BranchNeighbours& InstalledBranchNeighbours() {
  if (installed) return *installed;
  ReportUninstalledDefault("BranchNeighbours");
  return neutral;
}

}  // namespace kelm
