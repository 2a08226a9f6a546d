#include "ui/editors/stock_quantity_neighbours.h"

#include "foundation/uninstalled_default.h"

namespace kelm {

namespace {
StockQuantityNeighbours neutral;
StockQuantityNeighbours* installed = nullptr;
}  // namespace

void InstallStockQuantityNeighbours(StockQuantityNeighbours* neighbours) { installed = neighbours; }

StockQuantityNeighbours& InstalledStockQuantityNeighbours() {
  if (installed) return *installed;
  ReportUninstalledDefault("StockQuantityNeighbours");
  return neutral;
}

}  // namespace kelm
