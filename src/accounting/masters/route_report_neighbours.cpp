#include "accounting/masters/route_report_neighbours.h"

#include "foundation/uninstalled_default.h"

namespace kelm {

namespace {
RouteReportNeighbours neutral;
RouteReportNeighbours* installed = nullptr;
}  // namespace

TpDate RouteReportNeighbours::LastInvoiceDate(TableSystem& system, const CompanyContext& company,
                                              std::string_view auxiliary) {
  (void)system, (void)company, (void)auxiliary;
  return 0;
}

void InstallRouteReportNeighbours(RouteReportNeighbours* neighbours) { installed = neighbours; }

RouteReportNeighbours& InstalledRouteReportNeighbours() {
  if (installed) return *installed;
  ReportUninstalledDefault("RouteReportNeighbours");
  return neutral;
}

}  // namespace kelm
