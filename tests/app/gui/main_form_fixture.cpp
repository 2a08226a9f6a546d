#include "main_form_fixture.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QTest>
#include <algorithm>

#include "app/core/kelm_system.h"
#include "app/core/operator_login.h"
#include "app/core/kelm_user_options.h"
#include "app/core/operator_table.h"
#include "app/core/system_login.h"
#include "data/custom_table.h"
#include "ui/qt_text.h"

namespace kelm::test {
namespace {

// Types one code and password into the login, as the login window would.
class TypedLogin final : public LoginDialog {
 public:
  TypedLogin(std::string code, std::string password) : code_(std::move(code)), password_(std::move(password)) {}
  bool LaunchLogIn(TOperatorLoginAttempts& attempts) override {
    return attempts.Try(code_, password_) == TOperatorLoginAttempts::TAttemptResult::Accepted;
  }
  bool AskNewPassword(std::string_view, std::string&) override { return false; }

 private:
  std::string code_, password_;
};

bool HasAdministrator(TKELMsystem& system) {
  auto operators = TpCustomTable::Create<TTblOperator>(system.Tables());
  std::string code;
  return operators->LocateAdministrator(code);
}

QString WithoutAccessKeys(QString text) { return text.remove('&'); }

}  // namespace

DialogDriver::DialogDriver() {
  timer_.setInterval(20);
  connect(&timer_, &QTimer::timeout, this, [this] { Poll(); });
  timer_.start();
}

void DialogDriver::Poll() {
  QWidget* window = QApplication::activeModalWidget();
  if (window == nullptr || !window->isVisible() || window->property("driven").toBool()) return;
  for (const QString& name : ignored)
    if (window->objectName() == name || window->findChild<QWidget*>(name)) return;
  window->setProperty("driven", true);
  std::string text;
  for (QLabel* label : window->findChildren<QLabel*>())
    if (label->isVisibleTo(window) && !label->text().isEmpty() && label->pixmap().isNull())
      text += (text.empty() ? "" : " ") + FromQString(label->text());
  std::vector<std::string> captions;
  for (QAbstractButton* button : window->findChildren<QAbstractButton*>())
    if (button->isVisibleTo(window) && !button->text().isEmpty())
      captions.push_back(FromQString(WithoutAccessKeys(button->text())));
  std::sort(captions.begin(), captions.end());
  std::string buttons;
  for (const std::string& caption : captions) buttons += (buttons.empty() ? "" : "|") + caption;
  seen.push_back(text + " [" + buttons + "]");
  if (steps.empty()) {
    QTest::keyClick(window, Qt::Key_Escape);
    return;
  }
  Step step = std::move(steps.front());
  steps.pop_front();
  if (step.before) step.before();
  for (QAbstractButton* button : window->findChildren<QAbstractButton*>())
    if (button->isVisibleTo(window) && WithoutAccessKeys(button->text()) == ToQString(step.button)) {
      QTest::mouseClick(button, Qt::LeftButton);
      return;
    }
  ADD_FAILURE() << "no button \"" << step.button << "\" on " << seen.back();
  QTest::keyClick(window, Qt::Key_Escape);
}

FirstStartAnswers StandardFirstStartAnswers() {
  FirstStartAnswers answers;
  NewInstallationRequest& r = answers.installation;
  r.owner.UserCode = "NEWCO";
  r.owner.FullName = "New Company Owner";
  r.owner.CurrencyLocal = "LBP";
  r.owner.CurrencyBase = "USD";
  r.owner.Options = {HasAccounting, HasInvoicing, HasStock};
  r.companyFolderName = "MY COMPANY 2025";
  r.companyFullName = "My Company s.a.l.";
  r.companyOptions = {HasAccounting, HasInvoicing, HasStock};
  answers.administratorCode = "ROOT";
  answers.administratorName = "the administrator";
  answers.administratorPassword = "Root-pass-1";
  return answers;
}

StartupWindows ScriptedStartup::Windows() {
  StartupWindows windows;
  windows.askFirstStart = [this](QWidget*, const FirstStartAttempt& create) -> std::optional<FirstStartAnswers> {
    ++firstStartAsked;
    if (!answers) return std::nullopt;
    if (create) {
      // A refused attempt leaves the window up; the script then cancels it.
      firstStartProblem = create(*answers);
      if (!firstStartProblem.empty()) return std::nullopt;
    }
    return answers;
  };
  windows.login = [this](TKELMsystem& system, QWidget*) {
    ++loginsAsked;
    if (!HasAdministrator(system))
      TTblOperator::CreateFirstAdministrator(system.Tables(), "ROOT", "the administrator", "Root-pass-1");
    if (beforeLogin) beforeLogin(system);
    TypedLogin login(code, password);
    return SystemLogin(system, login, [](int) {});
  };
  return windows;
}

bool WaitFor(const std::function<bool()>& condition, int milliseconds) {
  QElapsedTimer clock;
  clock.start();
  while (!condition()) {
    if (clock.elapsed() > milliseconds) return false;
    QTest::qWait(10);
  }
  return true;
}

void MainFormTest::SetUp() {
  SystemTest::SetUp();
  if (IsSkipped()) return;
  QApplication::setQuitOnLastWindowClosed(false);
  driver = std::make_unique<DialogDriver>();
}

void MainFormTest::TearDown() {
  if (form && KELMsystem()) AbandonMainForm();
  form.reset();
  driver.reset();
  QApplication::setLayoutDirection(Qt::LeftToRight);
  SystemTest::TearDown();
}

void MainFormTest::WriteStandardInstallation() {
  env->WriteInstallation();
  env->AddCompanyFolder("MY COMPANY 2025", "My Company s.a.l.", {HasAccounting, HasInvoicing, HasStock});
}

bool MainFormTest::StartMainForm() {
  form = std::make_unique<TKELMmainForm>(*env, startup.Windows());
  form->show();
  const bool ended = WaitFor([this] {
    return form->Startup() == TKELMmainForm::StartupState::Ready ||
           form->Startup() == TKELMmainForm::StartupState::Failed;
  });
  QApplication::processEvents();  // the layouts settle
  return ended && form->Startup() == TKELMmainForm::StartupState::Ready;
}

void MainFormTest::AbandonMainForm() {
  if (TKELMsystem* system = KELMsystem()) {
    // As after a crash: the window closes without a question.
    system->CrashExitRequest = true;
    if (form) form->close();
    if (system->CurrentOperator().IsLogged()) SystemLogout(*system);
    KELMsystemDestroy();
  }
  if (form) form->close();
}

}  // namespace kelm::test
