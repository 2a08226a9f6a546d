#include "accounting/auxiliary/cash_forecast_neighbours.h"

#include "foundation/uninstalled_default.h"

namespace kelm {
namespace {

// The answer before the scheduler and the cheques install theirs.
class UninstalledCashForecastNeighbours final : public TCashForecastNeighbours {
 public:
  std::vector<TScheduledLine> ScheduledLines(const CompanyContext& company, bool aIsAuxil,
                                             std::string_view aAccount) override {
    ReportUninstalledDefault("CashForecastNeighbours");
    return TCashForecastNeighbours::ScheduledLines(company, aIsAuxil, aAccount);
  }
  std::vector<TForecastCheque> Cheques(const CompanyContext& company) override {
    ReportUninstalledDefault("CashForecastNeighbours");
    return TCashForecastNeighbours::Cheques(company);
  }
};

TCashForecastNeighbours* guarded = nullptr;
TCashForecastNeighbours* installed = nullptr;

}  // namespace

TCashForecastNeighbours& CashForecastNeighbours() {
  static UninstalledCashForecastNeighbours uninstalled;
  if (guarded) return *guarded;
  return installed ? *installed : uninstalled;
}

void InstallCashForecastNeighbours(TCashForecastNeighbours* neighbours) { installed = neighbours; }

CashForecastNeighboursGuard::CashForecastNeighboursGuard(TCashForecastNeighbours& neighbours) : previous_(guarded) {
  guarded = &neighbours;
}

CashForecastNeighboursGuard::~CashForecastNeighboursGuard() { guarded = previous_; }

}  // namespace kelm
