#pragma once
// What a company object asks of the subsystems that own the tables it reads:
// the salesman table, the accounting interface, the journal and the document
// numbering. Each subsystem answers through one implementation installed at
// start-up; until then the neutral answers below stand (no salesmen, no
// accounts, the global numbering method, no journal), reported as an
// uninstalled default (uninstalled_default.h).
#include <string>

#include "data/document_code_sets.h"
#include "data/user_options.h"
#include "foundation/date_value.h"

namespace kelm {

class TpCompany;

// The difference-of-exchange accounts of a company's accounting interface.
struct TDBCRinterface {
  std::string DebitAccount, DebitName;
  std::string CreditAccount, CreditName;
  bool operator==(const TDBCRinterface&) const = default;
};

class CompanyNeighbours {
 public:
  virtual ~CompanyNeighbours() = default;
  // The module options the salesman table needs, and whether the company's
  // salesman table holds at least one record.
  virtual TUserOptionSet SalesmanOptionsNeeded() const { return {}; }
  virtual bool SalesmanTableHasRecords(const TpCompany& company) {
    (void)company;
    return false;
  }
  // The difference-of-exchange record of the company's accounting interface.
  virtual TDBCRinterface GetDoErecord(const TpCompany& company) {
    (void)company;
    return {};
  }
  // The company's our-reference numbering method as stored now.
  virtual TOurRefMethod OurRefMethodGet(const TpCompany& company) {
    (void)company;
    return ormGlobalRandom;
  }
  // The name of one of the company's branches (empty when unknown).
  virtual std::string NameOfBranch(const TpCompany& company, const std::string& branchCode) {
    (void)company, (void)branchCode;
    return {};
  }
  // The opening date derived from the company's journal (0: none).
  virtual TpDate OpeningDateFromJournal(const TpCompany& company) {
    (void)company;
    return 0;
  }
};

// The implementation in use; never null. nullptr restores the neutral one.
// The caller keeps ownership and must outlive its installation.
void InstallCompanyNeighbours(CompanyNeighbours* neighbours);
CompanyNeighbours& InstalledCompanyNeighbours();

}  // namespace kelm
