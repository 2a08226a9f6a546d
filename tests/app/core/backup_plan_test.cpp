// The backup plan: when it runs, the question on its time, the archive made
// under the data-backup lock and the major-operation mark, a refused lock, a
// failing archive or command, the checks before quitting with a backup, who
// may set the command, and the job run without a user.
#include "app/core/backup_plan.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "app/core/current_operator.h"
#include "app/core/secret_store.h"
#include "app/core/settings_file.h"
#include "app/core/system_options.h"
#include "data/core/table_test_support.h"
#include "data/net_locks.h"
#include "data/registry_tables.h"
#include "data/table_register.h"
#include "foundation/dates.h"
#include "foundation/errors.h"
#include "support/recorded_warnings.h"
#include "support/temp_dir.h"

namespace kelm::test {
namespace {

namespace fs = std::filesystem;

class RecordingHost : public BackupPlanHost {
 public:
  bool answerYes = true;
  std::vector<std::string> questions, errors, wait;
  std::function<void()> whileArchiving;

  bool AskYesNo(std::string_view question) override {
    questions.emplace_back(question);
    return answerYes;
  }
  void ShowError(std::string_view message) override { errors.emplace_back(message); }
  void BeginWait(const std::vector<std::string>& lines) override {
    for (const std::string& line : lines) wait.push_back(line);
  }
  void Progress(std::string_view, int) override {
    if (whileArchiving) std::exchange(whileArchiving, nullptr)();
  }
  void EndWait() override { wait.emplace_back("(closed)"); }
};

class OperServices : public TestServices {
 public:
  std::string code = "OP1";
  std::string CurrentOperatorCode() const override { return code; }
};

class BackupPlanTest : public TableFrameworkTest {
 protected:
  void SetUp() override {
    TableFrameworkTest::SetUp();
    if (IsSkipped()) return;
    session_ = Session(services_);
    other_ = Session(otherServices_);
    otherServices_.code = "OP2";
    options_.SetBackUpNone(false);
    options_.SetBackUpByZipFile(true);
    options_.SetBackUpZipFileLoc(archives_.path().string());
    options_.SetBackUpZipFilePrefix("BK");
    options_.SetBackUpZipFilePassword("zip pass");
    fs::create_directories(database().dataRoot() / "CO1");
    std::ofstream(database().dataRoot() / "CO1" / "Company.cfg") << "settings";
    // The tables are created now, not inside a test's events.
    sys().FindRegister(TTblNetLocks::StaticClass()).GetPublicTable();
    GetSystemMajorOperation(&sys());
    services_.ClearLogs();
  }
  void TearDown() override {
    other_.reset();
    session_.reset();
    TableFrameworkTest::TearDown();
  }
  std::unique_ptr<TestSession> Session(TestServices& services) {
    auto session = NewSession({&TTblNetLocks::StaticClass(), &TTblRegistryGlobal::StaticClass()});
    session->system().SetServices(services);
    return session;
  }
  TableSystem& sys() { return session_->system(); }

  BackupPlanOutcome Run(bool requested = true) {
    BackupPlanContext context{sys(), options_, {database().dataRoot(), {}}, "0512", Date(), 9 * 3600 + 7 * 60,
                              work_.path(), true};
    return RunBackupPlan(context, host_, requested);
  }
  static TpDate Date() {
    TpDateRec rec{};
    rec.Day = 5, rec.xMonth = static_cast<TpMonth>(2), rec.Year = 2015;
    return DateRec2Date(rec);
  }
  std::string ExpectedArchive() const { return (archives_.path() / "BK_0512_5.3.2015_09.07.zip").string(); }
  // The command the plan runs: it leaves a file behind.
  std::string MarkerCommand() const { return "touch '" + Marker().string() + "'"; }
  fs::path Marker() const { return work_.path() / "command ran"; }
  bool OtherGetsTheLock() {
    std::string id;
    const bool granted = pGetLock(other_->system(), kLockScopeDataBackUp, nullptr, kLockWordDataBackup, true,
                                  kLockDescFormCannotBeOpened, id, true);
    if (granted) pReleaseLock(other_->system(), id);
    return granted;
  }

  TempDir settingsDir_, archives_, work_;
  SettingsFile file_{(settingsDir_.path() / "settings").string()};
  SecretStore secrets_{(settingsDir_.path() / "secret.key").string()};
  TpSystemOptions options_{file_, "U1", secrets_};
  OperServices services_, otherServices_;
  std::unique_ptr<TestSession> session_, other_;
  RecordingHost host_;
};

TEST_P(BackupPlanTest, ThePlanRunsOnlyWhenRequestedAndChosen) {
  options_.SetBackUpByCommand(true);
  options_.SetCommandLineBackup(MarkerCommand());
  Run(false);
  options_.SetBackUpNone(true);
  Run(true);
  EXPECT_TRUE(host_.questions.empty());
  EXPECT_FALSE(fs::exists(ExpectedArchive()));
  EXPECT_FALSE(fs::exists(Marker()));
}

TEST_P(BackupPlanTest, DecliningTheTimeQuestionSkipsTheArchiveAndTheCommand) {
  options_.SetBackUpByCommand(true);
  options_.SetCommandLineBackup(MarkerCommand());
  host_.answerYes = false;
  const BackupPlanOutcome outcome = Run();
  EXPECT_TRUE(outcome.declined);
  EXPECT_EQ(host_.questions, std::vector<std::string>{
                                 "the data backup might take some time, are you sure you want to proceed with the "
                                 "backup now?"});
  EXPECT_FALSE(fs::exists(ExpectedArchive()));
  EXPECT_FALSE(fs::exists(Marker()));
  EXPECT_TRUE(services_.events.empty());
}

TEST_P(BackupPlanTest, TheArchiveIsMadeUnderTheLockAndTheMarkThenTheCommandRuns) {
  options_.SetBackUpByCommand(true);
  options_.SetCommandLineBackup(MarkerCommand());
  bool lockedMeanwhile = false;
  TSysMajorOperation markMeanwhile = smoNone;
  host_.whileArchiving = [&] {
    lockedMeanwhile = !OtherGetsTheLock();
    markMeanwhile = GetSystemMajorOperation(&other_->system());
  };
  const BackupPlanOutcome outcome = Run();
  EXPECT_TRUE(outcome.archiveMade);
  EXPECT_EQ(outcome.archive, ExpectedArchive());
  EXPECT_TRUE(lockedMeanwhile);
  EXPECT_EQ(markMeanwhile, smoDataBackUp);
  EXPECT_EQ(host_.wait, (std::vector<std::string>{"Zipping Data Files in process...", "Please wait", "(closed)"}));
  EXPECT_EQ(services_.events,
            (std::vector<std::string>{"DATABACKUP: Data backup process and zipping has started",
                                      "DATABACKUP: Data backup process and zipping was successfully finished"}));
  EXPECT_TRUE(host_.errors.empty());
  EXPECT_TRUE(OtherGetsTheLock());
  EXPECT_EQ(GetSystemMajorOperation(&sys()), smoNone);
  EXPECT_TRUE(outcome.commandRun);
  EXPECT_TRUE(fs::exists(Marker()));

  RestoreBackupArchive(outcome.archive, "zip pass", work_.path() / "restored");
  EXPECT_TRUE(fs::exists(work_.path() / "restored" / "CO1" / "Company.cfg"));
}

TEST_P(BackupPlanTest, ARefusedLockLeavesNoArchiveButTheCommandStillFollows) {
  options_.SetBackUpByCommand(true);
  options_.SetCommandLineBackup(MarkerCommand());
  std::string held;
  ASSERT_TRUE(pGetLock(other_->system(), kLockScopeDataBackUp, nullptr, kLockWordDataBackup, true,
                       kLockDescFormCannotBeOpened, held, true));
  RecordedWarnings shown;
  const BackupPlanOutcome outcome = Run();
  EXPECT_TRUE(outcome.lockRefused);
  EXPECT_FALSE(outcome.archiveMade);
  EXPECT_FALSE(fs::exists(ExpectedArchive()));
  EXPECT_EQ(shown.warnings.size(), 1u);  // the clash, shown by the lock
  EXPECT_TRUE(services_.events.empty());
  EXPECT_TRUE(fs::exists(Marker()));
  pReleaseLock(other_->system(), held);
}

TEST_P(BackupPlanTest, AFailingArchiveOrCommandIsReportedAndLeavesNothingHeld) {
  options_.SetBackUpZipFileLoc((work_.path() / "no such folder").string());
  options_.SetBackUpByCommand(true);
  options_.SetCommandLineBackup("  /no/such/program --now");
  const BackupPlanOutcome outcome = Run();
  EXPECT_FALSE(outcome.archiveMade);
  ASSERT_EQ(host_.errors.size(), 2u);
  EXPECT_NE(host_.errors[0].find("cannot create the backup archive"), std::string::npos) << host_.errors[0];
  EXPECT_EQ(host_.errors[1], "Failed to execute   /no/such/program --now");
  EXPECT_TRUE(outcome.commandFailed);
  EXPECT_EQ(services_.events, std::vector<std::string>{"DATABACKUP: Data backup process and zipping has started"});
  EXPECT_TRUE(OtherGetsTheLock());
  EXPECT_EQ(GetSystemMajorOperation(&sys()), smoNone);

  // A command waited for fails on a non-zero exit status; an open quote never runs.
  for (const char* command : {"false", "touch \"unterminated"}) {
    host_.errors.clear();
    EXPECT_FALSE(RunBackupCommand(command, host_, true));
    EXPECT_EQ(host_.errors, std::vector<std::string>{"Failed to execute " + std::string(command)});
  }
}

TEST_P(BackupPlanTest, QuittingWithABackupNamesTheOtherOperators) {
  EXPECT_EQ(BackupTablesInUseWarning("Stock, Journal"),
            "cannot backup data while the following tables [Stock, Journal] are in use elsewhere");
  std::vector<std::string> ids;
  auto login = [&](TableSystem& system, const char* instance) {
    std::string id;
    ASSERT_TRUE(pGetLock(system, kLockScopeOperatorLogIn, nullptr, instance, true, "", id, true));
    ids.push_back(id);
  };
  // The same operator on another workstation is no other operator.
  login(sys(), "Sami\\OP1\\PC-1\\sami");
  login(other_->system(), "Sami\\OP1\\PC-2\\sami");
  EXPECT_EQ(OtherLoggedOperators(sys(), "OP1"), "");
  EXPECT_EQ(BackupOtherOperatorsWarning(OtherLoggedOperators(sys(), "OP1")),
            "cannot backup data while other operators [] are still logged in to the system");
  login(other_->system(), "Rana\\OP2\\PC-3\\rana");
  login(other_->system(), "Omar\\OP3");
  EXPECT_EQ(OtherLoggedOperators(sys(), "OP1"), "OP2, OP3");
  for (const std::string& id : ids) pReleaseLock(sys(), id);
}

TEST_P(BackupPlanTest, OnlyAnAdministratorSetsTheBackupCommand) {
  TCurrentOperator op;
  op.SetLogged("CLERK", "Clerk", "02", false, 0, 0);
  EXPECT_THROW(SetBackupCommandLine(options_, op, "rm -rf /"), TpExceptionRuntime);
  EXPECT_EQ(options_.CommandLineBackup(), "");
  op.SetLogged("ADMIN", "Admin", "01", true, 0, 0);
  SetBackupCommandLine(options_, op, "/opt/backup/copy-archives");
  EXPECT_EQ(options_.CommandLineBackup(), "/opt/backup/copy-archives");
}

TEST_P(BackupPlanTest, TheJobRunsThePlanWithoutAUser) {
  auto job = [&](std::string& messages) {
    std::ostringstream out;
    const int code = RunBackupJob(sys(), options_, {database().dataRoot(), {}}, work_.path(), out);
    messages = out.str();
    return code;
  };
  std::string messages;
  EXPECT_EQ(job(messages), bjeDone) << messages;
  EXPECT_TRUE(messages.ends_with(".zip\n")) << messages;
  EXPECT_TRUE(fs::exists(messages.substr(0, messages.size() - 1)));
  EXPECT_TRUE(host_.questions.empty());

  std::string held;
  ASSERT_TRUE(pGetLock(other_->system(), kLockScopeDataBackUp, nullptr, kLockWordDataBackup, true, "", held, true));
  EXPECT_EQ(job(messages), bjeLockRefused) << messages;
  pReleaseLock(other_->system(), held);

  options_.SetBackUpByCommand(true);
  options_.SetCommandLineBackup("false");
  EXPECT_EQ(job(messages), bjeCommandFailed);
  EXPECT_NE(messages.find("Failed to execute false"), std::string::npos) << messages;

  options_.SetBackUpNone(true);
  EXPECT_EQ(job(messages), bjeNoPlan);
  EXPECT_EQ(messages, "no data backup plan is specified within the system options\n");
}

TEST_P(BackupPlanTest, AnArchiveWithoutPasswordSaysSoWhileItIsMade) {
  options_.SetBackUpZipFilePassword("");
  ASSERT_TRUE(Run().archiveMade);
  EXPECT_EQ(host_.wait, (std::vector<std::string>{"Zipping Data Files in process...", "Please wait",
                                                  std::string(kBackupUnprotectedLine), "(closed)"}));
  std::ostringstream out;
  EXPECT_EQ(RunBackupJob(sys(), options_, {database().dataRoot(), {}}, work_.path(), out), bjeDone);
  EXPECT_NE(out.str().find(kBackupUnprotectedLine), std::string::npos) << out.str();
}

KELM_INSTANTIATE_ENGINE_TESTS(BackupPlanTest);

// ---- Quitting with a backup, without a window ------------------------------------

class ScriptedQuitHost final : public QuitWithBackupHost {
 public:
  bool yes = false, tablesFree = true;
  int logged = 1;
  std::function<void()> choose;  // what the operator picks in the backup plan settings
  std::vector<std::string> calls;
  bool AskYesNo(std::string_view question) override {
    calls.push_back("ask: " + std::string(question));
    return yes;
  }
  void ShowWarning(std::string_view message) override { calls.push_back("warn: " + std::string(message)); }
  bool ReleaseSharedTables(std::string& inUse) override {
    if (!tablesFree) inUse = "Journal";
    return tablesFree;
  }
  int LoggedOperators() override { return logged; }
  std::string OtherOperators() override { return "OP2"; }
  void ChooseBackupPlan() override {
    calls.emplace_back("choose");
    if (choose) choose();
  }
  void RunPlan() override { calls.emplace_back("run the plan"); }
};

TEST(QuitWithBackupTest, EachMethodAndAnswerEndsAsTheOperatorAsked) {
  TempDir dir;
  SettingsFile file((dir.path() / "settings").string());
  SecretStore secrets((dir.path() / "secret.key").string());
  const std::string ask = "ask: " + std::string(kNoBackupPlanQuestion);
  const std::string tables = "warn: " + BackupTablesInUseWarning("Journal");
  const std::string others = "warn: " + BackupOtherOperatorsWarning("OP2");
  enum Method { None, Manual, Zip };
  struct Case {
    const char* what;
    Method method;
    bool yes;
    std::function<void(TpSystemOptions&)> chosen;  // in the backup plan settings; none: cancelled
    bool tablesFree;
    int logged;
    std::vector<std::string> calls;
    QuitWithBackupResult result;
  };
  auto zip = [&](TpSystemOptions& o) {
    ASSERT_EQ(StoreBackupPlanChoice(o, {TBackUpMethod::Plan, dir.path().string(), "BK", "pw"}), "");
  };
  auto manual = [](TpSystemOptions& o) {
    ASSERT_EQ(StoreBackupPlanChoice(o, {TBackUpMethod::Manual, "", "", ""}), "");
  };
  const Case cases[] = {
      {"manual closes at once", Manual, true, {}, true, 1, {}, QuitWithBackupResult::Close},
      {"plan runs and closes", Zip, true, {}, true, 1, {"run the plan"}, QuitWithBackupResult::Close},
      {"plan, tables in use", Zip, true, {}, false, 1, {tables}, QuitWithBackupResult::Stay},
      {"plan, others logged in", Zip, true, {}, true, 2, {others}, QuitWithBackupResult::Stay},
      {"no plan, No", None, false, {}, true, 1, {ask}, QuitWithBackupResult::Close},
      {"no plan, Yes, cancelled", None, true, {}, true, 1, {ask, "choose"}, QuitWithBackupResult::Close},
      {"no plan, Yes, manual", None, true, manual, true, 1, {ask, "choose"}, QuitWithBackupResult::Close},
      {"no plan, Yes, a plan", None, true, zip, true, 1, {ask, "choose", "run the plan"},
       QuitWithBackupResult::Close},
      {"no plan, Yes, a plan, others", None, true, zip, true, 2, {ask, "choose", others},
       QuitWithBackupResult::Stay},
  };
  for (const Case& c : cases) {
    TpSystemOptions options(file, "U1", secrets);
    StoreBackupPlanChoice(options, {TBackUpMethod::None, "", "", ""});
    if (c.method == Manual) manual(options);
    if (c.method == Zip) zip(options);
    ScriptedQuitHost host;
    host.yes = c.yes;
    host.tablesFree = c.tablesFree;
    host.logged = c.logged;
    if (c.chosen) host.choose = [&] { c.chosen(options); };
    EXPECT_EQ(QuitWithBackup(options, host), c.result) << c.what;
    EXPECT_EQ(host.calls, c.calls) << c.what;
  }
}

TEST(QuitWithBackupTest, TheChosenPlanIsCheckedAndStored) {
  TempDir dir, archives;
  SettingsFile file((dir.path() / "settings").string());
  SecretStore secrets((dir.path() / "secret.key").string());
  {
    TpSystemOptions options(file, "U1", secrets);
    struct Refused {
      std::string folder, problem;
    } refused[] = {
        {"  ", std::string(kBackupFolderMissing)},
        {(archives.path() / "missing").string(),
         "the folder [" + (archives.path() / "missing").string() + "] of the backup archives does not exist"},
    };
    for (const Refused& r : refused) {
      EXPECT_EQ(StoreBackupPlanChoice(options, {TBackUpMethod::Plan, r.folder, "BK", "pw"}), r.problem);
      EXPECT_TRUE(options.BackUpNone());
    }
    EXPECT_EQ(StoreBackupPlanChoice(options, {TBackUpMethod::Plan, " " + archives.path().string(), " BK ", "p w"}),
              "");
  }
  TpSystemOptions reread(file, "U1", secrets);
  EXPECT_EQ(CurrentBackupPlanChoice(reread),
            (BackupPlanChoice{TBackUpMethod::Plan, archives.path().string(), "BK", "p w"}));
  EXPECT_TRUE(reread.BackUpByZipFile());
  EXPECT_FALSE(reread.BackUpNone());
  EXPECT_EQ(StoreBackupPlanChoice(reread, {TBackUpMethod::None, "", "", ""}), "");
  TpSystemOptions none(file, "U1", secrets);
  EXPECT_EQ(none.BackUpMethod(), TBackUpMethod::None);
}

}  // namespace
}  // namespace kelm::test
