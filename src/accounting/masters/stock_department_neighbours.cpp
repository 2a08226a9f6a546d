#include "accounting/masters/stock_department_neighbours.h"

#include "foundation/uninstalled_default.h"

namespace kelm {
namespace {

// The answer before the stock subsystem installs its own.
class UninstalledStockDepartmentNeighbours final : public TStockDepartmentNeighbours {
 public:
  std::vector<TStockDepartment> Departments(TableSystem& system, const CompanyContext& company) override {
    ReportUninstalledDefault("StockDepartmentNeighbours");
    return TStockDepartmentNeighbours::Departments(system, company);
  }
};

TStockDepartmentNeighbours* guarded = nullptr;
TStockDepartmentNeighbours* installed = nullptr;

}  // namespace

std::vector<TStockDepartment> TStockDepartmentNeighbours::Departments(TableSystem& system,
                                                                      const CompanyContext& company) {
  (void)system, (void)company;
  return {};
}

TStockDepartmentNeighbours& StockDepartmentNeighbours() {
  static UninstalledStockDepartmentNeighbours uninstalled;
  if (guarded) return *guarded;
  return installed ? *installed : uninstalled;
}

void InstallStockDepartmentNeighbours(TStockDepartmentNeighbours* neighbours) { installed = neighbours; }

StockDepartmentNeighboursGuard::StockDepartmentNeighboursGuard(TStockDepartmentNeighbours& neighbours)
    : previous_(guarded) {
  guarded = &neighbours;
}

StockDepartmentNeighboursGuard::~StockDepartmentNeighboursGuard() { guarded = previous_; }

const TStockDepartment* FindStockDepartment(const std::vector<TStockDepartment>& departments,
                                            const std::string& code) {
  for (const auto& department : departments)
    if (department.code == code) return &department;
  return nullptr;
}

}  // namespace kelm
