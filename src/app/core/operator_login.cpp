#include "app/core/operator_login.h"

#include <algorithm>

#include "app/core/operator_password.h"
#include "app/core/operator_table.h"
#include "foundation/format.h"
#include "foundation/utf8.h"

namespace kelm {

int TOperatorLoginAttempts::FailureDelayMs(int failures) {
  if (failures <= 0) return 0;
  constexpr int kFirst = 500, kMax = 30000;
  const int shift = std::min(failures - 1, 16);
  return std::min(kFirst << shift, kMax);
}

TOperatorLoginAttempts::TAttemptResult TOperatorLoginAttempts::Try(std::string_view code, std::string_view password) {
  if (code.empty()) {
    message_.clear();
    return TAttemptResult::Ignored;
  }
  return Decide(code, password, true);
}

bool TOperatorLoginAttempts::AutoLoginCode(std::string& code) {
  auto table = TpCustomTable::Create<TTblOperator>(host_.Tables());
  if (table->GetRecordCount() != 1) return false;
  table->First();
  if (!table->FldRdBoolean(TTblOperator::AUTOLOGIN)) return false;
  return table->LocateAdministrator(code);
}

TOperatorLoginAttempts::TAttemptResult TOperatorLoginAttempts::TryAutoLogin() {
  std::string code;
  if (!AutoLoginCode(code)) return TAttemptResult::Ignored;
  return Decide(code, {}, false);
}

TOperatorLoginAttempts::TAttemptResult TOperatorLoginAttempts::Decide(std::string_view code,
                                                                       std::string_view password,
                                                                       bool checkPassword) {
  if (blocked_) return TAttemptResult::Blocked;
  auto table = TpCustomTable::Create<TTblOperator>(host_.Tables());
  const bool found = table->FindOperator(code);
  const std::string upper = TTblOperator::UpperCode(code);

  // Guessing is slowed down by the failures already met, also those of
  // earlier program runs (kept on the record).
  const int failures = found ? static_cast<int>(table->FldRdInteger(TTblOperator::FAILEDLOGINS)) : sessionFailures_;
  if (const int delay = FailureDelayMs(failures); delay > 0) host_.Delay(delay);

  // The derivation runs for unknown and suspended codes too, so the time of
  // an answer does not tell which codes exist.
  TPasswordCheck check = TPasswordCheck::Accepted;
  if (checkPassword) {
    static const std::string unknownCode = HashOperatorPassword("unknown operator code");
    check = CheckOperatorPassword(password, found ? table->FldRdString(TTblOperator::OPERPASS) : unknownCode);
  }
  if (!found || table->FldRdBoolean(TTblOperator::ISSUSPENDED)) check = TPasswordCheck::Refused;
  ++attempts_;

  if (check != TPasswordCheck::Refused) {
    // A value of an earlier version passes to the current form now.
    if (check == TPasswordCheck::AcceptedLegacy) table->SetPassword(password, false);
    table->FldWrInteger(TTblOperator::FAILEDLOGINS, 0);
    table->Post();
    if (!checkPassword)
      host_.LogEvent("AutoLog", kEventKindSecurityAbnormal, false,
                     Format("automatic login of operator %s without password", {upper}));
    acceptedCode_ = table->FldRdString(TTblOperator::CODE);
    mustChangePassword_ = table->FldRdBoolean(TTblOperator::MUSTCHANGEPASS);
    message_.clear();
    return TAttemptResult::Accepted;
  }

  ++sessionFailures_;
  if (found) {
    table->FldWrInteger(TTblOperator::FAILEDLOGINS, failures + 1);
    table->Post();
  }
  // A code that names no operator is often a password typed into the code
  // field: the log keeps only its length.
  host_.LogEvent("LogFail", kEventKindSecurityAbnormal, false,
                 found ? Format(kLoginRefusedFor, {upper})
                       : Format(kLoginRefusedUnknownCode, {static_cast<int64_t>(utf8::Length(code))}));
  if (attempts_ >= kMaxAttempts) {
    blocked_ = true;
    message_ = kLoginFailed3Times;
    host_.LogEvent("LogFail", kEventKindSecurityCritical, false, "attempting to login, failed 3 times");
    return TAttemptResult::Blocked;
  }
  message_ = kLoginNotKnown;
  return TAttemptResult::Refused;
}

}  // namespace kelm
