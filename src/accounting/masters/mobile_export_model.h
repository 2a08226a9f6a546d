#pragma once
// The mobile and external applications export asks each reference table for
// its section. Which sections go, and how dates are written, is said by the
// back-office model that the company selects for that export; the models
// belong to the front-office exchange, which installs its answer at start-up.
// Until then the neutral answer stands: no model is selected, so every
// section goes, dates month first as a model's default (reported as an
// uninstalled default). The back-office export selects its model the same way.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace kelm {

class CompanyContext;

// Which name of an auxiliary account an export writes.
enum TAuxilNameToExport : uint8_t { aneName, aneSmarterName };

// The switches of the selected model that the reference tables read.
struct TMobileExportModel {
  bool ExportZonesRoutes = false;
  bool ExportRoutes = false;
  bool ExportSalesmanAcc = false;
  bool ExportBankingAcc = false;
  bool ExportReasons = false;
  bool DateFormatDMY = false;
  // Definitions sent: currencies, auxiliary categories, clients and their prices.
  bool ExportCurrenciesDef = false;
  bool ExportAuxilAccCateg = false;
  bool ExportAuxiliaries = false;
  bool ExportClientPrices = false;
  // The scope of the auxiliary accounts: each "all" switch, else the range
  // of codes (either order, bounds included).
  bool ExportFromAllCateg = false;
  std::string ExportFromCateg{}, ExportToCateg{};
  bool ExportAuxFather = false;  // fathers too, with every category
  bool ExportFromAllZones = false;
  std::string ExportFromZone{}, ExportToZone{};
  bool ExportFromAllSalesman = false;
  std::string ExportFromSalesman{}, ExportToSalesman{};
  bool ExportFromAllRoutes = false;
  std::string ExportFromRoute{}, ExportToRoute{};
  bool ExportAuxilNoRoutes = false;  // accounts on no route go too
  TAuxilNameToExport AuxilNameToExport = aneName;
};

class MobileExportModels {
 public:
  virtual ~MobileExportModels() = default;
  // The model the company selected for the mobile export; none when it selected none.
  virtual std::optional<TMobileExportModel> SelectedModel(const CompanyContext& company);
  // The model the company selected for the running back-office export; none when it selected none.
  virtual std::optional<TMobileExportModel> SelectedBackOfficeModel(const CompanyContext& company);
};

// The implementation in use; never null. nullptr restores the neutral one.
// The caller keeps ownership and must outlive its installation.
void InstallMobileExportModels(MobileExportModels* models);
MobileExportModels& InstalledMobileExportModels();

// Progress of an export walk: told the running count, answers true when the
// operator asks to stop.
using TExportProgress = std::function<bool(int64_t count)>;

}  // namespace kelm
