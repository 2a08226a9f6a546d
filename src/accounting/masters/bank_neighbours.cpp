#include "accounting/masters/bank_neighbours.h"

#include "foundation/uninstalled_default.h"

namespace kelm {

namespace {
BankNeighbours neutral;
BankNeighbours* installed = nullptr;
}  // namespace

bool BankNeighbours::IsBankDefXacted(TableSystem& system, const CompanyContext& company, std::string_view bankDef) {
  (void)system, (void)company, (void)bankDef;
  return false;
}

bool BankNeighbours::IsBankActXacted(TableSystem& system, const CompanyContext& company, std::string_view bankAct) {
  (void)system, (void)company, (void)bankAct;
  return false;
}

void InstallBankNeighbours(BankNeighbours* neighbours) { installed = neighbours; }

BankNeighbours& InstalledBankNeighbours() {
  if (installed) return *installed;
  ReportUninstalledDefault("BankNeighbours");
  return neutral;
}

}  // namespace kelm
