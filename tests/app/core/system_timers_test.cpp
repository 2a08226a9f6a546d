// The idle ping, the idle refresh of displayed tables and the lock re-stamp.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "app/core/system_timers.h"

namespace kelm {
namespace {

class FakeTable : public DisplayedTable {
 public:
  explicit FakeTable(std::string name, std::vector<TpKey> key = {"K1"}) : name_(std::move(name)), key_(std::move(key)) {}
  std::string Name() const override { return name_; }
  bool IsBufferTable() const override { return buffer; }
  bool AutoRefreshDisabled() const override { return autoRefreshDisabled; }
  TTableRefreshStatus RefreshStatus() const override { return status; }
  void SetRefreshStatus(TTableRefreshStatus s) override { status = s; }
  bool IsEditing() const override { return editing; }
  std::vector<TpKey> CurrentIndexValues() override { return key_; }
  void Refresh() override {
    ++refreshes;
    moved = true;  // a refresh loses the position
  }
  bool FindKeyOptimized(TpKeys keys) override {
    sought.assign(keys.begin(), keys.end());
    moved = false;
    return true;
  }
  bool PartnerClassIs(const DisplayedTable& other) const override { return partnerOf == &other; }
  const DisplayedTable* MasterTable() const override { return master; }

  bool buffer = false, autoRefreshDisabled = false, editing = false, moved = false;
  TTableRefreshStatus status = trsRefreshNotNeeded;
  int refreshes = 0;
  std::vector<TpKey> sought;
  const DisplayedTable* partnerOf = nullptr;
  const DisplayedTable* master = nullptr;

 private:
  std::string name_;
  std::vector<TpKey> key_;
};

class FakeHost : public SystemTimerHost {
 public:
  int LoggedInInstances() override { return loggedIn; }
  bool ReportRunning() override { return reportRunning; }
  std::span<DisplayedTable* const> DataSources() override { return sources; }
  std::span<DisplayedTable* const> OpenTables() override { return open; }
  void ReStampLocks() override { ++restamps; }
  void DebugTrace(std::string_view line) override { traces.emplace_back(line); }

  int loggedIn = 2;
  bool reportRunning = false;
  int restamps = 0;
  std::vector<DisplayedTable*> sources, open;
  std::vector<std::string> traces;
};

class TestClock : public TimerClock {
 public:
  int64_t NowMs() const override { return now; }
  int64_t now = 1'000'000;
};

class SystemTimersTest : public ::testing::Test {
 protected:
  FakeTable* AddSource(std::string name, std::vector<TpKey> key = {"K1"}) {
    tables_.push_back(std::make_unique<FakeTable>(std::move(name), std::move(key)));
    host_.sources.push_back(tables_.back().get());
    host_.open.push_back(tables_.back().get());
    return tables_.back().get();
  }
  // Runs the clock forward in one-second timer events.
  void Advance(int64_t ms) {
    for (int64_t step = 0; step < ms; step += 1000) {
      clock_.now += 1000;
      timers_.Tick();
    }
  }
  std::vector<std::unique_ptr<FakeTable>> tables_;
  FakeHost host_;
  TestClock clock_;
  SystemTimers timers_{host_, clock_};
};

TEST_F(SystemTimersTest, TimersFireAtTheirIntervalsOnlyAfterStart) {
  FakeTable* t = AddSource("CUSTOMERS");
  Advance(200000);
  EXPECT_EQ(t->status, trsRefreshNotNeeded) << "nothing before login";
  EXPECT_EQ(host_.restamps, 0);

  timers_.StartPingTimer();
  Advance(4000);
  EXPECT_EQ(t->status, trsRefreshNotNeeded);
  Advance(1000);
  EXPECT_EQ(t->status, trsRefreshTimed) << "the ping at 5 s";

  Advance(174000);
  EXPECT_EQ(host_.restamps, 0);
  Advance(1000);
  EXPECT_EQ(host_.restamps, 1) << "the re-stamp at 180 s";
  Advance(180000);
  EXPECT_EQ(host_.restamps, 2);

  // At shutdown the ping stops but the locks are kept alive.
  timers_.StopIdlePing();
  t->status = trsRefreshNotNeeded;
  Advance(180000);
  EXPECT_EQ(t->status, trsRefreshNotNeeded);
  EXPECT_EQ(host_.restamps, 3);
  timers_.StopPingTimer();
  Advance(400000);
  EXPECT_EQ(host_.restamps, 3);
}

TEST_F(SystemTimersTest, ReportStopsTheMarkingButNotTheLockStampNorRefreshOfMarkedTables) {
  FakeTable* marked = AddSource("ITEMS");
  FakeTable* other = AddSource("ACCOUNTS");
  marked->status = trsRefreshTimed;
  timers_.StartPingTimer();
  host_.reportRunning = true;
  Advance(180000);
  EXPECT_EQ(other->status, trsRefreshNotNeeded) << "no marking while a report runs";
  // Locks must stay alive during a long report, or other instances take them as stale.
  EXPECT_EQ(host_.restamps, 1);
  EXPECT_FALSE(timers_.RefreshAllTablesAttachedToDataSource());
  EXPECT_EQ(marked->refreshes, 1);
  host_.reportRunning = false;
  Advance(5000);
  EXPECT_EQ(other->status, trsRefreshTimed);
}

TEST_F(SystemTimersTest, PingMarksOnlySharedTablesWhenOthersAreLoggedIn) {
  FakeTable* plain = AddSource("CUSTOMERS");
  FakeTable* buffer = AddSource("BUFFER");
  buffer->buffer = true;
  FakeTable* disabled = AddSource("HELD");
  disabled->autoRefreshDisabled = true;
  host_.sources.push_back(nullptr);  // a data source on no program table

  host_.loggedIn = 1;
  timers_.OnIdlePingTimer();
  EXPECT_EQ(plain->status, trsRefreshNotNeeded) << "alone, nothing is marked";

  host_.loggedIn = 3;
  timers_.OnIdlePingTimer();
  EXPECT_EQ(plain->status, trsRefreshTimed);
  EXPECT_EQ(buffer->status, trsRefreshNotNeeded);
  EXPECT_EQ(disabled->status, trsRefreshNotNeeded);
}

TEST_F(SystemTimersTest, ImmediateRequestsAreServedAloneAndFirst) {
  host_.loggedIn = 1;
  FakeTable* a = AddSource("A");
  FakeTable* b = AddSource("B");
  a->status = trsRefreshTimed;
  b->status = trsRefreshImmediate;
  timers_.RaiseSomeTableNeedRefresh();

  EXPECT_FALSE(timers_.RefreshAllTablesAttachedToDataSource());
  EXPECT_EQ(b->refreshes, 1);
  EXPECT_EQ(a->refreshes, 0) << "one table per idle event";
  EXPECT_EQ(b->status, trsRefreshNotNeeded);
  EXPECT_TRUE(host_.traces.empty()) << "immediate refreshes are not traced";

  EXPECT_FALSE(timers_.RefreshAllTablesAttachedToDataSource());
  EXPECT_FALSE(timers_.SomeTableNeedRefreshImmediate()) << "no immediate request left";
  EXPECT_EQ(a->refreshes, 1);
  EXPECT_EQ(host_.traces, std::vector<std::string>{"table A is being has been refreshed"});
  EXPECT_TRUE(timers_.RefreshAllTablesAttachedToDataSource()) << "nothing left to refresh";
}

TEST_F(SystemTimersTest, RotatingPassStartsAfterTheLastPositionTried) {
  FakeTable* t0 = AddSource("T0");
  FakeTable* t1 = AddSource("T1");
  FakeTable* t2 = AddSource("T2");
  // Position 0 was tried last: the pass begins at 1 and wraps around.
  std::vector<std::string> order;
  for (FakeTable* t : {t0, t1, t2}) t->status = trsRefreshTimed;
  for (int i = 0; i < 3; ++i) {
    EXPECT_FALSE(timers_.RefreshAllTablesAttachedToDataSource());
    for (FakeTable* t : {t0, t1, t2})
      if (t->refreshes == 1 && std::find(order.begin(), order.end(), t->Name()) == order.end())
        order.push_back(t->Name());
  }
  EXPECT_EQ(order, (std::vector<std::string>{"T1", "T2", "T0"}));
  EXPECT_EQ(timers_.DataSourceCounterPosition(), 0u);
  t2->status = trsRefreshTimed;
  EXPECT_FALSE(timers_.RefreshAllTablesAttachedToDataSource());
  EXPECT_EQ(t2->refreshes, 2);
}

TEST_F(SystemTimersTest, RefreshKeepsTheRecordOnAtMostFiveIndexValues) {
  struct Case {
    std::vector<TpKey> key;
    std::vector<TpKey> sought;
  };
  const std::vector<Case> cases = {
      {{"A", "B", "C", "D", "E", "F", "G"}, {"A", "B", "C", "D", "E"}},
      {{"X", 7}, {"X", 7}},
      {{}, {}},  // no index fields: not repositioned
  };
  for (const Case& c : cases) {
    FakeTable* t = AddSource("T", c.key);
    t->status = trsRefreshImmediate;
    timers_.RaiseSomeTableNeedRefresh();
    EXPECT_FALSE(timers_.RefreshAllTablesAttachedToDataSource());
    EXPECT_EQ(t->refreshes, 1);
    EXPECT_EQ(t->sought, c.sought);
    EXPECT_EQ(t->moved, c.key.empty());
    host_.sources.clear();
    host_.open.clear();
  }
}

TEST_F(SystemTimersTest, EditedTablesAndTheirMastersAreHeldBack) {
  FakeTable* master = AddSource("ORDERS");
  FakeTable* detail = AddSource("LINES");
  FakeTable* partner = AddSource("PARTNER");
  detail->master = master;
  master->status = trsRefreshTimed;

  detail->editing = true;  // a detail line being inserted
  EXPECT_TRUE(timers_.RefreshAllTablesAttachedToDataSource());
  EXPECT_EQ(master->refreshes, 0);
  EXPECT_EQ(master->status, trsRefreshTimed) << "stays marked";
  detail->editing = false;
  EXPECT_FALSE(timers_.RefreshAllTablesAttachedToDataSource());
  EXPECT_EQ(master->refreshes, 1);

  master->status = trsRefreshTimed;
  master->editing = true;
  EXPECT_TRUE(timers_.RefreshAllTablesAttachedToDataSource()) << "never refreshed while edited";
  master->editing = false;

  partner->partnerOf = master;
  partner->autoRefreshDisabled = true;
  EXPECT_TRUE(timers_.RefreshAllTablesAttachedToDataSource()) << "partner instance bars refreshes";
  partner->autoRefreshDisabled = false;
  EXPECT_FALSE(timers_.RefreshAllTablesAttachedToDataSource());
  EXPECT_EQ(master->refreshes, 2);
}

}  // namespace
}  // namespace kelm
