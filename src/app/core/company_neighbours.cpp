#include "app/core/company_neighbours.h"

namespace kelm {

namespace {
CompanyNeighbours neutral;
CompanyNeighbours* installed = nullptr;
}  // namespace

void InstallCompanyNeighbours(CompanyNeighbours* neighbours) { installed = neighbours; }
CompanyNeighbours& InstalledCompanyNeighbours() { return installed ? *installed : neutral; }

}  // namespace kelm
