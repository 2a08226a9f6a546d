#pragma once
// The login of an operator: the attempts typed in the login window, and what
// the login asks of the system around it. The window is built above the core;
// it shows the dialog and hands each press of its Login button to
// TOperatorLoginAttempts, which decides.
#include <string>
#include <string_view>

#include "data/data_services.h"
#include "foundation/date_value.h"
#include "foundation/times.h"

namespace kelm {

class TableSystem;
class TpCompany;

// What the login needs of the system object.
class OperatorLoginHost {
 public:
  virtual ~OperatorLoginHost() = default;
  virtual TableSystem& Tables() = 0;
  // The companies in the system's list order.
  virtual int CompaniesCount() = 0;
  virtual TpCompany& Company(int index) = 0;
  virtual TpCompany* FindCompany(std::string_view code) = 0;
  virtual TpCompany* CurrentCompany() = 0;
  // Makes the company current (and updates the main window's captions).
  virtual void MakeCompanyCurrent(TpCompany& company) = 0;
  virtual std::string ComputerName() = 0;
  virtual std::string NetworkLogon() = 0;
  virtual std::string ProgramVersionText() = 0;
  virtual std::string DataBaseEngine() = 0;
  virtual TpDate SystemDate() = 0;
  virtual TpTime SystemTime() = 0;
  // Whether the installation has the network option (other instances may be logged in).
  virtual bool HasNetwork() = 0;
  // An event of the login, of a kind of kEventKinds (event_log.h).
  virtual void LogEvent(std::string_view eventId, int kind, bool companyRelated, std::string_view text) = 0;
  // The pause before a login attempt is answered.
  virtual void Delay(int milliseconds) = 0;
  // Releases this instance's "Operator-Log-In" lock (taken after login).
  virtual void ReleaseLoginLock() = 0;
};

inline constexpr const char* kLoginNotKnown = "you are not known here, try again...";
inline constexpr const char* kLoginFailed3Times = "you failed 3 times";
// Events of a refused login; the code is logged only when it is an operator's.
inline constexpr const char* kLoginRefusedFor = "login refused for operator code [%s]";
inline constexpr const char* kLoginRefusedUnknownCode = "login refused: unknown operator code (%d characters)";

// The attempts of one login dialog.
class TOperatorLoginAttempts {
 public:
  enum class TAttemptResult {
    Ignored,   // empty code: nothing counted
    Accepted,
    Refused,   // try again
    Blocked,   // the third refusal: only Cancel remains
  };
  static constexpr int kMaxAttempts = 3;

  explicit TOperatorLoginAttempts(OperatorLoginHost& host) : host_(host) {}

  // One press of Login. Each answer waits first according to the failures
  // already counted for the code (FailureDelayMs); a refusal is logged and
  // counted on the operator's record.
  TAttemptResult Try(std::string_view code, std::string_view password);
  // The automatic login: when the table holds exactly one operator and its
  // AUTOLOGIN is set, the code of the first administrator.
  bool AutoLoginCode(std::string& code);
  // Logs in that administrator without a password (logged every time); a
  // suspended administrator is refused and the attempt counts.
  TAttemptResult TryAutoLogin();

  const std::string& AcceptedCode() const { return acceptedCode_; }
  // The text of the window's "not known" label.
  const std::string& Message() const { return message_; }
  int Attempts() const { return attempts_; }
  bool IsBlocked() const { return blocked_; }
  // The accepted operator's password was given by an administrator.
  bool MustChangePassword() const { return mustChangePassword_; }

  // The wait before answering an attempt after `failures` refusals: none,
  // then 500 ms doubling up to 30 s.
  static int FailureDelayMs(int failures);

 private:
  TAttemptResult Decide(std::string_view code, std::string_view password, bool checkPassword);

  OperatorLoginHost& host_;
  int attempts_ = 0;
  int sessionFailures_ = 0;
  bool blocked_ = false;
  bool mustChangePassword_ = false;
  std::string acceptedCode_;
  std::string message_;
};

// The login window, as the login sees it.
class LoginDialog {
 public:
  virtual ~LoginDialog() = default;
  // Shows the window until an attempt is accepted (true) or Cancel (false);
  // every press of Login goes to `attempts.Try`.
  virtual bool LaunchLogIn(TOperatorLoginAttempts& attempts) = 0;
  // The operator must replace a password an administrator gave: asks for the
  // new one (twice typed alike, the window's affair). `message` tells why the
  // previous answer was refused (empty the first time). False: Cancel.
  virtual bool AskNewPassword(std::string_view message, std::string& newPassword) = 0;
};

}  // namespace kelm
