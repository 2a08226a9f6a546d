#pragma once
// What the route reports ask of the stock documents, which are built above
// them: the date of a customer's last sales invoice. The stock subsystem
// installs its answer at start-up; until then the neutral one says there is
// none (reported as an uninstalled default).
#include <string_view>

#include "foundation/date_value.h"

namespace kelm {

class CompanyContext;
class TableSystem;

class RouteReportNeighbours {
 public:
  virtual ~RouteReportNeighbours() = default;
  // The input date of the customer's last sales invoice; 0 when none.
  virtual TpDate LastInvoiceDate(TableSystem& system, const CompanyContext& company, std::string_view auxiliary);
};

// The implementation in use; never null. nullptr restores the neutral one.
// The caller keeps ownership and must outlive its installation.
void InstallRouteReportNeighbours(RouteReportNeighbours* neighbours);
RouteReportNeighbours& InstalledRouteReportNeighbours();

}  // namespace kelm
