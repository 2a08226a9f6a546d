#include "data/xact_company_facts.h"

#include <atomic>

#include "foundation/uninstalled_default.h"

namespace kelm {

namespace {

constexpr std::string_view kInstallPoint = "XactCompanyFacts";

void Neutral() { ReportUninstalledDefault(kInstallPoint); }

std::atomic<TXactCompanyFacts*>& Installed() {
  static std::atomic<TXactCompanyFacts*> facts{nullptr};
  return facts;
}

}  // namespace








bool TXactCompanyFacts::BackOfficeImportRunning(const CompanyContext&) {
  Neutral();
  return false;
}

bool TXactCompanyFacts::AccountingRebuildRunning(const CompanyContext&) {
  Neutral();
  return false;
}

bool TXactCompanyFacts::StockRebuildRunning(const CompanyContext&) {
  Neutral();
  return false;
}

bool TXactCompanyFacts::AutoCopyRunning() {
  Neutral();
  return false;
}

bool TXactCompanyFacts::AutoCopyKeepsOurRef(const CompanyContext&) {
  Neutral();
  return false;
}

bool TXactCompanyFacts::AutoCopyKeepsLegalNumber(const CompanyContext&) {
  Neutral();
  return false;
}

TCompBranchImportOnViolation TXactCompanyFacts::BranchImportAction(const CompanyContext&, TXationTypeCaller caller) {
  Neutral();
  return {caller, ivDoNothingAndReport, false};
}

TCompBranchImportOnViolation TXactCompanyFacts::AskBranchImportViolation(const CompanyContext&,
                                                                         TXationTypeCaller caller, std::string_view) {
  Neutral();
  return {caller, ivDoNothingAndReport, false};
}

void TXactCompanyFacts::StoreBranchImportAction(const CompanyContext&, const TCompBranchImportOnViolation&) {
  Neutral();
}

bool TXactCompanyFacts::DatePastOpeningSeal(const CompanyContext&, TpDate, TpDate& referenceDate,
                                            std::string& referenceName) {
  Neutral();
  referenceDate = 0;
  referenceName.clear();
  return true;
}

void InstallXactCompanyFacts(TXactCompanyFacts* facts) { Installed().store(facts); }

TXactCompanyFacts& XactCompanyFacts() {
  static TXactCompanyFacts neutral;
  TXactCompanyFacts* facts = Installed().load();
  return facts != nullptr ? *facts : neutral;
}

}  // namespace kelm
