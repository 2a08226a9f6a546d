// The login of an operator on both engines: attempts and their delays,
// suspended operators, passwords of earlier versions and passwords given by
// an administrator, the company entered, the major-operation guard, the
// last-login date question, and logout.
#include <gtest/gtest.h>

#include "app/core/company_settings.h"
#include "app/core/system_options.h"
#include "foundation/application_services.h"
#include "foundation/cipher.h"
#include "foundation/debug_mode.h"
#include "foundation/user_settings.h"
#include "operator_test_support.h"

namespace kelm::test {
namespace {

using TAttemptResult = TOperatorLoginAttempts::TAttemptResult;

class OperatorLoginTest : public OperatorTest {
 protected:
  void SetUp() override {
    OperatorTest::SetUp();
    if (IsSkipped()) return;
    AddOperator("SAMI", "Sesame-1");
    GiveAccess("SAMI", "COA");
    GiveAccess("SAMI", "COB");
  }
  bool Login(std::vector<std::pair<std::string, std::string>> typed) {
    dialog_.typed = std::move(typed);
    return current_.Login(*host_, dialog_);
  }
  ScriptedLoginDialog dialog_;
};

TEST_P(OperatorLoginTest, ThreeRefusalsLeaveOnlyCancelAndAreSlowedDownAcrossRestarts) {
  // The third attempt is a password typed into the code field.
  EXPECT_FALSE(Login({{"", ""}, {"SAMI", "wrong"}, {"Sésame-9", "x"}, {"sami", "Sesame-2"}, {"SAMI", "Sesame-1"}}));
  EXPECT_EQ(dialog_.results, (std::vector<TAttemptResult>{TAttemptResult::Ignored, TAttemptResult::Refused,
                                                          TAttemptResult::Refused, TAttemptResult::Blocked}));
  EXPECT_EQ(dialog_.labels.back(), "you failed 3 times");
  EXPECT_EQ(dialog_.labels[1], "you are not known here, try again...");
  EXPECT_TRUE(host_->HasEvent("LogFail|4|-|attempting to login, failed 3 times"));
  EXPECT_TRUE(host_->HasEvent("LogFail|3|-|login refused for operator code [SAMI]"));
  // A code that is no operator's is logged by its length only.
  EXPECT_TRUE(host_->HasEvent("LogFail|3|-|login refused: unknown operator code (8 characters)"));
  for (const auto& e : host_->events) {
    EXPECT_EQ(e.find("Sesame"), std::string::npos) << e;
    EXPECT_EQ(e.find("SÉSAME"), std::string::npos) << e;
    EXPECT_EQ(e.find("Sésame"), std::string::npos) << e;
  }
  EXPECT_FALSE(current_.IsLogged());
  EXPECT_EQ(current_.Code(), "NO LOGIN");
  // SAMI's first failure cost nothing, the second waited; the unknown code
  // waited for the session's failure.
  EXPECT_EQ(host_->delays, (std::vector<int>{500, 500}));
  EXPECT_EQ(Operator("SAMI")->FldRdInteger(TTblOperator::FAILEDLOGINS), 2);

  // A new program run remembers the failures: the right password waits
  // longer, then clears the count.
  host_->delays.clear();
  dialog_ = ScriptedLoginDialog{};
  EXPECT_TRUE(Login({{"SAMI", "Sesame-1"}}));
  EXPECT_EQ(host_->delays, (std::vector<int>{1000}));
  EXPECT_EQ(Operator("SAMI")->FldRdInteger(TTblOperator::FAILEDLOGINS), 0);

  EXPECT_EQ(TOperatorLoginAttempts::FailureDelayMs(0), 0);
  EXPECT_EQ(TOperatorLoginAttempts::FailureDelayMs(7), 30000);
  EXPECT_EQ(TOperatorLoginAttempts::FailureDelayMs(100), 30000);
}

TEST_P(OperatorLoginTest, SuspendedOperatorIsRefusedWithItsRightPassword) {
  EditOperator("SAMI", [](TTblOperator& t) { t.FldWrBoolean(TTblOperator::ISSUSPENDED, true); });
  EXPECT_FALSE(Login({{"SAMI", "Sesame-1"}}));
  ASSERT_EQ(dialog_.results.size(), 1u);
  EXPECT_EQ(dialog_.results[0], TAttemptResult::Refused);
  EXPECT_EQ(dialog_.labels[0], "you are not known here, try again...");
  EXPECT_FALSE(current_.IsLogged());
}

TEST_P(OperatorLoginTest, EarlierVersionsPasswordIsRehashedAtFirstLogin) {
  struct Key final : ApplicationServices {
    std::optional<CurrencyInfo> FindCurrency(std::string_view) const override { return std::nullopt; }
    std::string CipherKey() const override { return "KelmKey09"; }
    TInterfaceLanguage InterfaceLanguage() const override { return InterfaceLanguageEnglish; }
  } key;
  InstallAppServices(&key);
  const std::string legacy = EncryptStr("OLDPASS");
  EditOperator("SAMI", [&](TTblOperator& t) { t.FldWrString(TTblOperator::OPERPASS, legacy); });

  EXPECT_FALSE(Login({{"SAMI", "oldpass"}}));  // a wrong password leaves it as it was
  EXPECT_EQ(Operator("SAMI")->FldRdString(TTblOperator::OPERPASS), legacy);
  dialog_ = ScriptedLoginDialog{};
  EXPECT_TRUE(Login({{"SAMI", "OLDPASS"}}));
  const std::string stored = Operator("SAMI")->FldRdString(TTblOperator::OPERPASS);
  InstallAppServices(nullptr);
  EXPECT_TRUE(IsHashedPasswordForm(stored));
  EXPECT_EQ(CheckOperatorPassword("OLDPASS", stored), TPasswordCheck::Accepted);
}

TEST_P(OperatorLoginTest, PasswordGivenByAnAdministratorMustBeChangedAtFirstLogin) {
  StoreSetMinLength(true, &sys());
  StoreMinLength(6, &sys());
  AddOperator("NEW", "Given-1", false, true);
  GiveAccess("NEW", "COA");

  dialog_.newPasswords = {"abc", "Given-1", "Chosen-22"};
  EXPECT_TRUE(Login({{"NEW", "Given-1"}}));
  ASSERT_EQ(dialog_.newPasswordMessages.size(), 3u);
  EXPECT_EQ(dialog_.newPasswordMessages[0], "");
  EXPECT_EQ(dialog_.newPasswordMessages[1],
            "   password should:\r\n * abide by minimum length of 6 characters\r\n");
  EXPECT_EQ(dialog_.newPasswordMessages[2], "the new password must differ from the one you were given");
  auto record = Operator("NEW");
  EXPECT_FALSE(record->FldRdBoolean(TTblOperator::MUSTCHANGEPASS));
  EXPECT_TRUE(VerifyOperatorPassword("Chosen-22", record->FldRdString(TTblOperator::OPERPASS)));
  EXPECT_TRUE(host_->HasEvent("PWDCHG|"));
  current_.Logout(*host_);

  // Cancelling the change ends the login.
  AddOperator("NEW2", "Given-2", false, true);  // given access to the current company
  dialog_ = ScriptedLoginDialog{};
  EXPECT_FALSE(Login({{"NEW2", "Given-2"}}));
  EXPECT_FALSE(current_.IsLogged());
}

TEST_P(OperatorLoginTest, LoginEntersTheLastCompanyOrTheFirstAccessibleOne) {
  EXPECT_TRUE(Login({{"SAMI", "Sesame-1"}}));
  EXPECT_TRUE(current_.IsLogged());
  EXPECT_EQ(current_.Code(), "SAMI");
  EXPECT_EQ(current_.Name(), "name of SAMI");
  EXPECT_EQ(current_.GroupCode(), "01");
  EXPECT_EQ(current_.DateLogged(), host_->today);
  EXPECT_EQ(host_->current_company, coA_.get());
  EXPECT_TRUE(host_->HasEvent("Login|0|-|operator SAMI login (2.0.0 using SQL platform)  "));
  auto record = Operator("SAMI");
  EXPECT_EQ(record->FldRdString(TTblOperator::LASTCOMPANY), "COA");
  EXPECT_EQ(record->FldRdString(TTblOperator::LASTCOMPUTER), "PC-1");
  EXPECT_EQ(record->FldRdString(TTblOperator::LASTNETLOGON), "sami");
  EXPECT_EQ(record->FldRdDate(TTblOperator::LASTDATE), host_->today);

  // Another company from the menu, then the next login goes back to it.
  EXPECT_TRUE(current_.SetCurrentCompany(*host_, coB_.get()));
  current_.Logout(*host_);
  host_->current_company = nullptr;
  dialog_ = ScriptedLoginDialog{};
  EXPECT_TRUE(Login({{"SAMI", "Sesame-1"}}));
  EXPECT_EQ(host_->current_company, coB_.get());
  current_.Logout(*host_);

  // Access to COB withdrawn: the first accessible company instead.
  {
    auto access = TpCustomTable::Create<TTblOperComp>(sys());
    ASSERT_TRUE(access->FindAccess("SAMI", "COB"));
    access->Delete();
  }
  host_->current_company = nullptr;
  dialog_ = ScriptedLoginDialog{};
  EXPECT_TRUE(Login({{"SAMI", "Sesame-1"}}));
  EXPECT_EQ(host_->current_company, coA_.get());
}

TEST_P(OperatorLoginTest, OperatorWithoutAnyCompanyIsRefusedButStamped) {
  AddOperator("LONE", "Lone-1");
  EXPECT_FALSE(Login({{"LONE", "Lone-1"}}));
  EXPECT_FALSE(current_.IsLogged());
  EXPECT_TRUE(TestServices::Has(services_.runtimeErrors, "Operator LONE has access to no company"));
  EXPECT_EQ(Operator("LONE")->FldRdString(TTblOperator::LASTCOMPUTER), "PC-1");
  EXPECT_FALSE(host_->HasEvent("Login|"));
}

TEST_P(OperatorLoginTest, CompanyUnderAnotherOperatorsMajorOperationIsRefused) {
  AddOperator("BOB", "Bob-1");
  TpCompanySettings settings(*coA_, &sys());
  // BOB is still working: SAMI cannot enter COA.
  settings.SetMajorOperationInfo(TCompMajorOperationInfo{moStkRebuild, "BOB"});
  ForeignLogin("BOB");
  EXPECT_FALSE(Login({{"SAMI", "Sesame-1"}}));
  EXPECT_TRUE(TestServices::Has(services_.warnings,
                                "operation stock-rebuild is running in company COA by operator BOB\r"
                                "you cannot access the company until the stock-rebuild is completed"));
  EXPECT_FALSE(current_.IsLogged());
  EXPECT_EQ(settings.GetMajorOperationInfo().MajorOperation, moStkRebuild);

  // The operator running it may enter.
  current_.SetLogged("BOB", "", "01", false, 0, 0);
  EXPECT_TRUE(current_.NoMajorOperationRunning(*host_, *coA_));
  current_.ClearLogged();

  // Nobody connected any more: the mark of a crashed program is cleared.
  TTblNetLocks::DeleteAllLocks(sys(), true, false);
  dialog_ = ScriptedLoginDialog{};
  EXPECT_TRUE(Login({{"SAMI", "Sesame-1"}}));
  EXPECT_EQ(settings.GetMajorOperationInfo().MajorOperation, moNone);
}

TEST_P(OperatorLoginTest, LastLoginLaterThanTheSystemDateAsks) {
  EditOperator("SAMI", [](TTblOperator& t) { t.FldWrDate(TTblOperator::LASTDATE, Day(2027, 1, 5)); });
  services_.answerYes = false;
  EXPECT_FALSE(Login({{"SAMI", "Sesame-1"}}));
  ASSERT_EQ(services_.questions.size(), 1u);
  EXPECT_EQ(services_.questions[0],
            "You have lately logged into kelm on Tue 05 Jan 2027, while current system date is still Wed 16 Dec 2026.\r"
            "Please check your system date. Proceed with login?");
  EXPECT_FALSE(host_->HasEvent("CurrentOper"));

  services_.answerYes = true;
  dialog_ = ScriptedLoginDialog{};
  EXPECT_TRUE(Login({{"SAMI", "Sesame-1"}}));
  EXPECT_TRUE(host_->HasEvent(
      "CurrentOper|2|C|Operator [SAMI] have lately logged into kelm on Tue 05 Jan 2027, while current system date is "
      "still Wed 16 Dec 2026. You have resumed launching anyway."));
}

TEST_P(OperatorLoginTest, LogoutStampsAndReleasesTheLoginLock) {
  // Without a login: no event, no stamp, the contents reset.
  current_.Logout(*host_);
  EXPECT_TRUE(host_->events.empty());
  EXPECT_EQ(current_.Name(), "no operator logged-in yet");

  ASSERT_TRUE(Login({{"SAMI", "Sesame-1"}}));
  host_->TakeLoginLock();
  std::vector<TLoggerOperInfo> holders;
  EXPECT_EQ(GetNbrOfLocksOnScope(sys(), kLockScopeOperatorLogIn, holders, false, nullptr), 1);
  EXPECT_TRUE(TTblOperator::OperatorStillLogged(sys(), "sami"));

  current_.Logout(*host_);
  EXPECT_TRUE(host_->HasEvent("Logout|0|-|operator SAMI logout"));
  EXPECT_EQ(GetNbrOfLocksOnScope(sys(), kLockScopeOperatorLogIn, holders, false, nullptr), 0);
  EXPECT_FALSE(current_.IsLogged());
  EXPECT_EQ(current_.Code(), "NO LOGIN");
  auto record = Operator("SAMI");
  EXPECT_EQ(record->FldRdString(TTblOperator::LASTNETLOGON), "");
  EXPECT_EQ(record->FldRdString(TTblOperator::LASTCOMPANY), "COA");
  auto access = TpCustomTable::Create<TTblOperComp>(sys());
  ASSERT_TRUE(access->FindAccess("SAMI", "COA"));
  EXPECT_EQ(access->FldRdString(TTblOperComp::LASTBRANCH), "00");
}

TEST_P(OperatorLoginTest, AutomaticLoginOnlyWhenSwitchedOnAndAlwaysLogged) {
  // SAMI is not an administrator, and a new operator's switch is off.
  TOperatorLoginAttempts attempts(*host_);
  std::string code;
  EXPECT_FALSE(attempts.AutoLoginCode(code));
  EXPECT_FALSE(Operator("SAMI")->FldRdBoolean(TTblOperator::AUTOLOGIN));

  EditOperator("SAMI", [](TTblOperator& t) {
    t.FldWrBoolean(TTblOperator::ADMINIST, true);
    t.FldWrBoolean(TTblOperator::AUTOLOGIN, true);
  });
  EXPECT_TRUE(attempts.AutoLoginCode(code));
  EXPECT_EQ(code, "SAMI");
  EXPECT_EQ(attempts.TryAutoLogin(), TAttemptResult::Accepted);
  EXPECT_TRUE(host_->HasEvent("AutoLog|3|-|automatic login of operator SAMI without password"));

  // With a second operator there is no automatic login.
  AddOperator("BOB", "Bob-1");
  EXPECT_FALSE(TOperatorLoginAttempts(*host_).AutoLoginCode(code));
}

TEST_P(OperatorLoginTest, DebugModeGrantsNoRight) {
  InMemoryUserSettings settings;
  TpDebugMode debug(settings, [] { return int64_t{46372}; }, true);
  InstallDebugMode(&debug);
  ASSERT_TRUE(IsDebugModeActive());
  AddOperator("CLERK", "Clerk-1");
  GiveAccess("CLERK", "COB");
  EXPECT_TRUE(Login({{"CLERK", "Clerk-1"}}));
  EXPECT_FALSE(current_.IsAdministrator());
  EXPECT_FALSE(current_.HasAccessToCompany(*host_, *coA_));
  EXPECT_EQ(host_->current_company, coB_.get());
  EXPECT_TRUE(host_->HasEvent("Login|0|-|operator CLERK login (2.0.0 using SQL platform)  <debug-mode> "));
  InstallDebugMode(nullptr);
}

KELM_INSTANTIATE_ENGINE_TESTS(OperatorLoginTest);

}  // namespace
}  // namespace kelm::test
