#include "data/export_stock_items.h"

#include <atomic>

#include "foundation/uninstalled_default.h"

namespace kelm {

namespace {
ExportStockItems neutral;
std::atomic<ExportStockItems*> installed = nullptr;
}  // namespace

void InstallExportStockItems(ExportStockItems* items) { installed.store(items); }

ExportStockItems& InstalledExportStockItems() {
  if (ExportStockItems* items = installed.load()) return *items;
  ReportUninstalledDefault("ExportStockItems");
  return neutral;
}

}  // namespace kelm
