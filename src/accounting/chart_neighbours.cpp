#include "accounting/chart_neighbours.h"

#include "foundation/uninstalled_default.h"

namespace kelm {
namespace {

// The answer before the tables around the chart install theirs.
class UninstalledChartNeighbours final : public TChartNeighbours {
 public:
  bool IsChartUsedInAuxil(const CompanyContext& company, std::string_view code) override {
    return Report(), TChartNeighbours::IsChartUsedInAuxil(company, code);
  }
  bool IsChartUsedInBankDef(const CompanyContext& company, std::string_view code) override {
    return Report(), TChartNeighbours::IsChartUsedInBankDef(company, code);
  }
  bool IsChartUsedInBankAct(const CompanyContext& company, std::string_view code) override {
    return Report(), TChartNeighbours::IsChartUsedInBankAct(company, code);
  }
  bool IsChartUsedInActInterface(const CompanyContext& company, std::string_view code) override {
    return Report(), TChartNeighbours::IsChartUsedInActInterface(company, code);
  }
  std::string ClosingStepOfAccount(const CompanyContext& company, std::string_view code) override {
    return Report(), TChartNeighbours::ClosingStepOfAccount(company, code);
  }
  std::string LastClosingStep(const CompanyContext& company) override {
    return Report(), TChartNeighbours::LastClosingStep(company);
  }

 private:
  static void Report() { ReportUninstalledDefault("ChartNeighbours"); }
};

TChartNeighbours* guarded = nullptr;
TChartNeighbours* installed = nullptr;

}  // namespace

TChartNeighbours& ChartNeighbours() {
  static UninstalledChartNeighbours uninstalled;
  if (guarded) return *guarded;
  return installed ? *installed : uninstalled;
}

void InstallChartNeighbours(TChartNeighbours* neighbours) { installed = neighbours; }

ChartNeighboursGuard::ChartNeighboursGuard(TChartNeighbours& neighbours) : previous_(guarded) {
  guarded = &neighbours;
}

ChartNeighboursGuard::~ChartNeighboursGuard() { guarded = previous_; }

}  // namespace kelm
