#include "data/net_locks.h"

#include <barrier>
#include <chrono>
#include <thread>

#include "data/engine/connection.h"
#include "data/engine/statement.h"
#include "data/lock_clock.h"
#include "data/table_register.h"
#include "data/table_registration.h"
#include "foundation/multi_language.h"
#include "table_test_support.h"

namespace kelm::test {
namespace {

// 16 December 2026 at noon.
const int64_t kNow = TLockClock::ToMs(46372.5);

class LockServices : public TestServices {
 public:
  std::string operatorCode = "ADMIN";
  int eventsBeforeFailure = -1;  // the event log fails after that many events (-1: never)
  std::string CurrentOperatorCode() const override { return operatorCode; }
  void LogEvent(std::string_view code, int kind, bool companyRelated, std::string_view text) override {
    if (eventsBeforeFailure >= 0 && static_cast<int>(events.size()) >= eventsBeforeFailure)
      throw TpExceptionRuntime("event log unavailable");
    TestServices::LogEvent(code, kind, companyRelated, text);
  }
};

class NetLocksTest : public TableFrameworkTest {
 protected:
  void SetUp() override {
    TableFrameworkTest::SetUp();
    if (IsSkipped()) return;
    coA_ = &AddCompany("coa", 1, {});
    coB_ = &AddCompany("COB", 2, {});
    session_ = Session(services_);
    Locks();  // the table is created now, not inside a test's counts of events
    services_.ClearLogs();
    clockGuard_ = std::make_unique<LockClockGuard>(clock_);
  }
  void TearDown() override {
    clockGuard_.reset();
    session_.reset();
    TableFrameworkTest::TearDown();
  }

  std::unique_ptr<TestSession> Session(LockServices& services) {
    auto session = NewSession({&TTblNetLocks::StaticClass()}, {coA_, coB_});
    session->system().SetServices(services);
    return session;
  }
  TableSystem& sys() { return session_->system(); }
  std::string LockTable() { return TpCustomTable::TablePhysicalName(TTblNetLocks::StaticClass()); }
  int64_t Locks() {
    sys().FindRegister(TTblNetLocks::StaticClass()).GetPublicTable();
    return CountRows(LockTable());
  }

  // A lock of another program instance, stamped `age` seconds before now.
  void AddForeignLock(std::string_view scope, std::string_view company, std::string_view instance, bool exclusive,
                      int64_t age, std::string_view oper = "SAMI", std::string_view computer = "PC-7") {
    sys().FindRegister(TTblNetLocks::StaticClass()).GetPublicTable();
    auto s = sys().Connection().Prepare(
        "INSERT INTO " + LockTable() +
        " (lockid, lockscope, company, instanceinfo, isexclusive, opercode, computername, netlogon, description, "
        "locktimestamp, timezonebias) VALUES (?, ?, ?, ?, ?, ?, ?, 'sami', '', ?, 120)");
    s->BindText(1, "{FOREIGN-" + std::to_string(++foreign_) + "}");
    s->BindText(2, scope);
    s->BindText(3, company);
    s->BindText(4, instance);
    s->BindInt(5, exclusive ? 1 : 0);
    s->BindText(6, oper);
    s->BindText(7, computer);
    s->BindInt(8, kNow - age * 1000);
    s->Execute();
  }

  bool Get(std::string_view scope, const CompanyContext* company, std::string_view instance, bool exclusive,
           std::string* id = nullptr, bool quiet = true) {
    std::string lockId;
    const bool granted = pGetLock(sys(), scope, company, instance, exclusive, "", lockId, quiet);
    EXPECT_EQ(granted, !lockId.empty());
    if (id) *id = lockId;
    return granted;
  }

  LockServices services_;
  TSettableLockClock clock_{kNow};
  std::unique_ptr<LockClockGuard> clockGuard_;
  TestCompany* coA_ = nullptr;
  TestCompany* coB_ = nullptr;
  std::unique_ptr<TestSession> session_;
  int foreign_ = 0;
};

TEST_P(NetLocksTest, TheLockTableIsRegisteredFirst) {
  DataServices services;
  TableSystem system(database().Connect(), services);
  RegisterTableClasses(system);
  ASSERT_FALSE(system.TableClasses().empty());
  EXPECT_EQ(system.TableClasses().front(), &TTblNetLocks::StaticClass());
}

TEST_P(NetLocksTest, ClashesFollowScopeTextCompanyAndKind) {
  struct Case {
    std::string name;
    std::string heldScope, heldCompany, heldText;
    bool heldExclusive;
    std::string scope;
    const CompanyContext* company;
    std::string text;
    bool exclusive, granted;
  };
  const Case cases[] = {
      {"shared and shared", "Stock Rebuild", "COA", "stock-rebuild", false, "Stock Rebuild", coA_, "stock-rebuild",
       false, true},
      {"shared then exclusive", "Stock Rebuild", "COA", "stock-rebuild", false, "Stock Rebuild", coA_,
       "stock-rebuild", true, false},
      {"exclusive then shared", "Stock Rebuild", "COA", "stock-rebuild", true, "Stock Rebuild", coA_,
       "stock-rebuild", false, false},
      {"exclusive and exclusive", "Stock Rebuild", "COA", "stock-rebuild", true, "Stock Rebuild", coA_,
       "stock-rebuild", true, false},
      {"other company", "Stock Rebuild", "COA", "stock-rebuild", true, "Stock Rebuild", coB_, "stock-rebuild", true,
       true},
      {"request without company", "Data BackUp", "COB", "data backup", false, "Data BackUp", nullptr, "data backup",
       true, false},
      {"lock without company", "Data BackUp", "", "data backup", true, "Data BackUp", coB_, "data backup", false,
       false},
      {"two vouchers", "JOURNAL-VOUCHER", "COA", "<JrnlDoc>.01000100", true, "JOURNAL-VOUCHER", coA_,
       "<JrnlDoc>.01000200", true, true},
      {"empty text meets all", "JOURNAL-VOUCHER", "COA", "<JrnlDoc>.01000100", true, "JOURNAL-VOUCHER", coA_, "",
       true, false},
      {"case and prefix", "JOURNAL-VOUCHER", "COA", "<JRNLDOC>.01000100", true, "journal-voucher", coA_,
       "<JrnlDoc>.01", true, false},
      {"other scope", "SALES-INVOICE", "COA", "<SalesInv>.01000100", true, "PURCHASE", coA_, "<SalesInv>.01000100",
       true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TTblNetLocks::DeleteAllLocks(sys(), true, false);
    AddForeignLock(c.heldScope, c.heldCompany, c.heldText, c.heldExclusive, 10);
    EXPECT_EQ(Get(c.scope, c.company, c.text, c.exclusive), c.granted);
    EXPECT_EQ(Locks(), c.granted ? 2 : 1);  // a refused request leaves nothing behind
  }
  EXPECT_TRUE(services_.warnings.empty());
}

TEST_P(NetLocksTest, AHolderIsAliveFor540SecondsAfterItsStamp) {
  struct Case {
    int64_t stampMs, nowMs;
    bool alive;
    int64_t elapsed;
  };
  const Case cases[] = {
      {kNow - 540'000, kNow, true, 540},
      {kNow - 540'999, kNow, true, 540},
      {kNow - 541'000, kNow, false, 541},
      {kNow + 60'000, kNow, true, 0},
  };
  for (const Case& c : cases) {
    int64_t elapsed = -1;
    EXPECT_EQ(LockOwnerStillAlive(c.stampMs, c.nowMs, elapsed), c.alive) << c.stampMs - c.nowMs;
    EXPECT_EQ(elapsed, c.elapsed);
  }

  AddForeignLock("Accounting Rebuild", "COA", "accounting-rebuild", true, 540);
  EXPECT_FALSE(Get("Accounting Rebuild", coA_, "accounting-rebuild", false));
  EXPECT_EQ(Locks(), 1);
  clock_.AdvanceSeconds(1);
  EXPECT_TRUE(Get("Accounting Rebuild", coA_, "accounting-rebuild", false));
  EXPECT_EQ(Locks(), 1);  // the stale lock is gone, ours is there
  EXPECT_EQ(services_.events, std::vector<std::string>{});
}

TEST_P(NetLocksTest, AGoneHolderIsClearedAndItsLoginLogged) {
  AddForeignLock("Operator-Log-In", "COA", "Sami\\SAMI\\PC-7\\COA\\1", true, 541);
  AddForeignLock("Operator-Log-In", "COB", "Rana\\RANA\\PC-2\\COB\\2", true, 30);
  std::vector<TLoggerOperInfo> holders;
  EXPECT_EQ(GetNbrOfLocksOnScope(sys(), "Operator-Log-In", holders, false, nullptr), 1);
  ASSERT_EQ(holders.size(), 1u);
  EXPECT_EQ(holders[0].OperCurrComp, "COB");
  EXPECT_EQ(holders[0].OperCode, "SAMI");
  EXPECT_EQ(holders[0].OperComputerName, "PC-7");
  EXPECT_EQ(holders[0].OperNetLogon, "sami");
  EXPECT_EQ(Locks(), 1);
  ASSERT_EQ(services_.events.size(), 1u);
  EXPECT_EQ(services_.events[0],
            "NETLOCKS: Abnormal log-out from the system by user: [Sami\\SAMI\\PC-7\\COA\\1]. Lock record last "
            "stamped at 16/12/2026 11:50:59 while current server date-time is 16/12/2026 12:00:00");

  // Acquisition clears a gone holder as well.
  AddForeignLock("Operator-Log-In", "COA", "Sami", true, 600);
  EXPECT_TRUE(Get("Operator-Log-In", coA_, "Sami", true));
  EXPECT_EQ(services_.events.size(), 2u);
  EXPECT_EQ(GetNbrOfLocksOnScope(sys(), "Operator-Log-In", holders, true, coA_), 1);
  EXPECT_EQ(GetNbrOfLocksOnScope(sys(), "Operator-Log-In", holders, true, coB_), 1);
  EXPECT_EQ(GetNbrOfLocksOnScope(sys(), "Operator-Log-In", holders, false, nullptr), 2);
}

TEST_P(NetLocksTest, AFailureHalfWayLeavesTheTableAsItWas) {
  AddForeignLock("Operator-Log-In", "COA", "Sami", true, 600);
  AddForeignLock("Operator-Log-In", "COA", "Samir", true, 700);
  services_.eventsBeforeFailure = 1;  // the first stale lock is cleared, the second fails
  std::string id;
  EXPECT_THROW(pGetLock(sys(), "Operator-Log-In", coA_, "Sam", true, "", id, true), TpExceptionRuntime);
  EXPECT_TRUE(id.empty());
  EXPECT_EQ(Locks(), 2);
  services_.ClearLogs();
  std::vector<TLoggerOperInfo> holders;
  EXPECT_THROW(GetNbrOfLocksOnScope(sys(), "Operator-Log-In", holders, false, nullptr), TpExceptionRuntime);
  EXPECT_EQ(Locks(), 2);
  services_.eventsBeforeFailure = -1;
  services_.ClearLogs();
  EXPECT_TRUE(pGetLock(sys(), "Operator-Log-In", coA_, "Sam", true, "", id, true));
  EXPECT_EQ(Locks(), 1);
  EXPECT_EQ(services_.events.size(), 2u);
}

TEST_P(NetLocksTest, TheRefusalTellsWhoHoldsItAndWhenItExpires) {
  const std::string head =
      "You can not edit\\delete JOURNAL-VOUCHER [<JrnlDoc>.01000100] right now. Operator [SAMI] operating on "
      "computer [PC-7] is currently working on it. ";
  const auto tail = [](int minutes) {
    return "\r\n\r\nThe lock might be pending due to a previous crash in the system. KELM2 will auto-delete it after " +
           std::to_string(minutes) + " minutes. ";
  };
  struct Case {
    int64_t age;
    std::string expected;
  };
  const Case cases[] = {
      {200, head + " " + tail(6) + " "},
      {150, head + "  "},
      {180, head + "  "},
      {530, head + " " + tail(1) + " "},
      {450, head + " " + tail(2) + " "},  // 1.5 minutes: halves go to even
      {360, head + " " + tail(3) + " "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.age);
    TTblNetLocks::DeleteAllLocks(sys(), true, false);
    services_.ClearLogs();
    AddForeignLock("JOURNAL-VOUCHER", "COA", "<JrnlDoc>.01000100", true, c.age);
    EXPECT_FALSE(Get("JOURNAL-VOUCHER", coA_, "<JrnlDoc>.01000100", true, nullptr, false));
    EXPECT_EQ(services_.warnings, std::vector<std::string>{c.expected});
  }
  services_.ClearLogs();
  EXPECT_FALSE(Get("JOURNAL-VOUCHER", coA_, "<JrnlDoc>.01000100", true, nullptr, true));
  EXPECT_TRUE(services_.warnings.empty());
  EXPECT_EQ(Locks(), 1);
}

TEST_P(NetLocksTest, TwoSessionsRacingForOneScopeAreNeverBothGranted) {
  LockServices otherServices;
  auto other = Session(otherServices);
  TableSystem* systems[] = {&sys(), &other->system()};
  for (TableSystem* s : systems) s->FindRegister(TTblNetLocks::StaticClass()).GetPublicTable();
  TServerLockClock server;  // the real clock: both sessions read the server's
  LockClockGuard useServer(server);

  const auto started = std::chrono::steady_clock::now();
  constexpr int kIterations = 1000;
  std::barrier sync(2);
  bool granted[2] = {};
  std::string ids[2];
  int bothGranted = 0, noneGranted = 0, iterations = 0;
  bool stop = false;
  auto run = [&](int side) {
    for (int i = 0; i < kIterations; ++i) {
      sync.arrive_and_wait();
      granted[side] = pGetLock(*systems[side], "Stock Rebuild", coA_, "stock-rebuild", true, "", ids[side], true);
      sync.arrive_and_wait();
      if (side == 0) {
        ++iterations;
        if (granted[0] && granted[1]) ++bothGranted;
        if (!granted[0] && !granted[1]) ++noneGranted;
      }
      sync.arrive_and_wait();
      if (granted[side]) pReleaseLock(*systems[side], ids[side]);
      // Stop both sides together once the test has run long enough.
      const bool late = std::chrono::steady_clock::now() - started > std::chrono::seconds(6);
      sync.arrive_and_wait();
      if (late && side == 0) stop = true;
      sync.arrive_and_wait();
      if (stop) break;
    }
  };
  std::thread second(run, 1);
  run(0);
  second.join();
  EXPECT_GT(iterations, 50);
  EXPECT_EQ(bothGranted, 0);
  EXPECT_EQ(noneGranted, 0);
  EXPECT_EQ(Locks(), 0);
}

TEST_P(NetLocksTest, MajorOperationsAndWindowsExcludeEachOther) {
  // The renumbering semaphore: each window of a company holds the scope
  // shared; the operation takes it exclusively.
  struct Case {
    const char *scope, *word;
  };
  const Case cases[] = {
      {kLockScopeJournalRenumbering, kLockWordRenumbering},
      {kLockScopeGovBudgetRebuild, kLockWordGovBudgetRebuild},
      {kLockScopeFixedAssetsRebuild, kLockWordFixedAssetsRebuild},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.scope);
    std::string windowA, windowB, windowA2, operation;
    ASSERT_TRUE(Get(c.scope, coA_, c.word, false, &windowA));
    ASSERT_TRUE(Get(c.scope, coA_, c.word, false, &windowA2));
    ASSERT_TRUE(Get(c.scope, coB_, c.word, false, &windowB));
    EXPECT_FALSE(Get(c.scope, coA_, c.word, true));
    pReleaseLock(sys(), windowA);
    EXPECT_FALSE(Get(c.scope, coA_, c.word, true));
    pReleaseLock(sys(), windowA2);
    ASSERT_TRUE(Get(c.scope, coA_, c.word, true, &operation));  // company B's window does not matter
    EXPECT_FALSE(Get(c.scope, coA_, c.word, false));             // no window of A opens meanwhile
    EXPECT_TRUE(Get(c.scope, coB_, c.word, false, &windowB));
    pReleaseLock(sys(), operation);
    EXPECT_TRUE(Get(c.scope, coA_, c.word, false));
    TTblNetLocks::DeleteAllLocks(sys(), true, false);
  }
}

TEST_P(NetLocksTest, ReleaseAndReStampKeepOnlyOwnLocks) {
  std::string id;
  ASSERT_TRUE(Get("Inventory Taking", coA_, "physical-inventory", true, &id));
  EXPECT_EQ(id.size(), 38u);
  EXPECT_EQ(id.front(), '{');
  EXPECT_EQ(id.back(), '}');
  EXPECT_EQ(HeldLockIds().back(), id);

  // Re-stamped every 180 seconds, the lock never goes stale; the company follows the current one.
  sys().SetCurrentCompany(coB_);
  for (int i = 0; i < 5; ++i) {
    clock_.AdvanceSeconds(kLockReStampSeconds);
    ReStampLocks(sys());
  }
  std::vector<TLoggerOperInfo> holders;
  EXPECT_EQ(GetNbrOfLocksOnScope(sys(), "Inventory Taking", holders, true, coB_), 1);
  ASSERT_EQ(holders.size(), 1u);
  EXPECT_EQ(holders[0].OperCode, "ADMIN");

  EXPECT_TRUE(TTblNetLocks::InstanceInfoExistsForOperLogLock(sys(), "physical-inventory"));
  EXPECT_FALSE(TTblNetLocks::InstanceInfoExistsForOperLogLock(sys(), "physical"));
  pReleaseLock(sys(), "   ");
  EXPECT_EQ(Locks(), 1);
  pReleaseLock(sys(), " " + id + " ");
  EXPECT_EQ(Locks(), 0);
  EXPECT_TRUE(HeldLockIds().empty() || HeldLockIds().back() != id);
  pReleaseLock(sys(), id);  // already gone: nothing said
  EXPECT_TRUE(services_.warnings.empty());
}

TEST_P(NetLocksTest, TheScopeOrderRangesOnScopeAndKind) {
  AddForeignLock("Autocopy", "", "auto-copy", false, 5);
  AddForeignLock("Autocopy", "", "auto-copy", true, 5);
  AddForeignLock("Data BackUp", "", "data backup", true, 5);
  auto table = TpCustomTable::Create<TTblNetLocks>(sys());
  struct Case {
    bool exclusiveOnly;
    int64_t count;
  };
  for (const Case c : {Case{false, 2}, Case{true, 1}}) {
    table->SetOrderByLockScope("Autocopy", c.exclusiveOnly);
    EXPECT_EQ(table->GetRecordCount(), c.count);
    EXPECT_EQ(table->FldRdString(TTblNetLocks::LOCKSCOPE), "Autocopy");
  }
}

TEST_P(NetLocksTest, TheStartUpReindexKeepsTheLocks) {
  AddForeignLock("Operator-Log-In", "COA", "Sami", true, 5);
  TpTableRegister& reg = sys().FindRegister(TTblNetLocks::StaticClass());
  std::vector<std::string> report;
  sys().SetRestructureReport([&](const TpCustomTable&, std::string_view line) { report.emplace_back(line); });
  ReIndexNetLocksTable(sys(), false);
  EXPECT_NE(reg.FPublicTable(), nullptr);
  EXPECT_TRUE(report.empty());
  ReIndexNetLocksTable(sys(), true);
  EXPECT_FALSE(report.empty());
  EXPECT_EQ(reg.FPublicTable(), nullptr);
  EXPECT_EQ(Locks(), 1);
  EXPECT_FALSE(reg.GetPublicTable().GetMustReindexFile());
  EXPECT_TRUE(services_.runtimeErrors.empty());
}

TEST_P(NetLocksTest, DeletingAllLocksIsAnAdministratorsLoggedAction) {
  EXPECT_EQ(Locks(), 0);
  TTblNetLocks::DeleteAllLocks(sys(), false, true);
  EXPECT_EQ(services_.warnings, std::vector<std::string>{"there are no locks to be deleted throughout the system."});

  AddForeignLock("Operator-Log-In", "COA", "Sami", true, 5);
  AddForeignLock("Operator-Log-In", "COB", "Rana", true, 5);
  AddForeignLock("SALES-INVOICE", "COA", "<SalesInv>.1", true, 5);
  AddForeignLock("Data BackUp", "", "data backup", false, 5);

  services_.ClearLogs();
  services_.administrator = false;
  TTblNetLocks::DeleteAllLocks(sys(), false, true);
  EXPECT_EQ(services_.warnings, std::vector<std::string>{"Only an administrator can delete all locks."});
  EXPECT_EQ(Locks(), 4);

  services_.ClearLogs();
  services_.administrator = true;
  services_.answerYes = false;
  TTblNetLocks::DeleteAllLocks(sys(), false, true);
  EXPECT_EQ(services_.questions,
            std::vector<std::string>{"all locks that have been set throughout the system will be deleted. Continue? "});
  EXPECT_EQ(Locks(), 4);
  EXPECT_TRUE(services_.events.empty());

  services_.ClearLogs();
  services_.answerYes = true;
  TTblNetLocks::DeleteAllLocks(sys(), false, true);
  EXPECT_EQ(Locks(), 2);
  std::vector<TLoggerOperInfo> holders;
  EXPECT_EQ(GetNbrOfLocksOnScope(sys(), "Operator-Log-In", holders, false, nullptr), 2);
  EXPECT_EQ(services_.warnings, std::vector<std::string>{"all locks deleted"});
  EXPECT_EQ(services_.events,
            std::vector<std::string>{"NETLOCKS: All locks deleted except log-in locks by operator [ADMIN]: 2 lock records"});

  // The last instance shutting down empties the table without asking.
  services_.ClearLogs();
  services_.administrator = false;
  TTblNetLocks::DeleteAllLocks(sys(), true, false);
  EXPECT_EQ(Locks(), 0);
  EXPECT_TRUE(services_.questions.empty());
  EXPECT_TRUE(services_.warnings.empty());
  EXPECT_EQ(services_.events.size(), 1u);
}

// The warnings and the question reach the operator in the interface language.
TEST_P(NetLocksTest, DeletingAllLocksSpeaksTheInterfaceLanguage) {
  struct Environment : MultiLanguageEnvironment {
    UserSettings& Settings() override { return settings; }
    TranslationStore* LanguageTable() override { return &table; }
    InMemoryUserSettings settings;
    InMemoryTranslationStore table{false, 2612};
  } environment;
  const std::pair<const char*, const char*> texts[] = {
      {"there are no locks to be deleted throughout the system", "il n'y a aucun verrou à supprimer"},
      {"all locks that have been set throughout the system will be deleted. Continue?", "tout supprimer ? Continuer ?"},
      {"all locks deleted", "tous les verrous ont été supprimés"}};
  for (const auto& [english, french] : texts) environment.table.Append({0, english, french, "", "", 0, ""});
  TpMultiLanguage language(environment);
  language.SetInterfaceLanguage(InterfaceLanguageFrench);
  InstallMultiLanguage(&language);
  services_.administrator = true;
  services_.answerYes = true;
  TTblNetLocks::DeleteAllLocks(sys(), false, true);
  AddForeignLock("SALES-INVOICE", "COA", "<SalesInv>.1", true, 5);
  TTblNetLocks::DeleteAllLocks(sys(), false, true);
  InstallMultiLanguage(nullptr);
  EXPECT_EQ(services_.warnings,
            (std::vector<std::string>{"il n'y a aucun verrou à supprimer.", "tous les verrous ont été supprimés"}));
  EXPECT_EQ(services_.questions, std::vector<std::string>{"tout supprimer ? Continuer ? "});
  EXPECT_EQ(Locks(), 0);
}

TEST_P(NetLocksTest, TextsBeyondTheirWidthAreRefused) {
  const std::string scope33(33, 'S'), text101(101, 'T'), desc51(51, 'D');
  struct Case {
    std::string scope, text, description, expected;
  };
  const Case cases[] = {
      {scope33, "x", "", "The lock cannot be taken: its scope [" + scope33 + "] is longer than 32 characters."},
      {"JOURNAL-VOUCHER", text101, "",
       "The lock cannot be taken: its instance text [" + text101 + "] is longer than 100 characters."},
      {"JOURNAL-VOUCHER", "x", desc51,
       "The lock cannot be taken: its description [" + desc51 + "] is longer than 50 characters."},
  };
  for (const Case& c : cases) {
    services_.ClearLogs();
    std::string id = "old";
    EXPECT_FALSE(pGetLock(sys(), c.scope, coA_, c.text, true, c.description, id, false));
    EXPECT_TRUE(id.empty());
    EXPECT_EQ(services_.warnings, std::vector<std::string>{c.expected});
  }
  // Full widths, counted in characters, are taken.
  std::string id;
  EXPECT_TRUE(pGetLock(sys(), std::string(32, 'S'), coA_, [] {
                         std::string arabic;
                         for (int i = 0; i < 100; ++i) arabic += "\u0639";
                         return arabic;
                       }(), true,
                       "Form cannot be opened", id, false));
  services_.operatorCode = "TOOLONGCODE";
  EXPECT_FALSE(Get("JOURNAL-VOUCHER", coA_, "y", true));
  EXPECT_EQ(Locks(), 1);
}

KELM_INSTANTIATE_ENGINE_TESTS(NetLocksTest);

}  // namespace
}  // namespace kelm::test
