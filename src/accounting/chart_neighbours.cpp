#include "accounting/chart_neighbours.h"

namespace kelm {
namespace {

TChartNeighbours* guarded = nullptr;
TChartNeighbours* installed = nullptr;

}  // namespace

TChartNeighbours& ChartNeighbours() {
  static TChartNeighbours unused;
  if (guarded) return *guarded;
  return installed ? *installed : unused;
}

void InstallChartNeighbours(TChartNeighbours* neighbours) { installed = neighbours; }

ChartNeighboursGuard::ChartNeighboursGuard(TChartNeighbours& neighbours) : previous_(guarded) {
  guarded = &neighbours;
}

ChartNeighboursGuard::~ChartNeighboursGuard() { guarded = previous_; }

}  // namespace kelm
