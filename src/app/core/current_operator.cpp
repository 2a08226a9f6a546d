#include "app/core/current_operator.h"

#include <utility>

#include "app/core/company.h"
#include "app/core/company_settings.h"
#include "app/core/kelm_system.h"
#include "app/core/operator_company_table.h"
#include "app/core/operator_login.h"
#include "app/core/operator_password.h"
#include "app/core/operator_table.h"
#include "data/net_locks.h"
#include "foundation/date_text.h"
#include "foundation/debug_mode.h"
#include "foundation/format.h"
#include "foundation/multi_language.h"
#include "foundation/strings.h"
#include "foundation/warning_sink.h"

namespace kelm {

namespace {
TCurrentOperator* gActiveOperator = nullptr;
}

TCurrentOperator& ActiveOperator() {
  if (gActiveOperator) return *gActiveOperator;
  if (TKELMsystem* system = KELMsystem()) return system->CurrentOperator();
  // Nobody is never logged in, so nothing ever changes it.
  static TCurrentOperator nobody;
  return nobody;
}

ActiveOperatorGuard::ActiveOperatorGuard(TCurrentOperator& current) : previous_(gActiveOperator) {
  gActiveOperator = &current;
}
ActiveOperatorGuard::~ActiveOperatorGuard() { gActiveOperator = previous_; }

// Debug mode shows diagnostics; it is a per-user setting and never a right.
bool TCurrentOperator::GetIsAdministrator() const { return FIsAdministrator; }

void TCurrentOperator::SetLogged(std::string code, std::string name, std::string groupCode, bool administrator,
                                 TpDate dateLogged, int timeLogged) {
  FCode = std::move(code);
  FName = std::move(name);
  FGroupCode = std::move(groupCode);
  FIsAdministrator = administrator;
  FDateLogged = dateLogged;
  FTimeLogged = timeLogged;
  FIsLogged = true;
}

void TCurrentOperator::ClearLogged() { *this = TCurrentOperator(); }

void TCurrentOperator::UpdateFromOperTable(TTblOperator& table) {
  FName = table.FldRdString(TTblOperator::NAME);
  FGroupCode = table.FldRdString(TTblOperator::GROUPCODE);
  FIsAdministrator = table.FldRdBoolean(TTblOperator::ADMINIST);
}

void TCurrentOperator::UpdateOperatorCode(std::string_view newCode) {
  // The record moved with its stamps; only the code in memory follows.
  FCode = TTblOperator::UpperCode(newCode);
}

// ---- Login ----------------------------------------------------------------------------------------------

bool TCurrentOperator::Login(OperatorLoginHost& host, LoginDialog& dialog) {
  TOperatorLoginAttempts attempts(host);
  if (!dialog.LaunchLogIn(attempts) || attempts.AcceptedCode().empty()) return false;
  if (attempts.MustChangePassword() && !ChangeGivenPassword(host, dialog, attempts.AcceptedCode())) return false;
  return RegisterLogin(host, attempts.AcceptedCode());
}

bool TCurrentOperator::ChangeGivenPassword(OperatorLoginHost& host, LoginDialog& dialog, std::string_view code) {
  auto table = TpCustomTable::Create<TTblOperator>(host.Tables());
  if (!table->FindOperator(code)) return false;
  std::string message;
  for (;;) {
    std::string password;
    if (!dialog.AskNewPassword(message, password)) return false;
    if (!table->IsPasswordValid(password, message)) continue;
    if (VerifyOperatorPassword(password, table->FldRdString(TTblOperator::OPERPASS))) {
      message = "the new password must differ from the one you were given";
      continue;
    }
    table->SetPassword(password, false);
    table->Post();
    host.LogEvent("PWDCHG", kEventKindOperatingEvent, false,
                  Format("operator %s changed the password given by an administrator", {table->FldRdString(TTblOperator::CODE)}));
    return true;
  }
}

bool TCurrentOperator::RegisterLogin(OperatorLoginHost& host, std::string_view code) {
  auto table = TpCustomTable::Create<TTblOperator>(host.Tables());
  if (!table->FindOperator(code)) return false;
  if (!CheckLatestLogin(host, *table)) return false;
  FCode = table->FldRdString(TTblOperator::CODE);
  UpdateFromOperTable(*table);
  FDateLogged = host.SystemDate();
  FTimeLogged = static_cast<int>(host.SystemTime());

  const bool entered = SetCurrentCompany(host, host.FindCompany(table->FldRdString(TTblOperator::LASTCOMPANY)));
  // The stamps are written even when no company could be entered. Entering
  // posted this operator's record through another instance: read it again.
  table->Refresh();
  TOperatorStamp stamp{FDateLogged, static_cast<TpTime>(FTimeLogged), host.ComputerName(), host.NetworkLogon(),
                       host.CurrentCompany()};
  table->RecordLoginInfo(stamp);
  if (!entered) return false;
  FIsLogged = true;
  host.LogEvent("Login", kEventKindNormalWork, false,
                Format("operator %s login (%s using %s platform) %s ",
                       {FCode, host.ProgramVersionText(), host.DataBaseEngine(),
                        std::string(IsDebugModeActive() ? " <debug-mode>" : "")}));
  return true;
}

bool TCurrentOperator::CheckLatestLogin(OperatorLoginHost& host, TTblOperator& table) {
  const TpDate today = host.SystemDate();
  const TpDate last = table.FldRdDate(TTblOperator::LASTDATE);
  if (today == 0 || today >= last) return true;
  DataServices& services = host.Tables().Services();
  const std::string lastText = Date2Short(last), todayText = Date2Short(today);
  if (!services.AskYesNo(
          XFormat("You have lately logged into kelm on %s, while current system date is still %s.\rPlease check your "
                  "system date. Proceed with login?",
                  {lastText, todayText})))
    return false;
  host.LogEvent("CurrentOper", kEventKindOperatingSerious, true,
                Format("Operator [%s] have lately logged into kelm on %s, while current system date is still %s. "
                       "You have resumed launching anyway.",
                       {table.FldRdString(TTblOperator::CODE), lastText, todayText}));
  return true;
}

bool TCurrentOperator::HasAccessToCompany(OperatorLoginHost& host, TpCompany& company) {
  return TTblOperComp::CheckAccess(host.Tables(), FCode, company);
}

bool TCurrentOperator::SetCurrentCompany(OperatorLoginHost& host, TpCompany* company) {
  TableSystem& tables = host.Tables();
  if (company && !HasAccessToCompany(host, *company)) company = nullptr;
  if (!company) {
    if (host.CurrentCompany()) return false;
    for (int i = 0; i < host.CompaniesCount() && !company; ++i)
      if (HasAccessToCompany(host, host.Company(i))) company = &host.Company(i);
  }
  if (!company) {
    tables.Services().LogRuntimeError(Format("Operator %s has access to no company", {FCode}));
    return false;
  }
  // With nobody logged in, a mark left by a crashed program is cleared.
  if (TTblOperator::GetCurrentlyLoggedOperators(tables).empty())
    TpCompanySettings(*company, &tables).SetMajorOperationInfo(TCompMajorOperationInfo{moNone, FCode});
  if (!NoMajorOperationRunning(host, *company)) {
    ReStampLocks(tables);
    return false;
  }
  TTblOperComp::SaveCompanyBranch(tables, FCode, host.CurrentCompany());
  host.MakeCompanyCurrent(*company);
  TTblOperComp::SaveCompanyBranch(tables, FCode, company);
  TTblOperator::SaveCurrentCompany(tables, FCode, company);
  ReStampLocks(tables);
  return true;
}

bool TCurrentOperator::NoMajorOperationRunning(OperatorLoginHost& host, TpCompany& company) {
  TableSystem& tables = host.Tables();
  const TCompMajorOperationInfo info = TpCompanySettings(company, &tables).GetMajorOperationInfo();
  if (info.MajorOperation == moNone || UpperStr(info.OperCode) == UpperStr(FCode) ||
      !TTblOperator::OperatorStillLogged(tables, info.OperCode))
    return true;
  const std::string name(MajorOperationName(info.MajorOperation));
  WarnOperator(
      XFormat("operation %s is running in company %s by operator %s\ryou cannot access the company until the %s is "
              "completed",
              {name, company.CodeUpper(), info.OperCode, name}));
  return false;
}

void TCurrentOperator::Logout(OperatorLoginHost& host) {
  struct Reset {
    TCurrentOperator& op;
    OperatorLoginHost& host;
    ~Reset() {
      try {
        host.ReleaseLoginLock();
      } catch (...) {
      }
      op.ResetContents();
    }
  } reset{*this, host};
  if (!FIsLogged) return;
  host.LogEvent("Logout", kEventKindNormalWork, false, Format("operator %s logout", {FCode}));
  auto table = TpCustomTable::Create<TTblOperator>(host.Tables());
  if (table->FindOperator(FCode)) {
    TOperatorStamp stamp{FDateLogged, static_cast<TpTime>(FTimeLogged), host.ComputerName(), host.NetworkLogon(),
                         host.CurrentCompany()};
    table->RecordLogoutInfo(stamp);
  }
}

}  // namespace kelm
