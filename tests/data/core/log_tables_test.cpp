// The event and error logs on both engines: what an entry stores, and that an
// entry outlives the rollback of the transaction it was written in.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/engine/db_error.h"
#include "data/engine/sql_dialect.h"
#include "data/engine/statement.h"
#include "data/error_log.h"
#include "data/event_log.h"
#include "foundation/amount.h"
#include "foundation/debug_mode.h"
#include "foundation/program_exceptions.h"
#include "foundation/system_clock.h"
#include "support/recorded_warnings.h"
#include "table_test_support.h"

namespace kelm::test {
namespace {

using Row = std::vector<std::string>;

std::vector<Row> Select(db::Connection& conn, const std::string& sql) {
  std::vector<Row> rows;
  auto s = conn.Prepare(sql);
  while (s->Step()) {
    Row row;
    for (int c = 0; c < s->ColumnCount(); ++c) {
      if (s->Type(c) == db::Statement::ColumnType::Integer)
        row.push_back(std::to_string(s->Int(c)));
      else
        row.emplace_back(s->Text(c));
    }
    rows.push_back(std::move(row));
  }
  return rows;
}

class LogTablesTest : public TableFrameworkTest {
 protected:
  void SetUp() override {
    TableFrameworkTest::SetUp();
    if (IsSkipped()) return;
    session = NewSession({&TTblEventLog::StaticClass(), &TTblErrorLog::StaticClass()});
    context.computer = "WS-01";
    context.netLogon = "nadia";
    context.operatorCode = "NAD";
    context.company = "ACME";
    context.branch = "02";
    context.version = "2.0.1";
    context.engine = "test";
    context.today = [] { return int64_t{46000}; };
    context.timeOfDay = [] { return int64_t{3600}; };
    events = std::make_unique<TpEventLog>(
        OpenLogWriter(session->system(), TTblEventLog::StaticClass(), database().Connect(), context));
    errors = std::make_unique<TpErrorLog>(
        OpenLogWriter(session->system(), TTblErrorLog::StaticClass(), database().Connect(), context));
    InstallErrorLogSink(errors.get());
  }
  void TearDown() override {
    InstallErrorLogSink(nullptr);
    errors.reset();
    events.reset();
    session.reset();
    TableFrameworkTest::TearDown();
  }

  std::vector<Row> EventRows(const std::string& columns) {
    return Select(events->Writer().Connection(),
                  "SELECT " + columns + " FROM " + events->Writer().TableName() + " ORDER BY \"serial\"");
  }
  std::vector<Row> ErrorRows(const std::string& columns) {
    return Select(errors->Writer().Connection(),
                  "SELECT " + columns + " FROM " + errors->Writer().TableName() + " ORDER BY \"serial\"");
  }

  std::unique_ptr<TestSession> session;
  TpLogContext context;
  std::unique_ptr<TpEventLog> events;
  std::unique_ptr<TpErrorLog> errors;
};

TEST_P(LogTablesTest, AnErrorLoggedInARolledBackTransactionStays) {
  db::Connection& conn = session->system().Connection();
  const std::string business = conn.QualifiedName(db::StorageScope::Global(), "bizdata");
  conn.ExecuteScript("CREATE TABLE " + business + " (x integer)");
  {
    db::Transaction transaction(conn);
    conn.Prepare("INSERT INTO " + business + " VALUES (1)")->Execute();
    TpExceptionRuntime e = ExceptionRuntime("stock went negative", "Main.StockForm");
    EXPECT_STREQ(e.what(), "stock went negative");
  }  // rolled back
  errors->Writer().Flush();
  EXPECT_EQ(errors->Writer().PendingCount(), 0u);
  EXPECT_TRUE(Select(conn, "SELECT x FROM " + business).empty());
  EXPECT_EQ(ErrorRows("\"serial\", \"fulldesc\", \"isruntime\", \"objectid\", \"lifetime\", \"operator\""),
            (std::vector<Row>{{"1", "stock went negative", "1", "Main.StockForm", "730", "NAD"}}));
}

TEST_P(LogTablesTest, ADatabaseErrorLogsNoParameterValue) {
  db::Connection& conn = session->system().Connection();
  const std::string business = conn.QualifiedName(db::StorageScope::Global(), "secrets");
  conn.ExecuteScript("CREATE TABLE " + business + " (x varchar(20) PRIMARY KEY)");
  auto insert = conn.Prepare("INSERT INTO " + business + " VALUES (?)");
  insert->BindText(1, "s3cret-value");
  insert->Execute();
  insert->Reset();
  try {
    insert->Execute();
    FAIL() << "a duplicate was accepted";
  } catch (const db::DbError& e) {
    ErrorRuntimeLog(e.what());
  }
  std::vector<Row> rows = ErrorRows("\"fulldesc\", \"params1\", \"objectid\"");
  ASSERT_EQ(rows.size(), 1u);
  for (const std::string& value : rows[0]) EXPECT_EQ(value.find("s3cret"), std::string::npos) << value;
}

TEST_P(LogTablesTest, EventKindsGiveTextAndLifetime) {
  struct Case {
    int kind, lifeTime;
    const char* kindText;
    const char* stored;
  } cases[] = {
      {0, -1, "normal work", "100"},     {4, -1, "security critical", "0"}, {1, 365, "operating event", "365"},
      {2, -1, "operating serious", "0"}, {6, -1, "system abnormal", "1200"},
  };
  for (const Case& c : cases) events->LogEvent("Test", c.kind, true, "kind test", {}, c.lifeTime);
  std::vector<Row> rows = EventRows("\"kindnum\", \"kindtext\", \"lifetime\"");
  ASSERT_EQ(rows.size(), std::size(cases));
  for (std::size_t i = 0; i < rows.size(); ++i)
    EXPECT_EQ(rows[i], (Row{std::to_string(cases[i].kind), cases[i].kindText, cases[i].stored})) << i;
}

TEST_P(LogTablesTest, ArgumentsAndDescriptionAreStoredAsGiven) {
  using namespace amount_literals;
  events->LogEvent("Numbers", 1, true, "moved %d items worth %s", {12, 12.5_amt});
  events->LogEvent("LongIdentifier", 1, false, "first line\r\nsecond line", {});
  events->LogEvent("Strings", 1, true, "%s %s %s %s", {" a ", "b", "c", "d"});
  std::vector<Row> rows = EventRows(
      "\"eventid\", \"fulldesc\", \"paramn1\", \"paramn2\", \"params1\", \"params2\", \"params3\", \"company\", "
      "\"branch\", \"serial\"");
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[0][0], "Numbers");
  EXPECT_EQ(rows[0][2], "120000");  // 12.0000
  EXPECT_EQ(rows[0][3], "125000");  // 12.5000
  EXPECT_EQ(rows[1][0], "LongIden");
  EXPECT_EQ(rows[1][1], "first line, second line");
  EXPECT_EQ(rows[1][7], "");  // not company related: no company, the branch stays
  EXPECT_EQ(rows[1][8], "02");
  EXPECT_EQ(rows[0][7], "ACME");
  EXPECT_EQ((Row{rows[2][4], rows[2][5], rows[2][6]}), (Row{"a", "b", "c"}));
  EXPECT_EQ(rows[2][9], "3");
  EXPECT_EQ(ErrorRows("\"fulldesc\", \"isruntime\""),
            (std::vector<Row>{{"Log Entry < a  b c d>: too many Tpstring arguments", "0"}}));
}

TEST_P(LogTablesTest, AMissingArgumentKeepsTheRawDescription) {
  events->LogEvent("Missing", 1, true, "deleted %s", {});
  EXPECT_EQ(EventRows("\"fulldesc\""), (std::vector<Row>{{"deleted %s"}}));
  EXPECT_EQ(ErrorRows("\"fulldesc\""), (std::vector<Row>{{"Log Entry <deleted %s>: missing arguments"}}));
}

TEST_P(LogTablesTest, ClearLogLeavesOneEntryThatCountsTheFormerOnes) {
  for (int i = 0; i < 57; ++i) events->LogEvent("Fill", 0, true, "entry %d", {i});
  events->ClearLog();
  EXPECT_EQ(EventRows("\"eventid\", \"kindnum\", \"fulldesc\", \"lifetime\", \"company\", \"paramn1\""),
            (std::vector<Row>{{"ClearLog", "4", "cleared the system-events permanent log, which contained 57 entries",
                               "0", "", "570000"}}));
}

TEST_P(LogTablesTest, ClearLogRefusesWhileTheLogTableIsOpenHere) {
  for (int i = 0; i < 3; ++i) events->LogEvent("Fill", 0, true, "entry %d", {i});
  auto browser = TpCustomTable::Create<TTblEventLog>(session->system());
  browser->SetActive(true);
  std::string reason;
  EXPECT_FALSE(events->ClearLog(events->Writer(), TpEventLog::kDescription, reason));
  EXPECT_EQ(reason, "in use elsewhere here");
  EXPECT_EQ(EventRows("\"eventid\""), (std::vector<Row>{{"Fill"}, {"Fill"}, {"Fill"}}));

  browser->SetActive(false);
  EXPECT_TRUE(events->ClearLog(events->Writer(), TpEventLog::kDescription, reason));
  EXPECT_EQ(EventRows("\"eventid\""), (std::vector<Row>{{"ClearLog"}}));
}

TEST_P(LogTablesTest, ClearingAskedFirstEmptiesOnlyOnYes) {
  struct Case {
    bool answerYes, tableOpenHere;
    bool cleared;
    Row eventIds;
    std::vector<std::string> warnings;
  };
  const std::vector<Case> cases{
      {false, false, false, {"Fill", "Fill"}, {}},
      {true, false, true, {"ClearLog"}, {}},
      {true, true, false, {"Fill", "Fill"},
       {"the system-events permanent log was not cleared: in use elsewhere here"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.answerYes << c.tableOpenHere);
    events->Writer().Connection().Prepare("DELETE FROM " + events->Writer().TableName())->Execute();
    events->LogEvent("Fill", 0, true, "one", {});
    events->LogEvent("Fill", 0, true, "two", {});
    TestServices services;
    services.answerYes = c.answerYes;
    test::RecordedWarnings shown;
    std::unique_ptr<TpCustomTable> browser;
    if (c.tableOpenHere) {
      browser = TpCustomTable::Create<TTblEventLog>(session->system());
      browser->SetActive(true);
    }
    EXPECT_EQ(events->ZapTableAsk(services), c.cleared);
    EXPECT_EQ(services.questions, std::vector<std::string>{"Are you sure you want to delete all log-file contents?"});
    EXPECT_EQ(shown.warnings, c.warnings);
    Row ids;
    for (const Row& row : EventRows("\"eventid\"")) ids.push_back(row[0]);
    EXPECT_EQ(ids, c.eventIds);
  }
}

TEST_P(LogTablesTest, OnlyARunTimeErrorMakesCertificationDue) {
  ErrorProgramLog("wrong call");
  EXPECT_EQ(session->services().certificationRequests, 0);
  ErrorRuntimeLog("file damaged");
  EXPECT_EQ(session->services().certificationRequests, 1);
}

TEST_P(LogTablesTest, ANewLogRecordStartsWithTheDefaultLifetime) {
  auto table = TpCustomTable::Create<TTblEventLog>(session->system());
  table->SetActive(true);
  table->Append();
  EXPECT_EQ(table->FldRdInteger(TTblCustomLog::LIFETIME), 180);
  table->Cancel();
}

TEST_P(LogTablesTest, ASystemAbortAsksTheApplicationToEnd) {
  EXPECT_THROW(ExceptionProgramFmtSystemAbort("register %s lost", {"X"}), TpSilentAbort);
  EXPECT_EQ(ErrorRows("\"fulldesc\", \"isruntime\""), (std::vector<Row>{{"register X lost", "0"}}));
  EXPECT_EQ(session->services().fatalStops, std::vector<std::string>{"register X lost"});
}

TEST_P(LogTablesTest, TheFrameworkLogsThroughTheLogs) {
  LoggingDataServices services(*events, *errors);
  // Debug mode shows diagnostics only: the operator gains no rights from it.
  InMemoryUserSettings settings;
  settings.WriteInteger(kDebugModeSetting, 0);
  TpDebugMode debugMode(settings, [] { return int64_t{46000}; }, false);
  InstallDebugMode(&debugMode);
  EXPECT_TRUE(IsDebugModeActive());
  EXPECT_FALSE(services.CurrentOperatorIsAdministrator());
  InstallDebugMode(nullptr);

  services.LogEvent("Reindex", kEventKindOperatingEvent, true, "rebuilt 100% of the indexes");
  services.LogProgramError("wrong call");
  EXPECT_EQ(EventRows("\"eventid\", \"fulldesc\""), (std::vector<Row>{{"Reindex", "rebuilt 100% of the indexes"}}));
  EXPECT_EQ(ErrorRows("\"fulldesc\", \"isruntime\""), (std::vector<Row>{{"wrong call", "0"}}));
}

TEST_P(LogTablesTest, CertificationExpiresRecordsAfterTheirLastDay) {
  const int64_t today = static_cast<int64_t>(SystemDate());
  context.today = [today] { return today - 100; };
  events->LogEvent("LastDay", 1, true, "kept: today is its last day", {}, 100);
  events->LogEvent("Expired", 1, true, "gone: its last day was yesterday", {}, 99);
  events->LogEvent("Forever", 4, true, "kept for ever", {});
  auto table = TpCustomTable::Create<TTblEventLog>(session->system());
  table->SetCertifyStage(csWithinRecords);
  table->First();
  while (table->HasRecord()) {
    table->BeforeCertifyRecord();
    if (table->CertifyRecord()) {
      table->Next();
    }
    if (table->Eof()) break;
  }
  table->SetCertifyStage(csAfterRecords);
  EXPECT_EQ(EventRows("\"eventid\""), (std::vector<Row>{{"LastDay"}, {"Forever"}}));
}

KELM_INSTANTIATE_ENGINE_TESTS(LogTablesTest);

}  // namespace
}  // namespace kelm::test
