#pragma once
// The spreadsheet file (.xlsx): the report's grid of cells on one sheet,
// amounts written as numbers with their decimals shown, bold texts bold,
// column widths from the report's columns.
#include "reports/devices/grid_export_device.h"

namespace kelm::reports {

class XlsxDevice : public GridExportDevice {
 public:
  using GridExportDevice::GridExportDevice;

 protected:
  bool WriteGrid(CellGrid& grid, const std::filesystem::path& file, std::string& error) override;
};

// A spreadsheet name stands for the .xlsx file it is written as: a stored
// ".xls" name reads as ".xlsx".
std::filesystem::path SpreadsheetFileName(std::filesystem::path name);

}  // namespace kelm::reports
