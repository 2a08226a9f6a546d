#pragma once
// The comma-separated file: the report's grid of cells, one line per row,
// amounts as plain numbers (point for decimals, no thousands separator),
// fields quoted when they hold a comma, a quote or a line end. UTF-8 with a
// byte-order mark, so that spreadsheets read Arabic right; lines end in CR LF.
#include "reports/devices/grid_export_device.h"

namespace kelm::reports {

class CsvDevice : public GridExportDevice {
 public:
  using GridExportDevice::GridExportDevice;

 protected:
  bool WriteGrid(CellGrid& grid, const std::filesystem::path& file, std::string& error) override;
};

// One field as written to the file (quoted when needed).
std::string CsvField(const GridCell& cell);

}  // namespace kelm::reports
