#pragma once
// What the chart of accounts asks of the tables around it that use its
// codes: the auxiliary accounts (grouping chart account), bank definitions
// (cheque account) and bank accounts, and the accounting interface (the debit
// and credit accounts of its records and closing steps). Until those tables
// answer themselves, every question answers "not used" and there are no
// closing steps (reported as an uninstalled default). The program installs
// its answer once those tables exist;
// tests install their own for a while (ChartNeighboursGuard).
#include <string>
#include <string_view>

namespace kelm {

class CompanyContext;

class TChartNeighbours {
 public:
  virtual ~TChartNeighbours() = default;
  // Some auxiliary account has the code as its grouping chart account.
  virtual bool IsChartUsedInAuxil(const CompanyContext& company, std::string_view code) {
    (void)company, (void)code;
    return false;
  }
  // Some bank definition has it as cheque account.
  virtual bool IsChartUsedInBankDef(const CompanyContext& company, std::string_view code) {
    (void)company, (void)code;
    return false;
  }
  // Some bank account refers to it as a chart account.
  virtual bool IsChartUsedInBankAct(const CompanyContext& company, std::string_view code) {
    (void)company, (void)code;
    return false;
  }
  // Some interface record (steps, "00" and the difference-of-exchange records) has it as debit or credit account.
  virtual bool IsChartUsedInActInterface(const CompanyContext& company, std::string_view code) {
    (void)company, (void)code;
    return false;
  }
  // The first closing step "01" to "99" whose debit or credit account it is; empty when none.
  virtual std::string ClosingStepOfAccount(const CompanyContext& company, std::string_view code) {
    (void)company, (void)code;
    return {};
  }
  // The highest closing step "01" to "99" of the interface; empty when none.
  virtual std::string LastClosingStep(const CompanyContext& company) {
    (void)company;
    return {};
  }
};

// The answer in force: the innermost guard's, else the installed one, else "not used".
TChartNeighbours& ChartNeighbours();
// The program's answer (null: back to "not used").
void InstallChartNeighbours(TChartNeighbours* neighbours);

class ChartNeighboursGuard {
 public:
  explicit ChartNeighboursGuard(TChartNeighbours& neighbours);
  ~ChartNeighboursGuard();
  ChartNeighboursGuard(const ChartNeighboursGuard&) = delete;
  ChartNeighboursGuard& operator=(const ChartNeighboursGuard&) = delete;

 private:
  TChartNeighbours* previous_;
};

}  // namespace kelm
