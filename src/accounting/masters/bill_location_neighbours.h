#pragma once
// What the locations window lists of the papers held at a location: the
// cheques and the scheduled bills, which belong to subsystems of their own.
// A location lists what lies at it and at all its sub-locations. Until those
// subsystems answer there is nothing to list and the window leaves their
// pages out (reported as an uninstalled default). The program installs
// their answer once they exist; tests install their own for a while
// (BillLocationNeighboursGuard).
#include <string>
#include <string_view>
#include <vector>

#include "foundation/amount.h"
#include "foundation/date_value.h"

namespace kelm {

class CompanyContext;
class TableSystem;

// A cheque held at a location.
struct TLocationCheque {
  std::string Number;
  std::string OtherParty;  // the owner's name as written in the cheque's first transaction
  TpDate IssueDate = 0;
  TpDate ValueDate = 0;
  TAmount Amount;
  std::string Currency;
};

// The first line of a scheduled document not posted, held at a location.
struct TLocationBill {
  std::string Account;
  std::string AccountName;
  TpDate DueDate = 0;
  TAmount Amount;  // in the document's currency
  std::string Currency;
};

class TBillLocationNeighbours {
 public:
  virtual ~TBillLocationNeighbours() = default;
  // Whether cheques exist to be listed in the company.
  virtual bool HasCheques(const CompanyContext& company) {
    (void)company;
    return false;
  }
  // The cheques whose location begins with the code, by location, number
  // and serial ID; the code is a value, never part of a query's text.
  virtual std::vector<TLocationCheque> ChequesAt(TableSystem& system, const CompanyContext& company,
                                                 std::string_view aLocation) {
    (void)system, (void)company, (void)aLocation;
    return {};
  }
  // Whether scheduled bills exist to be listed (the company has the scheduler).
  virtual bool HasBills(const CompanyContext& company) {
    (void)company;
    return false;
  }
  // The bills whose location begins with the code, by due date.
  virtual std::vector<TLocationBill> BillsAt(TableSystem& system, const CompanyContext& company,
                                             std::string_view aLocation) {
    (void)system, (void)company, (void)aLocation;
    return {};
  }
};

// The answer in force: the innermost guard's, else the installed one, else none.
TBillLocationNeighbours& BillLocationNeighbours();
// The program's answer (null: back to none).
void InstallBillLocationNeighbours(TBillLocationNeighbours* neighbours);

class BillLocationNeighboursGuard {
 public:
  explicit BillLocationNeighboursGuard(TBillLocationNeighbours& neighbours);
  ~BillLocationNeighboursGuard();
  BillLocationNeighboursGuard(const BillLocationNeighboursGuard&) = delete;
  BillLocationNeighboursGuard& operator=(const BillLocationNeighboursGuard&) = delete;

 private:
  TBillLocationNeighbours* previous_;
};

}  // namespace kelm
