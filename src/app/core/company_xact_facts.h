#pragma once
// The system object's answer to what saving and importing documents ask of
// a company: the long operations flagged on the company object and the
// system (back-office import, rebuilds, auto-copy), the auto-copy settings,
// the branch-import answers kept during an import, and the locked periods of
// the company settings.
#include "data/xact_company_facts.h"

namespace kelm {

class TKELMsystem;

class TCompanyXactFacts final : public TXactCompanyFacts {
 public:
  explicit TCompanyXactFacts(const TKELMsystem& system) : system_(system) {}

  bool BackOfficeImportRunning(const CompanyContext& company) override;
  bool AccountingRebuildRunning(const CompanyContext& company) override;
  bool StockRebuildRunning(const CompanyContext& company) override;
  bool AutoCopyRunning() override;
  bool AutoCopyKeepsOurRef(const CompanyContext& company) override;
  bool AutoCopyKeepsLegalNumber(const CompanyContext& company) override;
  TCompBranchImportOnViolation BranchImportAction(const CompanyContext& company, TXationTypeCaller caller) override;
  // The import-conflict dialog belongs to the branch exchange windows; until
  // they exist the company keeps its document and the import reports it.
  TCompBranchImportOnViolation AskBranchImportViolation(const CompanyContext& company, TXationTypeCaller caller,
                                                        std::string_view document) override;
  void StoreBranchImportAction(const CompanyContext& company, const TCompBranchImportOnViolation& answer) override;
  bool DatePastOpeningSeal(const CompanyContext& company, TpDate date, TpDate& referenceDate,
                           std::string& referenceName) override;

 private:
  const TKELMsystem& system_;
};

}  // namespace kelm
