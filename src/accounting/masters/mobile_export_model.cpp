#include "accounting/masters/mobile_export_model.h"

#include "foundation/uninstalled_default.h"

namespace kelm {

namespace {
MobileExportModels neutral;
MobileExportModels* installed = nullptr;
}  // namespace

std::optional<TMobileExportModel> MobileExportModels::SelectedModel(const CompanyContext& company) {
  (void)company;
  return std::nullopt;
}

std::optional<TMobileExportModel> MobileExportModels::SelectedBackOfficeModel(const CompanyContext& company) {
  (void)company;
  return std::nullopt;
}

void InstallMobileExportModels(MobileExportModels* models) { installed = models; }

MobileExportModels& InstalledMobileExportModels() {
  if (installed) return *installed;
  ReportUninstalledDefault("MobileExportModels");
  return neutral;
}

}  // namespace kelm
