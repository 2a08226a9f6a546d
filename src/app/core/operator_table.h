#pragma once
// The operators of the installation: one global table shared by every
// company. Each operator belongs to a group (rights are per group), may be
// an administrator or suspended, and carries the stamps of its last login.
// The stored password is a salted derivation (operator_password.h); failed
// logins are counted on the record so the delay between attempts survives a
// restart.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "data/global_table.h"
#include "data/net_locks.h"
#include "foundation/times.h"

namespace kelm {

class TpCompany;
class TTblOperComp;

using TLoggerOperInfoArray = std::vector<TLoggerOperInfo>;

// Where and when a login (or its end) happens: the login's date and time,
// this computer and network logon, the company worked in (may be null).
struct TOperatorStamp {
  TpDate Date = 0;
  TpTime Time = 0;
  std::string Computer;
  std::string NetLogon;
  const TpCompany* Company = nullptr;
};

// The operator found for a computer name.
struct TNetLogonOwner {
  bool Found = false;
  std::string Code, Computer, Company, Name;
};

class TTblOperator : public TpGlobalTable {
  KELM_TABLE_CLASS(TTblOperator, TpGlobalTable)

 public:
  enum : int {
    CODE, NAME, OPERPASS, AUTOLOGIN, GROUPCODE, ADMINIST, LASTCOMPUTER, LASTNETLOGON, LASTCOMPANY, LASTDATE,
    LASTTIME, ISSUSPENDED, FAILEDLOGINS, MUSTCHANGEPASS
  };
  static constexpr int kCodeWidth = 8;
  static constexpr int kPasswordWidth = 128;
  static constexpr const char* kNotFound = "not found..";

  // The public instance on the operator, or null. No code is created on lookup.
  static TTblOperator* PublicFindOperator(std::string_view code) { return PublicFind(UpperCode(code)); }
  // Seeks the operator on this instance.
  bool FindOperator(std::string_view code);
  void SetOrderByGroup();
  static std::string UpperCode(std::string_view code);

  // ---- Passwords
  // The password rules of the installation for a new password.
  bool IsPasswordValid(std::string_view password, std::string& message);
  // Stores the derivation of the password; `mustChange` makes the operator
  // choose a new one at its next login (a password given by an administrator).
  void SetPassword(std::string_view password, bool mustChange);

  // ---- Login stamps
  void RecordCurrentDateTime(const TOperatorStamp& stamp);
  void RecordCurrentCompanyBranch(const TOperatorStamp& stamp);
  static void SaveCurrentCompany(TableSystem& system, std::string_view operCode, const TpCompany* company);
  // Date, time, computer and logon of the login, posted; then no other
  // operator keeps the same network logon.
  void RecordLoginInfo(const TOperatorStamp& stamp);
  // Logon emptied (no login in progress), date and time, company and access.
  void RecordLogoutInfo(const TOperatorStamp& stamp);
  void CheckForOtherLoggedinOperWithSameNetLogon(std::string_view operCode, std::string_view netLogon);

  // ---- Lookups
  static std::string GetDefaultClient(TableSystem& system, std::string_view operCode, const CompanyContext& company);
  static std::string GetDefaultWhse(TableSystem& system, std::string_view operCode, const CompanyContext& company);
  static std::string GetDefaultWhseTo(TableSystem& system, std::string_view operCode, const CompanyContext& company);
  static std::string GetDefaultCashAct(TableSystem& system, std::string_view operCode, const CompanyContext& company);
  static bool DefaultCashActIsAuxil(TableSystem& system, std::string_view operCode, const CompanyContext& company);
  // The operator last logged in from that computer (latest date and time;
  // on a tie the later record).
  static TNetLogonOwner LocateNetLogon(TableSystem& system, std::string_view computer);
  static bool LocateLockOwner(TableSystem& system, std::string_view computer);
  // The first administrator from the first record; the instance stays on it.
  bool LocateAdministrator(std::string& operCode);
  bool IsCurrentOperator();
  // A private access table owned by this instance.
  TTblOperComp& GetTblOprComp();

  // ---- Operators working now: the program instances holding a login lock.
  static TLoggerOperInfoArray GetCurrentlyLoggedOperators(TableSystem& system);
  // The message lists them; answers true when another instance than the
  // caller's is logged in. Without the network option: false, message untouched.
  static bool OtherOperatorsAreLogged(TableSystem& system, bool hasNetwork, std::string_view companyCode,
                                      std::string& message);
  static bool OtherOperatorsAreLoggedToCompany(TableSystem& system, bool hasNetwork, std::string_view companyCode,
                                               std::string& message) {
    return OtherOperatorsAreLogged(system, hasNetwork, companyCode, message);
  }
  static bool OtherOperatorsAreLoggedToSystem(TableSystem& system, bool hasNetwork, std::string& message) {
    return OtherOperatorsAreLogged(system, hasNetwork, {}, message);
  }
  static bool OperatorStillLogged(TableSystem& system, std::string_view operCode);

  // ---- A new data root
  // Creates the first administrator (and the group "01" when there is no
  // group). Raises TpExceptionRuntime with the rules' message for a password
  // that breaks them, and when an administrator already exists.
  static void CreateFirstAdministrator(TableSystem& system, std::string_view code, std::string_view name,
                                       std::string_view password);

  // ---- Certification
  void BeforeCertifyTable() override;
  bool CertifyRecord() override;
  void AfterCertifyTable() override;
  int AdminOpersCount() const { return FAdminOpersCount; }
  ~TTblOperator() override;

  // Every administrator gets an access record in every company.
  static void EnsureAdministratorsAccess(TableSystem& system);
  // Whether the operator logged in (if any) may change who may do what; the
  // login itself and certification run before or outside that question.
  static bool MayChangeRights(const TpCustomTable& table);
  static constexpr const char* kAdministratorsOnly = "only an administrator may change operators and their access";

 protected:
  TTblOperator();
  void DefineTableProps(TpTableProps& props) const override;
  void DefineField(int fieldNo, const CompanyContext* company) override;
  void DefineIndexes() override;
  void DoOnNewRecord() override;
  void DoBeforePost() override;
  void AfterInsertPost() override;
  bool MayDeleteCurrentRecord(std::string& reason) override;
  void AfterChangePrimaryCodeValue(std::string_view oldCode, std::string_view newCode) override;
  void SessionInitAfterLogin(TpTableRegister& reg, bool currentOperAccessCompany) const override;

 private:
  static std::string AccessField(TableSystem& system, std::string_view operCode, const CompanyContext& company,
                                 int field);
  int FAdminOpersCount = 0;
  std::unique_ptr<TTblOperComp> FTblOprComp;
};

}  // namespace kelm
