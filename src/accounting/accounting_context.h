#pragma once
// What the account tables need of the installation besides the rights
// context: the base and local currency codes, and whether changes of an
// account's access rights are logged (the per-installation option
// "LogAccountAccessRightChanges", off by default). The system object's
// answers are the default; without a system object the base is "USD", the
// local currency "LBP" and nothing is logged. Tests and tools put their own
// in place for a while (AccountingContextGuard).
#include <string>
#include <string_view>

namespace kelm {

inline constexpr std::string_view InstOptLogAccountAccessRightChanges = "LogAccountAccessRightChanges";

class TAccountingContext {
 public:
  virtual ~TAccountingContext() = default;
  virtual std::string CurrencyBase() const = 0;
  virtual std::string CurrencyLocal() const = 0;
  virtual bool LogAccountAccessRightChanges() const = 0;
};

// A context of plain values.
class TAccountingValues : public TAccountingContext {
 public:
  std::string base = "USD";
  std::string local = "LBP";
  bool logAccessRightChanges = false;

  std::string CurrencyBase() const override { return base; }
  std::string CurrencyLocal() const override { return local; }
  bool LogAccountAccessRightChanges() const override { return logAccessRightChanges; }
};

// The context in force: the innermost guard's, else the system object's.
TAccountingContext& AccountingContext();

class AccountingContextGuard {
 public:
  explicit AccountingContextGuard(TAccountingContext& context);
  ~AccountingContextGuard();
  AccountingContextGuard(const AccountingContextGuard&) = delete;
  AccountingContextGuard& operator=(const AccountingContextGuard&) = delete;

 private:
  TAccountingContext* previous_;
};

}  // namespace kelm
