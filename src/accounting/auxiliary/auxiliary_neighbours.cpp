#include "accounting/auxiliary/auxiliary_neighbours.h"

#include "foundation/uninstalled_default.h"

namespace kelm {
namespace {

// The answer before the contacts install theirs.
class UninstalledAuxiliaryNeighbours final : public TAuxiliaryNeighbours {
 public:
  bool ContactFullAddress(const CompanyContext& company, std::string_view contactId, std::string& address) override {
    ReportUninstalledDefault("AuxiliaryNeighbours");
    return TAuxiliaryNeighbours::ContactFullAddress(company, contactId, address);
  }
  bool AuxiliaryNamedByModuleTransactions(const CompanyContext& company, std::string_view code) override {
    ReportUninstalledDefault("AuxiliaryNeighbours");
    return TAuxiliaryNeighbours::AuxiliaryNamedByModuleTransactions(company, code);
  }
  void MoveAuxiliaryTransactions(const CompanyContext& company, std::string_view from, std::string_view to) override {
    ReportUninstalledDefault("AuxiliaryNeighbours");
    TAuxiliaryNeighbours::MoveAuxiliaryTransactions(company, from, to);
  }
  bool ContactDetails(const CompanyContext& company, std::string_view contactId, TAuxContactDetails& details) override {
    ReportUninstalledDefault("AuxiliaryNeighbours");
    return TAuxiliaryNeighbours::ContactDetails(company, contactId, details);
  }
  std::vector<TUnpaidSalesInvoice> UnpaidSalesInvoices(const CompanyContext& company,
                                                       std::string_view account) override {
    ReportUninstalledDefault("AuxiliaryNeighbours");
    return TAuxiliaryNeighbours::UnpaidSalesInvoices(company, account);
  }
};

TAuxiliaryNeighbours* guarded = nullptr;
TAuxiliaryNeighbours* installed = nullptr;

}  // namespace

TAuxiliaryNeighbours& AuxiliaryNeighbours() {
  static UninstalledAuxiliaryNeighbours uninstalled;
  if (guarded) return *guarded;
  return installed ? *installed : uninstalled;
}

void InstallAuxiliaryNeighbours(TAuxiliaryNeighbours* neighbours) { installed = neighbours; }

AuxiliaryNeighboursGuard::AuxiliaryNeighboursGuard(TAuxiliaryNeighbours& neighbours) : previous_(guarded) {
  guarded = &neighbours;
}

AuxiliaryNeighboursGuard::~AuxiliaryNeighboursGuard() { guarded = previous_; }

}  // namespace kelm
