#pragma once
// The login window of a later start, and the window in which an operator
// replaces a password an administrator gave. Each press of Login goes to the
// login's attempts, which decide; the window only shows their answer.
#include <QPointer>
#include <functional>
#include <string>

#include "app/core/operator_login.h"
#include "ui/form_modal.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace kelm {

// The login window. It opens before anyone is logged in, also while a
// major operation runs, and keeps nothing per operator.
class TOperatorLoginForm : public TpFormModal {
  Q_OBJECT

 public:
  explicit TOperatorLoginForm(TOperatorLoginAttempts& attempts);

  // Shows the window modally: true once an attempt was accepted. `shown`
  // (when given) follows the window while it is open.
  static bool LaunchLogIn(TOperatorLoginAttempts& attempts, QPointer<TOperatorLoginForm>* shown = nullptr);

  Qt::WindowFlags FrameFlags() const override {
    return Qt::Dialog | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint;
  }
  // The wait an attempt asks for before it is answered: the window keeps
  // painting meanwhile, and takes no input.
  void Wait(int milliseconds);

 protected:
  bool TakesMajorOperationLocks() const override { return false; }
  bool SaveLayoutContents() override { return false; }
  bool RestoreLayoutContents() override { return false; }
  bool eventFilter(QObject* watched, QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  void LoginButtonClick();
  void CancelButtonClick();
  void StringsChanged();
  // Runs an attempt with the window closed to input; a failure of the data
  // is shown and counts as no attempt.
  using TAttemptResult = TOperatorLoginAttempts::TAttemptResult;
  TAttemptResult Attempt(const std::function<TAttemptResult()>& attempt);
  void ShowAnswer(TOperatorLoginAttempts::TAttemptResult result);
  void PMAutoLogin();
  // Types the text into the field one character at a time, as a user would.
  bool AutoType(const std::string& text, QLineEdit* field);
  void SetBusy(bool busy);

  TOperatorLoginAttempts& attempts_;
  QLineEdit* code_;
  QLineEdit* password_;
  QLabel* notKnown_;
  QPushButton* login_;
  QPushButton* cancel_;
  bool busy_ = false;
  bool cancelled_ = false;
  bool autoLoginPosted_ = false;
  bool autoLogin_ = false;
};

// Asks for the new password, typed twice alike. `code` is the operator's.
class TOperatorNewPasswordForm : public TpFormModal {
  Q_OBJECT

 public:
  TOperatorNewPasswordForm(const std::string& code, const std::string& message);
  static bool Ask(const std::string& code, const std::string& message, std::string& newPassword);

 protected:
  bool SaveLayoutContents() override { return false; }
  bool RestoreLayoutContents() override { return false; }

 private:
  void OkButtonClick();

  QLineEdit* new_;
  QLineEdit* confirm_;
  QLabel* message_;
  std::string* answer_ = nullptr;
};

// The login window as the login sees it.
class WindowLoginDialog final : public LoginDialog {
 public:
  bool LaunchLogIn(TOperatorLoginAttempts& attempts) override;
  bool AskNewPassword(std::string_view message, std::string& newPassword) override;
  // The wait of an attempt, shown by the window open at that time.
  void Delay(int milliseconds);

 private:
  QPointer<TOperatorLoginForm> open_;
  std::string code_;
};

// A message of the system as a label shows it (its "\r" line ends as "\n").
QString SystemMessageText(std::string_view message);

// The texts of the windows.
inline constexpr const char* kPasswordsDoNotMatch = "passwords do not match, try again...";
// Shown while an attempt waits after failed ones; %d is the whole seconds left.
inline constexpr const char* kLoginSlowedDown = "login slowed down after failed attempts: answer in %d s";
// The text for the wait that remains, in whole seconds rounded up (at least 1).
std::string LoginSlowedDownText(int remainingMs);

}  // namespace kelm
