// Work that changes several database files: a code changed across the
// global file and the companies', a deletion whose clean-up reaches them.
// On the embedded engine a stop at any sync of such work leaves data that
// is whole once the next start has completed what the stop cut; a failure
// before any file changed leaves nothing to complete.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "data/custom_table.h"
#include "data/engine/connection.h"
#include "data/engine/open_database.h"
#include "data/engine/statement.h"
#include "data/multi_file_work.h"
#include "support/kill_at_sync.h"
#include "table_test_support.h"

namespace kelm::test {
namespace {

using Texts = std::vector<std::string>;

class TTstWares : public TpGlobalTable {
  KELM_TABLE_CLASS(TTstWares, TpGlobalTable)

 public:
  enum : int { CODE, NAME };

 protected:
  TTstWares() = default;
  void DefineTableProps(TpTableProps& props) const override {
    inherited::DefineTableProps(props);
    props.BaseName = "Wares";
    props.Description = "test wares";
    props.Persistence = TblPrsCustom;
  }
  void DefineField(int fieldNo, const CompanyContext*) override {
    if (fieldNo == CODE) DefFldString("CODE", 8);
    if (fieldNo == NAME) DefFldString("NAME", 30, {frMainDescription});
  }
};

// In each company: WARE is cleared when its ware goes, a LINE goes with its ware.
class TTstWareUses : public TpCompanyTable {
  KELM_TABLE_CLASS(TTstWareUses, TpCompanyTable)

 public:
  enum : int { CODE, WARE, LINE };

 protected:
  TTstWareUses() = default;
  void DefineTableProps(TpTableProps& props) const override {
    inherited::DefineTableProps(props);
    props.BaseName = "WareUses";
    props.Description = "ware uses";
    props.Persistence = TblPrsUserData;
  }
  void DefineField(int fieldNo, const CompanyContext*) override {
    if (fieldNo == CODE) DefFldString("CODE", 8);
    if (fieldNo == WARE) DefFldStrRelated("WARE", TTstWares::StaticClass(), {}, TRelationOptions{roAllowEmptySlave},
                                          rfClearField);
    if (fieldNo == LINE) DefFldStrRelated("LINE", TTstWares::StaticClass(), {}, TRelationOptions{roAllowEmptySlave},
                                          rfDeleteRecord);
  }
};



// The files as the tests see them: the wares, then the uses of each company.
struct Snapshot {
  Texts wares, uses1, uses2;
  bool operator==(const Snapshot&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Snapshot& s) {
  auto list = [&](const Texts& t) {
    for (const auto& r : t) out << r << "; ";
  };
  out << "wares: ";
  list(s.wares);
  out << " uses1: ";
  list(s.uses1);
  out << " uses2: ";
  list(s.uses2);
  return out;
}

class MultiFileWorkTest : public TableFrameworkTest {
 protected:
  void SetUp() override {
    TableFrameworkTest::SetUp();
    if (IsSkipped()) return;
    c1_ = &AddCompany("C1", 1, {50});
    c2_ = &AddCompany("C2", 2, {50});
  }

  std::vector<const TpTableClass*> Classes() const {
    return {&TTstWares::StaticClass(), &TTstWareUses::StaticClass()};
  }
  std::vector<const CompanyContext*> Companies() const { return {c1_, c2_}; }

  // A session on a connection that syncs every commit, as the program's does.
  std::unique_ptr<TestSession> DurableSession() {
    db::EmbeddedSettings settings;
    settings.dataRoot = database().dataRoot();
    settings.synchronousFull = true;
    return std::make_unique<TestSession>(db::OpenEmbedded(settings), TUserOptionSet{50, 51}, Companies(), Classes());
  }

  void PutStartingData() {
    auto session = NewSession(Classes(), Companies());
    auto wares = TpCustomTable::Create<TTstWares>(session->system());
    auto uses1 = TpCustomTable::CreateCompany<TTstWareUses>(session->system(), *c1_);
    auto uses2 = TpCustomTable::CreateCompany<TTstWareUses>(session->system(), *c2_);
    for (TpCustomTable* t : std::vector<TpCustomTable*>{wares.get(), uses1.get(), uses2.get()}) t->ZapTable();
    PutTexts(*wares, {"K1", "first"});
    PutTexts(*wares, {"K2", "second"});
    PutTexts(*uses1, {"U1", "K1", ""});
    PutTexts(*uses1, {"U2", "K2", "K1"});
    PutTexts(*uses2, {"U1", "K1", "K2"});
    PutTexts(*uses2, {"U2", "", "K1"});
  }

  // What the files hold after a start-up completed the pending work.
  Snapshot AfterStartUp(int* pending = nullptr) {
    auto session = NewSession(Classes(), Companies());
    MultiFileWork::CompletePendingWork(session->system());
    if (pending) *pending = PendingIntents(session->system());
    auto wares = TpCustomTable::Create<TTstWares>(session->system());
    auto uses1 = TpCustomTable::CreateCompany<TTstWareUses>(session->system(), *c1_);
    auto uses2 = TpCustomTable::CreateCompany<TTstWareUses>(session->system(), *c2_);
    return Snapshot{RowTexts(*wares, 2), RowTexts(*uses1, 3), RowTexts(*uses2, 3)};
  }

  static int PendingIntents(TableSystem& system) {
    db::Connection& c = system.Connection();
    if (!c.TableExists(db::StorageScope::Global(), "_kelm_intents")) return 0;
    auto count = c.Prepare("SELECT count(*) FROM " + c.QualifiedName(db::StorageScope::Global(), "_kelm_intents"));
    return count->Step() ? static_cast<int>(count->Int(0)) : -1;
  }

  TestCompany* c1_ = nullptr;
  TestCompany* c2_ = nullptr;
};

const Snapshot kBefore{{"K1|first", "K2|second"}, {"U1|K1|", "U2|K2|K1"}, {"U1|K1|K2", "U2||K1"}};
const Snapshot kCodeChanged{{"K2|second", "N1|first"}, {"U1|N1|", "U2|K2|N1"}, {"U1|N1|K2", "U2||N1"}};
const Snapshot kDeleted{{"K2|second"}, {"U1||"}, {"U1||K2"}};

struct StoppedWork {
  const char* what;
  std::function<bool(TableSystem&)> work;  // true when the work was done
  Snapshot after;
};

const StoppedWork kStoppedWorks[] = {
    {"a global code changes in every company",
     [](TableSystem& system) {
       auto wares = TpCustomTable::Create<TTstWares>(system);
       wares->SetOrderPrimary();
       return wares->SeekExact({"K1"}) && wares->ChangePrimaryCodeValue("N1", true);
     },
     kCodeChanged},
    {"a global record goes with its clean-up in every company",
     [](TableSystem& system) {
       auto wares = TpCustomTable::Create<TTstWares>(system);
       wares->SetOrderPrimary();
       return wares->SeekExact({"K1"}) && wares->DeleteRecordAndCleanupRelations();
     },
     kDeleted},
};

// Both kinds of work on both engines, done without a stop.
TEST_P(MultiFileWorkTest, WorkOnSeveralFilesIsDoneWhole) {
  for (const StoppedWork& w : kStoppedWorks) {
    SCOPED_TRACE(w.what);
    PutStartingData();
    {
      auto session = NewSession(Classes(), Companies());
      EXPECT_TRUE(w.work(session->system()));
      EXPECT_TRUE(session->services().runtimeErrors.empty());
    }
    int pending = -1;
    EXPECT_EQ(AfterStartUp(&pending), w.after);
    EXPECT_EQ(pending, 0);
  }
}

// The first step fails: nothing changed anywhere and nothing is left to complete.
// A later step fails: the files done stay done, and the next run completes the rest
// once the fault is gone.
TEST_P(MultiFileWorkTest, AFailureBeforeAnyStepLeavesNothingAndALaterOneIsCompletedNextTime) {
  auto session = NewSession(Classes(), Companies());
  TableSystem& system = session->system();
  db::Connection& c = system.Connection();
  const std::string g = c.QualifiedName(db::StorageScope::Global(), "steps_g");
  system.EnsureCompanyOpen(*c1_);
  const std::string k = c.QualifiedName(db::StorageScope::Company("C1"), "steps_c");
  c.ExecuteScript("CREATE TABLE " + g + " (x integer)");
  c.ExecuteScript("CREATE TABLE " + k + " (x integer)");
  auto count = [&](const std::string& table) {
    auto st = c.Prepare("SELECT count(*) FROM " + table);
    st->Step();
    return st->Int(0);
  };
  bool failCompany = true;
  const MultiFileWork::Body body = [&](MultiFileWork& work) {
    work.Step("global", db::StorageScope::Global(), [&] { c.ExecuteScript("INSERT INTO " + g + " VALUES (1)"); });
    work.Step("company", db::StorageScope::Company("C1"), [&] {
      c.ExecuteScript("INSERT INTO " + k + " VALUES (1)");
      if (failCompany) throw std::runtime_error("injected failure");
    });
  };
  MultiFileWork::RegisterKind("test-two-steps", body);

  EXPECT_THROW(MultiFileWork::Run(system, "test-two-steps", {}, [&](MultiFileWork& work) {
                 work.Step("global", db::StorageScope::Global(), [] { throw std::runtime_error("first"); });
               }),
               std::runtime_error);
  EXPECT_EQ(PendingIntents(system), 0);
  EXPECT_EQ(count(g), 0);

  EXPECT_THROW(MultiFileWork::Run(system, "test-two-steps", {}, body), std::runtime_error);
  const bool embedded = c.engine() == db::EngineKind::SQLite;
  EXPECT_EQ(count(g), embedded ? 1 : 0);  // the server undoes the whole work
  EXPECT_EQ(count(k), 0);
  EXPECT_EQ(PendingIntents(system), embedded ? 1 : 0);

  failCompany = false;
  EXPECT_EQ(MultiFileWork::CompletePendingWork(system), embedded ? 1 : 0);
  EXPECT_EQ(count(g), embedded ? 1 : 0);  // the global step is not run twice
  EXPECT_EQ(count(k), embedded ? 1 : 0);
  EXPECT_EQ(PendingIntents(system), 0);
}

KELM_INSTANTIATE_ENGINE_TESTS(MultiFileWorkTest);

// The program stopped at each sync of the work in turn: after the next
// start the files hold either the data before or the data after, never a
// mix, and nothing is left pending.
class MultiFileWorkStopTest : public MultiFileWorkTest {};

TEST_P(MultiFileWorkStopTest, AStopAtAnySyncLeavesTheDataBeforeOrAfterOnceStartedAgain) {
  for (const StoppedWork& w : kStoppedWorks) {
    SCOPED_TRACE(w.what);
    int stops = 0;
    for (int n = 1; n < 500; ++n) {
      SCOPED_TRACE("stopped at sync " + std::to_string(n));
      PutStartingData();
      const SyncStop stop = RunStoppedAtSync(n, [&] {
        auto session = DurableSession();
        if (!w.work(session->system())) throw std::runtime_error("the work was refused");
      });
      int pending = -1;
      const Snapshot after = AfterStartUp(&pending);
      EXPECT_EQ(pending, 0);
      if (stop == SyncStop::Completed) {
        EXPECT_EQ(after, w.after);
        break;
      }
      ++stops;
      EXPECT_TRUE(after == kBefore || after == w.after) << after;
    }
    EXPECT_GT(stops, 3);  // the work did sync several files
  }
}

INSTANTIATE_TEST_SUITE_P(Embedded, MultiFileWorkStopTest, ::testing::Values(db::EngineKind::SQLite),
                         EngineParamName);

}  // namespace
}  // namespace kelm::test
