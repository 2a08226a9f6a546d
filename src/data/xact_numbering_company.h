#pragma once
// What the numbering of business documents asks of the company it numbers
// for: the our-reference method, the fiscal year, the seal date, the switches
// of the company settings, the branches and their tags, and whether a branch
// import is running. The application core answers from the company object
// and its settings through one implementation installed at start-up; until
// then the neutral answers below stand (global method, fiscal year from
// January, no seal, one branch without a tag record), reported as an
// uninstalled default (uninstalled_default.h).
#include <optional>
#include <string>
#include <string_view>

#include "data/document_code_sets.h"
#include "foundation/date_value.h"

namespace kelm {

class CompanyContext;

class XactNumberingCompany {
 public:
  virtual ~XactNumberingCompany() = default;
  virtual TOurRefMethod OurRefMethod(const CompanyContext& company) {
    (void)company;
    return ormGlobalRandom;
  }
  // The first month of the fiscal year (1 to 12).
  virtual int FiscalYearMonthStart(const CompanyContext& company) {
    (void)company;
    return 1;
  }
  // The last locked day (0: none).
  virtual TpDate SealDate(const CompanyContext& company) {
    (void)company;
    return 0;
  }
  // The company's opening date (0: none).
  virtual TpDate OpeningDate(const CompanyContext& company) {
    (void)company;
    return 0;
  }
  virtual bool SuggestLastXactionDate(const CompanyContext& company) {
    (void)company;
    return false;
  }
  virtual bool AutomaticYourRef(const CompanyContext& company) {
    (void)company;
    return false;
  }
  virtual bool LegalNumbersRestartYearly(const CompanyContext& company) {
    (void)company;
    return false;
  }
  virtual bool IsMultiBranch(const CompanyContext& company) {
    (void)company;
    return false;
  }
  // Some journal type of the company leads its legal numbers with a character other than "0".
  virtual bool HasMultipleLeadingChr(const CompanyContext& company) {
    (void)company;
    return false;
  }
  // The branch of the data being imported while a branch import runs; empty otherwise.
  virtual std::string BranchOfDataToImport(const CompanyContext& company) {
    (void)company;
    return {};
  }
  // The one-character tag of a branch; none when the branch has no record.
  virtual std::optional<std::string> BranchTag(const CompanyContext& company, std::string_view branch) {
    (void)company, (void)branch;
    return std::nullopt;
  }
  // The tag of the company's single branch, for legal numbers typed without it.
  virtual std::optional<std::string> SingleBranchTag(const CompanyContext& company) {
    (void)company;
    return std::nullopt;
  }
  // Per installation: the last our reference of a sequence is checked before the next is derived from it.
  virtual bool CheckLastOurRefBeforeNumbering() { return true; }
  // A certification of the data is running (its findings are reported, not warned of).
  virtual bool CertificationRunning() { return false; }
  // The certification may reassign our references.
  virtual bool CertifyExtraStrong() { return false; }
};

// The fiscal year a date belongs to (4 digits), named by the calendar year
// it starts in: with a fiscal year from April, 15 February 2015 is in 2014.
int FiscalYearOfDate(TpDate date, int monthStart);

// The implementation in use; never null. nullptr restores the neutral one.
// The caller keeps ownership and must outlive its installation.
void InstallXactNumberingCompany(XactNumberingCompany* company);
XactNumberingCompany& InstalledXactNumberingCompany();

}  // namespace kelm
