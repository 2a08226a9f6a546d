#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string_view>
#include <vector>

#include "app/core/access_rights_context.h"
#include "app/core/certification_reminder.h"
#include "app/core/group_access_table.h"
#include "app/core/operator_table.h"
#include "app/core/semaphore_rights.h"
#include "app/core/company.h"
#include "app/core/kelm_system.h"
#include "app/core/settings_file.h"
#include "app/core/system_options.h"
#include "data/custom_table.h"
#include "data/error_log.h"
#include "data/net_locks.h"
#include "data/table_system.h"
#include "foundation/date_periods.h"
#include "foundation/debug_mode.h"
#include "foundation/errors.h"
#include "foundation/system_clock.h"
#include "support/system_fixture.h"

namespace kelm::test {
namespace {

TpDate Ymd(int year, int month, int day) { return FirstDayOfMonth(year, month) + day - 1; }

class KelmSystemTest : public SystemTest {};

// What a step of the creation uses that an earlier step makes. The order of
// the steps is the code's; the test holds only these needs, so a new step or
// a moved one is checked without copying the sequence here.
struct StepNeed {
  std::string_view step;
  std::vector<std::string_view> needs;
};

const StepNeed kStepNeeds[] = {
    // The session's lists hold the services installed from here on.
    {"InstallationSettings", {"Lists"}},
    // The user code names the stored data path; the company files are read with the installation's key.
    {"SearchForDataTables", {"InstallationSettings", "BufferPaths"}},
    {"SearchForCompanies", {"SearchForDataTables", "InstallationSettings"}},
    // The session opens on the data root and registers every company found.
    {"RegisterTableClasses", {"Lists", "SearchForDataTables", "SearchForCompanies", "InstallationSettings"}},
    {"ResolveFieldDependences", {"RegisterTableClasses"}},
    {"SystemOptions", {"InstallationSettings"}},
    {"MultiLanguage", {"InstallationSettings"}},
    // Controls read the system's language once it is active.
    {"SystemActive", {"MultiLanguage", "RegisterTableClasses", "SystemOptions"}},
    // The logs name this computer and write on connections of their own.
    {"Connections", {"ComputerName", "RegisterTableClasses"}},
    // The stamp check logs its events; the pending work of several files ends before tables are read.
    {"CheckDataSetValidForUse", {"Connections"}},
    {"SessionInitBeforeLogin", {"CheckDataSetValidForUse", "ResolveFieldDependences"}},
    {"RemoveSplash", {"Splash"}},
};

TEST_P(KelmSystemTest, CreationRunsEachStepOnceAfterWhatItNeeds) {
  TKELMsystem* system = CreateStandardSystem();
  ASSERT_NE(system, nullptr) << (env->dialogs.warnings.empty() ? "" : env->dialogs.warnings.front());
  const std::vector<std::string>& steps = env->steps;
  auto position = [&steps](std::string_view step) {
    return std::find(steps.begin(), steps.end(), step) - steps.begin();
  };
  for (const std::string& step : steps) EXPECT_EQ(std::count(steps.begin(), steps.end(), step), 1) << step;
  ASSERT_FALSE(steps.empty());
  EXPECT_EQ(steps.front(), "Construct");
  EXPECT_EQ(steps.back(), "RemoveSplash");
  for (const StepNeed& need : kStepNeeds) {
    SCOPED_TRACE(std::string(need.step));
    ASSERT_LT(position(need.step), std::ssize(steps)) << "step never ran";
    for (std::string_view earlier : need.needs) {
      ASSERT_LT(position(earlier), std::ssize(steps)) << earlier << " never ran";
      EXPECT_LT(position(earlier), position(need.step)) << earlier;
    }
  }
  EXPECT_TRUE(KELMsystemActive());
  EXPECT_EQ(KELMsystem(), system);
  EXPECT_EQ(system->GetCompaniesCount(), 1);
  EXPECT_EQ(system->GetCompany(0).Code(), "MYCOMPA");
  EXPECT_EQ(system->CurrentCompany(), nullptr);
  EXPECT_EQ(system->GetUserCodeUpperCase(), "TESTUSER");
  EXPECT_FALSE(system->CountryList().empty());
  EXPECT_TRUE(std::filesystem::is_directory(system->BufferPathRoot()));
}

// The operator's "DebugMode" value of the settings file switches debug mode
// for the life of the system object, and only then.
TEST_P(KelmSystemTest, DebugModeFollowsTheOperatorsSettingWhileTheSystemLives) {
  struct Case {
    std::optional<int64_t> stored;
    bool active;
  };
  ASSERT_NE(CreateStandardSystem(), nullptr);
  KELMsystemDestroy();
  for (const Case& c : {Case{std::nullopt, false}, Case{0, true}, Case{kDebugModePermanentLong, true}, Case{5, false}}) {
    SCOPED_TRACE(c.stored ? std::to_string(*c.stored) : "none");
    const std::string key = ProgramKeyPath(env->installation.record.UserCode, "", "", "", 0);
    if (c.stored) env->settings->WriteInteger(key, kDebugModeSetting, *c.stored);
    else env->settings->DeleteValue(key, kDebugModeSetting);
    ASSERT_NE(KELMsystemCreate(*env, env->home.path().string()), nullptr);
    EXPECT_EQ(IsDebugModeActive(), c.active);
    KELMsystemDestroy();
    EXPECT_FALSE(IsDebugModeActive());
    EXPECT_EQ(InstalledDebugMode(), nullptr);
  }
}

LocalDateTime gJumpingClock{};
bool JumpingClock(LocalDateTime& now) {
  now = gJumpingClock;
  return true;
}

// A jump of the clock while the system lives is a run-time error in its error log.
TEST_P(KelmSystemTest, AClockJumpIsWrittenToTheErrorLog) {
  ASSERT_NE(CreateStandardSystem(), nullptr);
  const LocalClock machine = InstallLocalClock(JumpingClock);
  ResetSystemDateGuard();
  gJumpingClock = {2026, 6, 15, 10, 0, 0};
  SystemDate();
  gJumpingClock = {2026, 6, 25, 10, 0, 0};
  SystemDate();
  InstallLocalClock(machine);
  ResetSystemDateGuard();

  auto log = TpCustomTable::Create<TTblErrorLog>(KELMsystem()->Tables());
  log->SetActive(true);
  std::vector<std::string> texts;
  for (log->First(); log->HasRecord() && !log->Eof(); log->Next())
    texts.push_back(log->FldRdString(TTblErrorLog::FULLDESC));
  EXPECT_TRUE(std::any_of(texts.begin(), texts.end(), [](const std::string& text) {
    return text.find("system-clock changed from Mon 15 Jun 2026 to Thu 25 Jun 2026, system halted") !=
           std::string::npos;
  })) << ::testing::PrintToString(texts);
}

TEST_P(KelmSystemTest, OnlyOneSystemObjectAtATime) {
  ASSERT_NE(CreateStandardSystem(), nullptr);
  try {
    KELMsystemCreate(*env, "");
    FAIL() << "a second system object was created";
  } catch (const TpExceptionProgram& e) {
    EXPECT_STREQ(e.what(), "KELMsystem already created");
  }
  EXPECT_NE(KELMsystem(), nullptr);
}

TEST_P(KelmSystemTest, AbandonedCreationLeavesNothingBehind) {
  env->WriteInstallation();  // no company folder at all
  EXPECT_EQ(KELMsystemCreate(*env, ""), nullptr);
  EXPECT_EQ(KELMsystem(), nullptr);
  EXPECT_FALSE(KELMsystemActive());
  ASSERT_FALSE(env->dialogs.warnings.empty());
  EXPECT_NE(env->dialogs.warnings.back().find("no companies located"), std::string::npos);
  // The buffer folder made for the session is gone.
  int bufferFolders = 0;
  for (const auto& entry : std::filesystem::directory_iterator(env->home.path() / "tmp"))
    if (entry.is_directory()) ++bufferFolders;
  EXPECT_EQ(bufferFolders, 0);
  // And a new creation may follow.
  env->AddCompanyFolder("ACME", "Acme");
  EXPECT_NE(KELMsystemCreate(*env, ""), nullptr);
}

TEST_P(KelmSystemTest, FirstStartMakesTheDataRootWithoutAsking) {
  env->WriteInstallation();
  env->line = CommandLine({"kelm"});  // no data folder given, no data anywhere yet
  EXPECT_EQ(KELMsystemCreate(*env, ""), nullptr);
  EXPECT_TRUE(env->dialogs.questions.empty());
  // The per-user data folder, under the installation's user code.
  const std::string root = env->UserDataFolder() + "TESTUSER/";
  EXPECT_TRUE(std::filesystem::is_directory(root));
  ASSERT_FALSE(env->dialogs.warnings.empty());
  EXPECT_NE(env->dialogs.warnings.back().find("no companies located"), std::string::npos);
  // The root found is remembered for the next start.
  EXPECT_EQ(env->settings->ReadText("\\Software\\Brimlake Software\\KELM2\\TESTUSER", "DataPath"),
            root);
}

TEST_P(KelmSystemTest, PropertiesRefusedBeforeStart) {
  try {
    TKELMsystem::RaiseIfNotKELMsystemActive();
    FAIL();
  } catch (const TpExceptionProgram& e) {
    EXPECT_STREQ(e.what(), "cannot access System Properties, KELM not started yet");
  }
}

TEST_P(KelmSystemTest, CompaniesAndCurrencies) {
  env->WriteInstallation();
  env->AddCompanyFolder("ACME", "Acme");
  env->AddCompanyFolder("BETA TRADING", "Beta");
  TKELMsystem* system = KELMsystemCreate(*env, "");
  ASSERT_NE(system, nullptr);
  ASSERT_NE(system->FindCompany("acme"), nullptr);
  EXPECT_EQ(system->FindCompany("acme")->Code(), "ACME");
  EXPECT_EQ(system->FindCompany("NOPE"), nullptr);
  try {
    system->SetCurrentCompany(nullptr);
    FAIL();
  } catch (const TpExceptionProgram& e) {
    EXPECT_STREQ(e.what(), "SetCurrentCompany (nil)");
  }
  EXPECT_TRUE(system->IsCurrencyLocal("LBP"));
  EXPECT_TRUE(system->IsCurrencyLocal("LL"));
  EXPECT_FALSE(system->IsCurrencyLocal("USD"));
  EXPECT_TRUE(system->IsCurrencyBase("USD"));
  EXPECT_FALSE(system->IsCurrencyBase("usd"));
  EXPECT_FALSE(system->IsIslamicCountry());
  EXPECT_TRUE(system->UserHasAnyOption({}));
  EXPECT_TRUE(system->UserHasAnyOption({HasStock, HasPayroll}));
  EXPECT_FALSE(system->UserHasAnyOption({HasPayroll}));
  EXPECT_FALSE(system->CurrentCompanyHasAnyOption({}));
  system->SetCurrentCompany(system->FindCompany("ACME"));
  EXPECT_TRUE(system->CurrentCompanyHasAnyOption({}));
  // Lebanon has a social-security fund: its official payroll rules apply.
  EXPECT_TRUE(system->GetPayOfficialRulesApplies());
  EXPECT_FALSE(system->InTheMiddleOfMajorOperation(*system->FindCompany("ACME")));
  system->FindCompany("ACME")->SetInTheScopeofStockRebuild(true);
  EXPECT_TRUE(system->InTheMiddleOfMajorOperation(*system->FindCompany("ACME")));
}

TEST_P(KelmSystemTest, CaptionsFollowTheCurrentCompany) {
  TKELMsystem* system = CreateStandardSystem();
  ASSERT_NE(system, nullptr);
  system->UpdateMainFormCaptions();
  EXPECT_EQ(env->captions.back(), "KELM2 TESTUSER");
  LogIn("NADIA", false);
  system->UpdateMainFormCaptions();
  EXPECT_EQ(env->captions.back().rfind("MYCOMPA: My Company s.a.l.  (KELM2 TESTUSER MYCOMPA)  ", 0), 0u)
      << env->captions.back();
  EXPECT_EQ(env->captions.back().substr(env->captions.back().size() - 13), ", NADIA name ");
  // With several branches the caption names the branch in use.
  system->GetCompany(0).UpdateBranchCount(2);
  system->UpdateMainFormCaptions();
  EXPECT_EQ(env->captions.back().rfind("MYCOMPA-00: My Company s.a.l., ", 0), 0u) << env->captions.back();
  const std::size_t count = env->captions.size();
  system->SetDisableMainFormCaptionUpdate(true);
  system->UpdateMainFormCaptions();
  EXPECT_EQ(env->captions.size(), count);
}

TEST_P(KelmSystemTest, LoginLockInstancesAreNumbered) {
  TKELMsystem* system = CreateStandardSystem();
  ASSERT_NE(system, nullptr);
  LogIn("NADIA", true);
  // Another instance of the same operator on this computer holds number 1.
  std::string otherLock;
  ASSERT_TRUE(pGetLock(system->Tables(), "Operator-Log-In", &system->GetCompany(0),
                       "NADIA name\\NADIA\\" + system->ComputerName() + "\\MYCOMPA\\1", true, "Form cannot be opened",
                       otherLock, true));
  ASSERT_TRUE(system->AfterLogin());
  EXPECT_TRUE(TTblNetLocks::InstanceInfoExistsForOperLogLock(
      system->Tables(), "NADIA name\\NADIA\\" + system->ComputerName() + "\\MYCOMPA\\2"));
  std::string text;
  EXPECT_EQ(system->GetCurrentlyLoggedUsers(text, true), 2);
  EXPECT_EQ(text.rfind("Operators: \r\n  NADIA logged on station: ", 0), 0u) << text;
  EXPECT_TRUE(system->Timers().PingRunning());
}

TEST_P(KelmSystemTest, LastInstanceToLeaveEmptiesTheLockTable) {
  struct Case {
    bool otherInstanceStays;
    int64_t locksLeft;
  };
  // Alone, the instance clears everything; with another one logged in it
  // releases only its own login lock.
  for (const Case c : {Case{false, 0}, Case{true, 2}}) {
    TKELMsystem* system = CreateStandardSystem();
    ASSERT_NE(system, nullptr);
    std::string other, stale;
    // A lock left by a crashed instance (each round leaves its own).
    ASSERT_TRUE(pGetLock(system->Tables(), "Stale-Scope", nullptr, c.otherInstanceStays ? "crash 1" : "crash 2", true,
                         "left by a crash", stale, true));
    if (c.otherInstanceStays) {
      ASSERT_TRUE(pGetLock(system->Tables(), "Operator-Log-In", &system->GetCompany(0),
                           "Sami\\SAMI\\PC-9\\MYCOMPA\\1", true, "Form cannot be opened", other, true));
    }
    LogIn("NADIA", false);
    ASSERT_TRUE(system->AfterLogin());
    const std::string lockTable = TpCustomTable::Create<TTblNetLocks>(system->Tables())->SQLTableName();
    auto check = database().Connect();
    KELMsystemDestroy();
    auto count = check->Prepare("SELECT COUNT(*) FROM " + lockTable);
    ASSERT_TRUE(count->Step());
    EXPECT_EQ(count->Int(0), c.locksLeft) << "other instance stays: " << c.otherInstanceStays;
    env = std::make_unique<TestSystemEnvironment>(database());
  }
}

TEST_P(KelmSystemTest, MajorOperationLeftByACrashIsClearedBySingleInstance) {
  TKELMsystem* system = CreateStandardSystem();
  ASSERT_NE(system, nullptr);
  SetMajorOperationInfo(smoDataReindex, &system->Tables());
  LogIn("NADIA", false);
  ASSERT_TRUE(system->AfterLogin());
  EXPECT_EQ(GetSystemMajorOperation(&system->Tables()), smoNone);
}

TEST_P(KelmSystemTest, MajorOperationOfAnotherInstanceRefusesLogin) {
  TKELMsystem* system = CreateStandardSystem();
  ASSERT_NE(system, nullptr);
  SetMajorOperationInfo(smoDataReindex, &system->Tables());
  std::string otherLock;
  ASSERT_TRUE(pGetLock(system->Tables(), "Operator-Log-In", &system->GetCompany(0), "Sami\\SAMI\\PC-9\\MYCOMPA\\1",
                       true, "Form cannot be opened", otherLock, true));
  LogIn("NADIA", false);
  EXPECT_FALSE(system->AfterLogin());
  EXPECT_EQ(KELMsystem(), nullptr);
  ASSERT_FALSE(env->dialogs.warnings.empty());
  EXPECT_EQ(env->dialogs.warnings.back(),
            "A major system operation [data reindex] is running, you cannot access the company until the operation "
            "is completed");
}

TEST_P(KelmSystemTest, OperatorLoggedElsewhereIsRefusedWhenMultipleLoginPrevented) {
  TKELMsystem* system = CreateStandardSystem();
  ASSERT_NE(system, nullptr);
  StorePreventMultipleLogIn(true, &system->Tables());
  std::string otherLock;
  ASSERT_TRUE(pGetLock(system->Tables(), "Operator-Log-In", &system->GetCompany(0),
                       "NADIA name\\NADIA\\COMPUTER-A\\MYCOMPA\\1", true, "Form cannot be opened", otherLock, true));
  LogIn("NADIA", false);
  EXPECT_FALSE(system->AfterLogin());
  ASSERT_FALSE(env->dialogs.warnings.empty());
  EXPECT_EQ(env->dialogs.warnings.back(),
            "Operator [NADIA] is already logged from another machine [COMPUTER-A]. KELM2 cannot start.");
}

TEST_P(KelmSystemTest, RightsOfANamedOperatorComeFromTheOperatorTable) {
  TKELMsystem* system = CreateStandardSystem();
  ASSERT_NE(system, nullptr);
  TTblOperator::CreateFirstAdministrator(system->Tables(), "BOSS", "The Boss", "Str0ng-Pass");
  EXPECT_EQ(TTblGroupAccess::GetOperSemaphoreAccessRight(semDeliverNotOrderedQty, "boss", RightsContext()),
            AccessReadWrite);
  EXPECT_EQ(TTblGroupAccess::GetOperSemaphoreAccessRight(semDeliverNotOrderedQty, "NOBODY", RightsContext()),
            AccessHidden);
}

KELM_INSTANTIATE_ENGINE_TESTS(KelmSystemTest);

TEST(CertificationReminderTest, DueByCriticalErrorsAndOperator) {
  const TpDate today = Ymd(2026, 12, 16);
  struct Case {
    int critical;
    int daysAgo;
    bool administrator;
    bool due;
  };
  const Case cases[] = {
      {0, 29, true, false}, {0, 30, true, true},   {0, 39, false, false}, {0, 40, false, true},
      {1, 4, true, false},  {20, 5, true, true},   {20, 14, false, false}, {21, 1, true, false},
      {21, 2, true, true},  {21, 6, false, false}, {21, 7, false, true},  {-1, 400, true, false},
  };
  for (const Case& c : cases) {
    CertificationCounts counts{c.critical, 3, 4, today - c.daysAgo};
    EXPECT_EQ(!CertificationReminder(counts, today, c.administrator).empty(), c.due)
        << c.critical << " critical, " << c.daysAgo << " days, admin " << c.administrator;
  }
  EXPECT_EQ(CertificationReminder(CertificationCounts{21, 0, 0, today - 7}, today, false),
            "Running a data certification is needed. Please notify your system administrator.");
  EXPECT_EQ(CertificationReminder(CertificationCounts{0, 2, 5, Ymd(2026, 11, 16)}, today, true),
            "Your last certification was on 16/11/2026, i.e. 30 days ago.\rIt showed 0 critical errors, 2 errors and "
            "5 warnings.\r\rRunning a certification now is recommended.");
  EXPECT_EQ(CertificationReminder(CertificationCounts{50, 0, 0, 0}, today, true), "");
}

}  // namespace
}  // namespace kelm::test
