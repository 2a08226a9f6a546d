#include "app/core/company_xact_facts.h"

#include "app/core/company.h"
#include "app/core/company_settings.h"
#include "app/core/kelm_system.h"

namespace kelm {

namespace {

// Every company of the program is a TpCompany.
const TpCompany& Company(const CompanyContext& company) { return static_cast<const TpCompany&>(company); }

}  // namespace

bool TCompanyXactFacts::BackOfficeImportRunning(const CompanyContext& company) {
  return Company(company).InTheScopeofBackoffImport();
}

bool TCompanyXactFacts::AccountingRebuildRunning(const CompanyContext& company) {
  return Company(company).InTheScopeofAccountingRebuild();
}

bool TCompanyXactFacts::StockRebuildRunning(const CompanyContext& company) {
  return Company(company).InTheScopeofStockRebuild();
}

bool TCompanyXactFacts::AutoCopyRunning() { return system_.InTheScopeofAutoCopy(); }

bool TCompanyXactFacts::AutoCopyKeepsOurRef(const CompanyContext& company) {
  return Company(company).Settings().GetAutoCopyKeepsSameOurRef();
}

bool TCompanyXactFacts::AutoCopyKeepsLegalNumber(const CompanyContext& company) {
  return Company(company).Settings().GetAutoCopyKeepsSameLglNbr();
}

TCompBranchImportOnViolation TCompanyXactFacts::BranchImportAction(const CompanyContext& company,
                                                                   TXationTypeCaller caller) {
  return Company(company).GetXactionTypeCallerAction(caller);
}

TCompBranchImportOnViolation TCompanyXactFacts::AskBranchImportViolation(const CompanyContext& company,
                                                                         TXationTypeCaller caller,
                                                                         std::string_view document) {
  (void)company, (void)document;
  return {caller, ivDoNothingAndReport, false};
}

void TCompanyXactFacts::StoreBranchImportAction(const CompanyContext& company,
                                                const TCompBranchImportOnViolation& answer) {
  const_cast<TpCompany&>(Company(company)).StoreXactionTypeCallerAction(answer);
}

bool TCompanyXactFacts::DatePastOpeningSeal(const CompanyContext& company, TpDate date, TpDate& referenceDate,
                                            std::string& referenceName) {
  return Company(company).Settings().DatePastOpeningSeal(date, referenceDate, referenceName);
}

}  // namespace kelm
