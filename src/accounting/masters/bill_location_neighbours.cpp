#include "accounting/masters/bill_location_neighbours.h"

#include "foundation/uninstalled_default.h"

namespace kelm {
namespace {

// The answer before the cheques and the scheduler install theirs.
class UninstalledBillLocationNeighbours final : public TBillLocationNeighbours {
 public:
  bool HasCheques(const CompanyContext& company) override {
    ReportUninstalledDefault("BillLocationNeighbours");
    return TBillLocationNeighbours::HasCheques(company);
  }
  bool HasBills(const CompanyContext& company) override {
    ReportUninstalledDefault("BillLocationNeighbours");
    return TBillLocationNeighbours::HasBills(company);
  }
};

TBillLocationNeighbours* guarded = nullptr;
TBillLocationNeighbours* installed = nullptr;

}  // namespace

TBillLocationNeighbours& BillLocationNeighbours() {
  static UninstalledBillLocationNeighbours uninstalled;
  if (guarded) return *guarded;
  return installed ? *installed : uninstalled;
}

void InstallBillLocationNeighbours(TBillLocationNeighbours* neighbours) { installed = neighbours; }

BillLocationNeighboursGuard::BillLocationNeighboursGuard(TBillLocationNeighbours& neighbours) : previous_(guarded) {
  guarded = &neighbours;
}

BillLocationNeighboursGuard::~BillLocationNeighboursGuard() { guarded = previous_; }

}  // namespace kelm
