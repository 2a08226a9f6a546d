#include "accounting/masters/assignment_neighbours.h"

#include "foundation/uninstalled_default.h"

namespace kelm {
namespace {

// The answer before the employees and the fixed assets install theirs.
class UninstalledAssignmentNeighbours final : public TAssignmentNeighbours {
 public:
  bool HasEmployees(const CompanyContext& company) override {
    ReportUninstalledDefault("AssignmentNeighbours");
    return TAssignmentNeighbours::HasEmployees(company);
  }
  bool HasFixedAssetItems(const CompanyContext& company) override {
    ReportUninstalledDefault("AssignmentNeighbours");
    return TAssignmentNeighbours::HasFixedAssetItems(company);
  }
};

TAssignmentNeighbours* guarded = nullptr;
TAssignmentNeighbours* installed = nullptr;

}  // namespace

TAssignmentNeighbours& AssignmentNeighbours() {
  static UninstalledAssignmentNeighbours uninstalled;
  if (guarded) return *guarded;
  return installed ? *installed : uninstalled;
}

void InstallAssignmentNeighbours(TAssignmentNeighbours* neighbours) { installed = neighbours; }

AssignmentNeighboursGuard::AssignmentNeighboursGuard(TAssignmentNeighbours& neighbours) : previous_(guarded) {
  guarded = &neighbours;
}

AssignmentNeighboursGuard::~AssignmentNeighboursGuard() { guarded = previous_; }

}  // namespace kelm
