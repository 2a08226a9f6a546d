// The login window of a later start, typed into as a user would: its answers
// to wrong and refused attempts, the three failures, its keys, the automatic
// login, and the replacement of a password an administrator gave.
#include <gtest/gtest.h>

#include <QLabel>
#include <QTimer>
#include <tuple>
#include <utility>
#include <vector>

#include "app/core/kelm_system.h"
#include "app/core/operator_password.h"
#include "app/core/operator_table.h"
#include "app/core/system_options.h"
#include "app/gui/operator_login_form.h"
#include "app/gui/program_windows.h"
#include "data/engine/connection.h"
#include "data/engine/statement.h"
#include "data/event_log.h"
#include "data/net_locks.h"
#include "data/table_register.h"
#include "foundation/system_clock.h"
#include "support/system_fixture.h"
#include "window_script.h"

namespace kelm::test {
namespace {

class LoginWindowTest : public SystemTest {
 protected:
  void SetUp() override {
    SystemTest::SetUp();
    if (IsSkipped()) return;
    system = CreateStandardSystem();
    ASSERT_NE(system, nullptr);
    TTblOperator::CreateFirstAdministrator(system->Tables(), "root", "the administrator", "Root-pass-1");
  }
  int64_t Events(const std::string& id) {
    auto s = system->Tables().Connection().Prepare(
        "SELECT COUNT(*) FROM " +
        system->Tables().FindRegister(TTblEventLog::StaticClass()).GetPublicTable().SQLTableName() +
        " WHERE eventid = ?");
    s->BindText(1, id);
    s->Step();
    return s->Int(0);
  }
  // Changes the administrator's record.
  template <class F>
  void EditRoot(F change) {
    auto root = TpCustomTable::Create<TTblOperator>(system->Tables());
    ASSERT_TRUE(root->FindOperator("ROOT"));
    change(*root);
    root->Post();
  }
  static QString Label(QWidget* w, const char* name) { return Child<QLabel>(w, name)->text(); }

  TKELMsystem* system = nullptr;
};

TEST_P(LoginWindowTest, ThreeFailuresLeaveOnlyCancel) {
  OnModal("OperatorLoginForm", [](QWidget* w) {
    for (int attempt = 1; attempt <= 3; ++attempt) {
      Type(w, "GetCode", "root");
      Type(w, "GetPassword", "guess-" + QString::number(attempt));
      Click(w, "LoginButton");
      if (attempt < 3) {
        EXPECT_EQ(Label(w, "NotKnown"), "you are not known here, try again...");
      }
    }
    EXPECT_EQ(Label(w, "NotKnown"), "you failed 3 times");
    EXPECT_FALSE(Child<QPushButton>(w, "LoginButton")->isVisible());
    EXPECT_FALSE(Child(w, "GetCode")->isEnabled());
    EXPECT_FALSE(Child(w, "GetPassword")->isEnabled());
    EXPECT_TRUE(Child<QPushButton>(w, "CancelButton")->isVisible());
    Click(w, "CancelButton");
  });
  EXPECT_FALSE(LoginWithWindow(*system, nullptr));
  EXPECT_FALSE(system->CurrentOperator().IsLogged());
  EXPECT_EQ(Events("LogFail"), 4);  // each refusal, then the three failures
  EXPECT_EQ(Events("Login"), 0);
}

// After failed attempts, also those of an earlier run kept on the record,
// the answer is held back: meanwhile the window says so, counts the wait
// down in whole seconds and takes no input, then shows the answer.
TEST_P(LoginWindowTest, ASlowedDownLoginShowsItsWait) {
  EditRoot([](TTblOperator& root) {
    root.Edit();
    root.FldWrInteger(TTblOperator::FAILEDLOGINS, 2);  // the next answer waits 1 s, the one after 2 s
  });
  // The window is watched while each answer is held back: every text the
  // count-down shows, in order (the attempt's own checks may take a while on a
  // busy machine, so fixed moments would not tell which second is left).
  struct Seen {
    int attempt;
    QString text;
    bool loginEnabled, codeReadOnly;
  };
  std::vector<Seen> seen;
  OnModal("OperatorLoginForm", [&seen](QWidget* w) {
    for (const int attempt : {1, 2}) {
      Type(w, "GetCode", "root");
      Type(w, "GetPassword", "guess-" + QString::number(attempt));
      QTimer watch;
      watch.setInterval(20);
      QObject::connect(&watch, &QTimer::timeout, w, [&seen, w, attempt] {
        const QString text = Label(w, "NotKnown");
        if (!text.startsWith("login slowed down")) return;
        if (!seen.empty() && seen.back().attempt == attempt && seen.back().text == text) return;
        seen.push_back({attempt, text, Child<QPushButton>(w, "LoginButton")->isEnabled(),
                        Child(w, "GetCode")->isReadOnly()});
        auto* label = Child<QLabel>(w, "NotKnown");
        EXPECT_LE(label->heightForWidth(label->width()), label->height()) << "the whole message shows";
        if (seen.size() == 2) SaveArtefact(w->window(), "login_window_slowed_down.png");
      });
      watch.start();
      Click(w, "LoginButton");
      watch.stop();
      EXPECT_EQ(Label(w, "NotKnown"), "you are not known here, try again...") << "the answer follows the wait";
    }
    Click(w, "CancelButton");
  });
  EXPECT_FALSE(LoginWithWindow(*system, nullptr));
  const QString waiting = "login slowed down after failed attempts: answer in %1 s";
  ASSERT_EQ(seen.size(), 3u) << "one second counted down, then two";
  for (const auto& [s, attempt, seconds] : {std::tuple{seen[0], 1, 1}, {seen[1], 2, 2}, {seen[2], 2, 1}}) {
    EXPECT_EQ(s.attempt, attempt);
    EXPECT_EQ(s.text, waiting.arg(seconds)) << "attempt " << attempt;
    EXPECT_FALSE(s.loginEnabled);
    EXPECT_TRUE(s.codeReadOnly);
  }
}

TEST(LoginSlowedDownText, WholeSecondsRoundedUp) {
  const std::pair<int, const char*> cases[] = {
      {30000, "30"}, {1001, "2"}, {1000, "1"}, {1, "1"}, {0, "1"}, {-20, "1"},
  };
  for (const auto& [remaining, seconds] : cases)
    EXPECT_EQ(LoginSlowedDownText(remaining),
              std::string("login slowed down after failed attempts: answer in ") + seconds + " s")
        << remaining;
}

TEST_P(LoginWindowTest, FieldsAndKeys) {
  OnModal("OperatorLoginForm", [](QWidget* w) {
    auto* login = Child<QPushButton>(w, "LoginButton");
    EXPECT_FALSE(login->isEnabled());
    Type(w, "GetCode", "ab cdefghij");
    EXPECT_EQ(Child(w, "GetCode")->text(), "ab-cdefg");  // a blank becomes "-", at most 8
    EXPECT_FALSE(login->isEnabled());
    Type(w, "GetPassword", "12345678901234567890");
    EXPECT_EQ(Child(w, "GetPassword")->text().size(), 16);
    EXPECT_EQ(Child(w, "GetPassword")->echoMode(), QLineEdit::Password);
    EXPECT_TRUE(login->isEnabled());
    Type(w, "GetCode", "");
    EXPECT_FALSE(login->isEnabled());
    Type(w, "GetCode", "root");
    Type(w, "GetPassword", "Root-pass-1");
    SaveArtefact(w->window(), "login_window.png");
    QTest::keyClick(Child(w, "GetCode"), Qt::Key_Escape);
  });
  EXPECT_FALSE(LoginWithWindow(*system, nullptr));
  EXPECT_EQ(Events("LogFail"), 0);
  EXPECT_FALSE(system->CurrentOperator().IsLogged());
}

TEST_P(LoginWindowTest, ASuspendedOperatorIsNotKnown) {
  EditRoot([](TTblOperator& root) {
    root.Edit();
    root.FldWrBoolean(TTblOperator::ISSUSPENDED, true);
  });
  OnModal("OperatorLoginForm", [](QWidget* w) {
    Type(w, "GetCode", "root");
    Type(w, "GetPassword", "Root-pass-1");
    QTest::keyClick(Child(w, "GetPassword"), Qt::Key_Return);
    EXPECT_EQ(Label(w, "NotKnown"), "you are not known here, try again...");
    QTest::keyClick(Child(w, "GetPassword"), Qt::Key_Escape);
  });
  EXPECT_FALSE(LoginWithWindow(*system, nullptr));
}

TEST_P(LoginWindowTest, TheOnlyOperatorWithAutomaticLoginIsTypedIn) {
  EditRoot([](TTblOperator& root) {
    root.Edit();
    root.FldWrBoolean(TTblOperator::AUTOLOGIN, true);
  });
  ASSERT_TRUE(LoginWithWindow(*system, nullptr));
  EXPECT_EQ(system->CurrentOperator().Code(), "ROOT");
  EXPECT_EQ(Events("AutoLog"), 1);
}

TEST_P(LoginWindowTest, APasswordGivenByAnAdministratorIsReplaced) {
  EditRoot([](TTblOperator& root) {
    root.Edit();
    root.SetPassword("Given-pass-1", true);
  });
  StoreSetMinLength(true, &system->Tables());
  StoreMinLength(10, &system->Tables());

  OnModal("OperatorLoginForm", [](QWidget* w) {
    Type(w, "GetCode", "root");
    Type(w, "GetPassword", "Given-pass-1");
    Click(w, "LoginButton");
  });
  OnModal("OperatorNewPasswordForm", [](QWidget* w) {
    EXPECT_EQ(Child(w, "CurrentUser")->text(), "ROOT");
    EXPECT_EQ(Label(w, "Message"), "");
    Type(w, "NewPassword", "Better-pass-9");
    Type(w, "ConfirmPassword", "Better-pass-8");
    Click(w, "OkButton");
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(Label(w, "Message"), "passwords do not match, try again...");
    // Too short for the rules: the login asks again with their message.
    OnModal("OperatorNewPasswordForm", [](QWidget* again) {
      EXPECT_EQ(Label(again, "Message"), "   password should:\n * abide by minimum length of 10 characters\n");
      Type(again, "NewPassword", "Better-pass-9");
      Type(again, "ConfirmPassword", "Better-pass-9");
      Click(again, "OkButton");
    });
    Type(w, "NewPassword", "Short-1");
    Type(w, "ConfirmPassword", "Short-1");
    Click(w, "OkButton");
  });
  ASSERT_TRUE(LoginWithWindow(*system, nullptr));
  EXPECT_EQ(system->CurrentOperator().Code(), "ROOT");
  auto root = TpCustomTable::Create<TTblOperator>(system->Tables());
  ASSERT_TRUE(root->FindOperator("ROOT"));
  EXPECT_TRUE(VerifyOperatorPassword("Better-pass-9", root->FldRdString(TTblOperator::OPERPASS)));
  EXPECT_FALSE(root->FldRdBoolean(TTblOperator::MUSTCHANGEPASS));
  EXPECT_EQ(Events("PWDCHG"), 1);
}

// The login window is no form a major operation keeps closed.
TEST_P(LoginWindowTest, OpensWhileABackupRuns) {
  std::string lockId;
  ASSERT_TRUE(pGetLock(system->Tables(), kLockScopeDataBackUp, nullptr, kLockWordDataBackup, true, "backup", lockId,
                       true));
  OnModal("OperatorLoginForm", [](QWidget* w) {
    Type(w, "GetCode", "root");
    Type(w, "GetPassword", "Root-pass-1");
    Click(w, "LoginButton");
  });
  EXPECT_TRUE(LoginWithWindow(*system, nullptr));
  pReleaseLock(system->Tables(), lockId);
}

// A system date before the operator's last login asks whether to go on.
TEST_P(LoginWindowTest, ALastLoginAfterTodayIsQuestioned) {
  for (const bool proceed : {false, true}) {
    SCOPED_TRACE(proceed);
    EditRoot([](TTblOperator& root) {
      root.Edit();
      root.FldWrDate(TTblOperator::LASTDATE, SystemDate() + 3);
    });
    env->dialogs.questions.clear();
    env->dialogs.answers = {proceed};
    OnModal("OperatorLoginForm", [](QWidget* w) {
      Type(w, "GetCode", "root");
      Type(w, "GetPassword", "Root-pass-1");
      Click(w, "LoginButton");
    });
    EXPECT_EQ(LoginWithWindow(*system, nullptr), proceed);
    ASSERT_EQ(env->dialogs.questions.size(), 1u);
    EXPECT_TRUE(env->dialogs.questions[0].starts_with("You have lately logged into kelm on "));
    EXPECT_TRUE(env->dialogs.questions[0].ends_with("\rPlease check your system date. Proceed with login?"));
    EXPECT_EQ(system->CurrentOperator().IsLogged(), proceed);
    EXPECT_EQ(Events("CurrentO"), proceed ? 1 : 0);  // event ids keep 8 characters
  }
}

KELM_INSTANTIATE_ENGINE_TESTS(LoginWindowTest);

}  // namespace
}  // namespace kelm::test
