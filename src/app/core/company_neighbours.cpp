#include "app/core/company_neighbours.h"

#include "foundation/uninstalled_default.h"

namespace kelm {

namespace {
CompanyNeighbours neutral;
CompanyNeighbours* installed = nullptr;
}  // namespace

void InstallCompanyNeighbours(CompanyNeighbours* neighbours) { installed = neighbours; }
CompanyNeighbours& InstalledCompanyNeighbours() {
  if (installed) return *installed;
  ReportUninstalledDefault("CompanyNeighbours");
  return neutral;
}

}  // namespace kelm
