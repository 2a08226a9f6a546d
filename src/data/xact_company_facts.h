#pragma once
// What saving and importing documents ask of a company besides its numbering
// (xact_numbering_company.h): which long operation runs on it (back-office
// import, rebuilds, auto-copy), what an auto-copy keeps of the source's
// numbers, what a branch import does with a locally edited document, and
// whether a date lies in a locked period. The application core answers from
// its company object and settings; until it is installed the neutral answers
// below stand, reported as an uninstalled default.
#include <string>
#include <string_view>

#include "data/document_code_sets.h"
#include "data/document_type_caller.h"
#include "foundation/date_value.h"

namespace kelm {

class CompanyContext;

class TXactCompanyFacts {
 public:
  virtual ~TXactCompanyFacts() = default;

  // ---- Long operations under way
  virtual bool BackOfficeImportRunning(const CompanyContext& company);
  virtual bool AccountingRebuildRunning(const CompanyContext& company);
  virtual bool StockRebuildRunning(const CompanyContext& company);
  // An auto-copy of documents between companies runs (a system-wide flag).
  virtual bool AutoCopyRunning();

  // ---- Auto-copy
  virtual bool AutoCopyKeepsOurRef(const CompanyContext& company);
  virtual bool AutoCopyKeepsLegalNumber(const CompanyContext& company);

  // ---- Branch import: the answer kept for a kind of document, and the
  // operator's answer when none is kept ("same for all" is kept by the caller).
  virtual TCompBranchImportOnViolation BranchImportAction(const CompanyContext& company, TXationTypeCaller caller);
  virtual TCompBranchImportOnViolation AskBranchImportViolation(const CompanyContext& company,
                                                                TXationTypeCaller caller, std::string_view document);
  virtual void StoreBranchImportAction(const CompanyContext& company, const TCompBranchImportOnViolation& answer);

  // ---- Locked periods: false when the date is not past the opening and
  // seal dates, with the period's last day and its name ("opening", "seal").
  virtual bool DatePastOpeningSeal(const CompanyContext& company, TpDate date, TpDate& referenceDate,
                                   std::string& referenceName);
};

// The implementation in use; never null. nullptr restores the neutral one.
// The caller keeps ownership and must outlive its installation.
void InstallXactCompanyFacts(TXactCompanyFacts* facts);
TXactCompanyFacts& XactCompanyFacts();

}  // namespace kelm
