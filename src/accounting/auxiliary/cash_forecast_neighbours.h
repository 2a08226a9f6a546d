#pragma once
// What the cash forecast of an account reads from modules that keep their
// own tables: the scheduler's documents and lines, the cheques, and the bank
// definitions and bank accounts the cheques name. Until those modules
// install their answer there is nothing scheduled and no cheque (reported as
// an uninstalled default); tests install their own for a while
// (CashForecastNeighboursGuard).
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/amount.h"
#include "foundation/dates.h"

namespace kelm {

class CompanyContext;

// How a scheduled document repeats.
enum TSchedMode : uint8_t { smOnce, smDays, smMonths, smYears, smEOMonth };

// A scheduled line on an account, with what its document says.
struct TScheduledLine {
  TAmount AmountCur;  // signed, as stored
  bool IsPosted = false;
  TpDate DueDate = 0;
  std::string Currency;
  TSchedMode EveryMode = smOnce;
  int EveryCount = 0;
};

struct TForecastCheque {
  TpDate ValueDate = 0;
  std::string Currency;
  TAmount Amount;
  std::string FromBank, TargetBank, CashedFrom;
};

// The account a bank definition's cheques, or a bank account, post to.
struct TForecastBankAccount {
  std::string Account;
  bool IsAuxil = false;
};

class TCashForecastNeighbours {
 public:
  virtual ~TCashForecastNeighbours() = default;
  // The scheduled lines of the account (auxiliary or chart).
  virtual std::vector<TScheduledLine> ScheduledLines(const CompanyContext& company, bool aIsAuxil,
                                                     std::string_view aAccount) {
    (void)company, (void)aIsAuxil, (void)aAccount;
    return {};
  }
  // Every cheque of the company.
  virtual std::vector<TForecastCheque> Cheques(const CompanyContext& company) {
    (void)company;
    return {};
  }
  // The cheque account of the bank definition of that code.
  virtual std::optional<TForecastBankAccount> BankDefinition(const CompanyContext& company, std::string_view aCode) {
    (void)company, (void)aCode;
    return std::nullopt;
  }
  // The account of the bank account of that code.
  virtual std::optional<TForecastBankAccount> BankAccount(const CompanyContext& company, std::string_view aCode) {
    (void)company, (void)aCode;
    return std::nullopt;
  }
};

// The answer in force: the innermost guard's, else the installed one, else nothing.
TCashForecastNeighbours& CashForecastNeighbours();
// The program's answer (null: back to nothing).
void InstallCashForecastNeighbours(TCashForecastNeighbours* neighbours);

class CashForecastNeighboursGuard {
 public:
  explicit CashForecastNeighboursGuard(TCashForecastNeighbours& neighbours);
  ~CashForecastNeighboursGuard();
  CashForecastNeighboursGuard(const CashForecastNeighboursGuard&) = delete;
  CashForecastNeighboursGuard& operator=(const CashForecastNeighboursGuard&) = delete;

 private:
  TCashForecastNeighbours* previous_;
};

}  // namespace kelm
