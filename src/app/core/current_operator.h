#pragma once
// The operator logged in to this program instance. The system object owns
// exactly one; before login it reads as nobody. Everything that asks who the
// operator is asks ActiveOperator() (the table framework through its
// DataOperator, which the system object answers from it).
#include <string>
#include <string_view>

#include "foundation/date_value.h"

namespace kelm {

class LoginDialog;
class OperatorLoginHost;
class TpCompany;
class TTblOperator;

inline constexpr const char* kNoOperatorCode = "NO LOGIN";
inline constexpr const char* kNoOperatorName = "no operator logged-in yet";

class TCurrentOperator {
 public:
  TCurrentOperator() = default;

  bool IsLogged() const { return FIsLogged; }
  const std::string& Code() const { return FCode; }
  const std::string& Name() const { return FName; }
  // The group's number as text: also the position of the group's character
  // in an access string.
  const std::string& GroupCode() const { return FGroupCode; }
  // The operator's administrator flag (debug mode grants nothing).
  bool GetIsAdministrator() const;
  bool IsAdministrator() const { return GetIsAdministrator(); }
  TpDate DateLogged() const { return FDateLogged; }
  // Seconds since midnight.
  int TimeLogged() const { return FTimeLogged; }

  // Puts an operator in place once its login is accepted; Logout returns to nobody.
  void SetLogged(std::string code, std::string name, std::string groupCode, bool administrator,
                 TpDate dateLogged, int timeLogged);
  void ClearLogged();
  void ResetContents() { ClearLogged(); }

  // ---- Login and logout
  // The login dialog, a password change when an administrator gave the
  // password, the last-login date check, the company, the stamps and the
  // "Login" event. False: the program does not go on.
  bool Login(OperatorLoginHost& host, LoginDialog& dialog);
  // The login of an accepted code (see Login, after the dialog).
  bool RegisterLogin(OperatorLoginHost& host, std::string_view code);
  // "Logout" event and stamps when logged in, the login lock released; the
  // contents are reset in every case.
  void Logout(OperatorLoginHost& host);
  // Enters the company (none: stay, or the first accessible one at login).
  bool SetCurrentCompany(OperatorLoginHost& host, TpCompany* company);
  // Sets the company's current branch too.
  bool HasAccessToCompany(OperatorLoginHost& host, TpCompany& company);
  bool NoMajorOperationRunning(OperatorLoginHost& host, TpCompany& company);
  // Name, group and administrator flag of the record the table is on.
  void UpdateFromOperTable(TTblOperator& table);
  // The operator's own code was changed.
  void UpdateOperatorCode(std::string_view newCode);

 private:
  bool CheckLatestLogin(OperatorLoginHost& host, TTblOperator& table);
  bool ChangeGivenPassword(OperatorLoginHost& host, LoginDialog& dialog, std::string_view code);

  std::string FCode{kNoOperatorCode};
  std::string FName{kNoOperatorName};
  std::string FGroupCode;
  bool FIsAdministrator = false;
  bool FIsLogged = false;
  TpDate FDateLogged = 0;
  int FTimeLogged = 0;
};

// The operator of this program instance: the one a guard put in place, else
// the system object's; nobody (not logged in) while neither exists.
TCurrentOperator& ActiveOperator();
// Puts an operator in place of the system object's for its lifetime (tests
// and tools without a system object).
class ActiveOperatorGuard {
 public:
  explicit ActiveOperatorGuard(TCurrentOperator& current);
  ~ActiveOperatorGuard();
  ActiveOperatorGuard(const ActiveOperatorGuard&) = delete;
  ActiveOperatorGuard& operator=(const ActiveOperatorGuard&) = delete;

 private:
  TCurrentOperator* previous_;
};

}  // namespace kelm
