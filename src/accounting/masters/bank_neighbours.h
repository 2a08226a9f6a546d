#pragma once
// What the banks and the bank accounts ask of the cash documents and the
// cheques, which are built above them: whether a bank (by its code) or one
// of the company's bank accounts is already used by documents. A used bank
// or account takes no children. The cash subsystem installs its answer at
// start-up; until then the neutral one says nothing is used (reported as an
// uninstalled default).
#include <string_view>

namespace kelm {

class CompanyContext;
class TableSystem;

class BankNeighbours {
 public:
  virtual ~BankNeighbours() = default;
  // A cash-document line of account kind bank definition carries the code.
  virtual bool IsBankDefXacted(TableSystem& system, const CompanyContext& company, std::string_view bankDef);
  // A cash-document line of account kind bank account carries the code
  // (companies keeping accounts), or a cheque was issued from it (payroll).
  virtual bool IsBankActXacted(TableSystem& system, const CompanyContext& company, std::string_view bankAct);
};

// The implementation in use; never null. nullptr restores the neutral one.
// The caller keeps ownership and must outlive its installation.
void InstallBankNeighbours(BankNeighbours* neighbours);
BankNeighbours& InstalledBankNeighbours();

}  // namespace kelm
