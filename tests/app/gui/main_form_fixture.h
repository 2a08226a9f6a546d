#pragma once
// The main window on a test database: the installation and companies of the
// system fixture, a login that types a code and password into the login
// of the core, and a driver that answers the message windows as a user
// would (reads their text, clicks a button by its caption).
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/gui/kelm_main_form.h"
#include "support/system_fixture.h"

namespace kelm::test {

// Answers the modal windows in order: each step names a part of the text
// expected and the caption of the button to click. A window nobody expected
// is recorded and closed with Escape.
class DialogDriver : public QObject {
 public:
  struct Step {
    std::string button;
    std::function<void()> before;  // runs while the window is up, before the click
  };
  DialogDriver();
  void Answer(std::string button, std::function<void()> before = {}) {
    steps.push_back({std::move(button), std::move(before)});
  }
  // Each window seen: its text, then its visible buttons in brackets, sorted.
  std::vector<std::string> seen;
  // Windows left to a script of their own (by object name).
  std::vector<QString> ignored;
  std::deque<Step> steps;

 private:
  void Poll();
  QTimer timer_;
};

// The start-up windows of the tests: the first start answers with `answers`
// and is completed by the program (its problem noted in `firstStartProblem`); the login creates the first administrator
// ROOT when the data has none, then types `code` and `password`.
struct ScriptedStartup {
  std::optional<FirstStartAnswers> answers;
  std::string code = "ROOT", password = "Root-pass-1";
  int firstStartAsked = 0;
  std::string firstStartProblem;
  int loginsAsked = 0;
  std::function<void(TKELMsystem&)> beforeLogin;
  StartupWindows Windows();
};

FirstStartAnswers StandardFirstStartAnswers();

// Waits (running events) until the condition holds or the time is up.
bool WaitFor(const std::function<bool()>& condition, int milliseconds = 20000);

class MainFormTest : public SystemTest {
 protected:
  void SetUp() override;
  void TearDown() override;
  // The fixture's installation and company "MY COMPANY 2025".
  void WriteStandardInstallation();
  // Shows a new main window and waits for its start-up; true when ready.
  bool StartMainForm();
  // Ends a window left open without asking anything.
  void AbandonMainForm();
  bool FormClosed() const { return form && !form->isVisible(); }

  ScriptedStartup startup;
  std::unique_ptr<DialogDriver> driver;
  std::unique_ptr<TKELMmainForm> form;
};

}  // namespace kelm::test
