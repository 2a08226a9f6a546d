#pragma once
// The mobile and external applications export asks each reference table for
// its section. Which sections go, and how dates are written, is said by the
// back-office model that the company selects for that export; the models
// belong to the front-office exchange, which installs its answer at start-up.
// Until then the neutral answer stands: no model is selected, so every
// section goes, dates month first as a model's default (reported as an
// uninstalled default).
#include <cstdint>
#include <functional>
#include <optional>

namespace kelm {

class CompanyContext;

// The switches of the selected model that the reference tables read.
struct TMobileExportModel {
  bool ExportZonesRoutes = false;
  bool ExportRoutes = false;
  bool ExportSalesmanAcc = false;
  bool ExportBankingAcc = false;
  bool ExportReasons = false;
  bool DateFormatDMY = false;
};

class MobileExportModels {
 public:
  virtual ~MobileExportModels() = default;
  // The model the company selected for the mobile export; none when it selected none.
  virtual std::optional<TMobileExportModel> SelectedModel(const CompanyContext& company);
};

// The implementation in use; never null. nullptr restores the neutral one.
// The caller keeps ownership and must outlive its installation.
void InstallMobileExportModels(MobileExportModels* models);
MobileExportModels& InstalledMobileExportModels();

// Progress of an export walk: told the running count, answers true when the
// operator asks to stop.
using TExportProgress = std::function<bool(int64_t count)>;

}  // namespace kelm
