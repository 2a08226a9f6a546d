#include "accounting/masters/salesman_neighbours.h"

#include "foundation/uninstalled_default.h"

namespace kelm {

namespace {
SalesmanNeighbours neutral;
SalesmanNeighbours* installed = nullptr;
}  // namespace

TpDate SalesmanNeighbours::LastTransactionDate(TableSystem& system, const CompanyContext& company,
                                               std::string_view salesman) {
  (void)system, (void)company, (void)salesman;
  return 0;
}

void InstallSalesmanNeighbours(SalesmanNeighbours* neighbours) { installed = neighbours; }

SalesmanNeighbours& InstalledSalesmanNeighbours() {
  if (installed) return *installed;
  ReportUninstalledDefault("SalesmanNeighbours");
  return neutral;
}

}  // namespace kelm
