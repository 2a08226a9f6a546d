#include "reports/devices/grid_export_device.h"

#include "reports/devices/replacing_file.h"

namespace kelm::reports {

GridExportDevice::GridExportDevice(std::filesystem::path target) : target_(std::move(target)) {}

GridExportDevice::~GridExportDevice() { Abort(); }

bool GridExportDevice::Start(const ReportDocumentInfo& info, std::string& error) {
  Abort();
  info_ = info;
  file_ = std::make_unique<ReplacingFile>();
  if (!file_->Open(target_, error)) {
    file_.reset();
    return false;
  }
  grid_ = std::make_unique<CellGrid>();
  return true;
}

bool GridExportDevice::AddPage(const ReportPage& page, std::string& /*error*/) {
  if (grid_) grid_->AddPage(page);
  return grid_ != nullptr;
}

bool GridExportDevice::Finish(std::string& error) {
  if (!file_ || !grid_) return false;
  if (!WriteGrid(*grid_, file_->TemporaryPath(), error) || !file_->Commit(error)) {
    Abort();
    return false;
  }
  file_.reset();
  grid_.reset();
  return true;
}

void GridExportDevice::Abort() {
  if (file_) file_->Discard();
  file_.reset();
  grid_.reset();
}

}  // namespace kelm::reports
