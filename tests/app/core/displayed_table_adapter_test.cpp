// The idle refresh on real table instances: a table shown by a window picks
// up other sessions' changes and stays on the record the operator was on.
#include <gtest/gtest.h>

#include "app/core/displayed_table_adapter.h"
#include "app/core/system_timers.h"
#include "data/engine/sql_dialect.h"
#include "data/core/table_test_support.h"

namespace kelm::test {
namespace {

class OneTableHost : public SystemTimerHost {
 public:
  explicit OneTableHost(DisplayedTable& table) : tables{&table} {}
  int LoggedInInstances() override { return 2; }
  bool ReportRunning() override { return false; }
  std::span<DisplayedTable* const> DataSources() override { return tables; }
  std::span<DisplayedTable* const> OpenTables() override { return tables; }
  void ReStampLocks() override {}
  void DebugTrace(std::string_view) override {}
  std::vector<DisplayedTable*> tables;
};

class FixedClock : public TimerClock {
 public:
  int64_t NowMs() const override { return 0; }
};

class DisplayedTableAdapterTest : public TableFrameworkTest {};

TEST_P(DisplayedTableAdapterTest, RefreshShowsOthersRowsAndKeepsTheRecord) {
  auto session = NewSession({&TTstCodes::StaticClass()});
  auto table = TpCustomTable::Create<TTstCodes>(session->system());
  for (const char* code : {"K1", "K2", "K3"}) {
    table->Append();
    table->FldWrString(TTstCodes::CODE, code);
    table->Post();
  }
  ASSERT_TRUE(table->SeekExact({"K2"}));
  DisplayedTableAdapter adapter(*table);
  OneTableHost host(adapter);
  FixedClock clock;
  SystemTimers timers(host, clock);

  // Another workstation adds a record.
  {
    auto other = database().Connect();
    auto insert = other->Prepare("INSERT INTO " + table->SQLTableName() + " (" + db::QuoteIdentifier("CODE") +
                                 ") VALUES ('K0')");
    insert->Step();
  }
  table->SetRefreshStatus(trsRefreshImmediate);
  timers.RaiseSomeTableNeedRefresh();
  EXPECT_FALSE(timers.RefreshAllTablesAttachedToDataSource());
  EXPECT_EQ(table->RefreshStatus(), trsRefreshNotNeeded);
  EXPECT_EQ(table->FldRdString(TTstCodes::CODE), "K2");
  EXPECT_EQ(table->GetRecordCount(), 4);

  // A record being edited is never refreshed under the operator's hands.
  table->Edit();
  table->SetRefreshStatus(trsRefreshImmediate);
  timers.RaiseSomeTableNeedRefresh();
  timers.RefreshAllTablesAttachedToDataSource();
  EXPECT_EQ(table->RefreshStatus(), trsRefreshImmediate);
  table->Cancel();
}

KELM_INSTANTIATE_ENGINE_TESTS(DisplayedTableAdapterTest);

}  // namespace
}  // namespace kelm::test
