#pragma once
// The devices that write a report as one grid of cells (.xlsx, .csv): the
// pages are collected into the grid as they come, and the file is written
// from the whole grid at the end, beside its target and then put in place.
#include <filesystem>
#include <memory>

#include "reports/devices/cell_grid.h"
#include "reports/engine/report_device.h"

namespace kelm::reports {

class ReplacingFile;

class GridExportDevice : public ReportDevice {
 public:
  explicit GridExportDevice(std::filesystem::path target);
  ~GridExportDevice() override;

  bool Start(const ReportDocumentInfo& info, std::string& error) override;
  bool AddPage(const ReportPage& page, std::string& error) override;
  bool Finish(std::string& error) override;
  void Abort() override;
  bool DrawsTextRuns() const override { return false; }  // writes each text whole

 protected:
  // Writes the grid into `file` (the temporary file); false with `error`.
  // The grid is the device's to empty.
  virtual bool WriteGrid(CellGrid& grid, const std::filesystem::path& file, std::string& error) = 0;
  const ReportDocumentInfo& Info() const { return info_; }
  const std::filesystem::path& Target() const { return target_; }

 private:
  std::filesystem::path target_;
  ReportDocumentInfo info_;
  std::unique_ptr<ReplacingFile> file_;
  std::unique_ptr<CellGrid> grid_;
};

}  // namespace kelm::reports
