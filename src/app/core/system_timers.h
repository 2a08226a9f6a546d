#pragma once
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "data/table_key.h"
#include "data/table_types.h"

namespace kelm {

// A table shown by a window, as the idle refresh sees it. The window layer
// adapts its table instances to this; tests use small fakes.
class DisplayedTable {
 public:
  virtual ~DisplayedTable() = default;
  virtual std::string Name() const = 0;
  // Buffer tables are private to this instance: nobody else changes them.
  virtual bool IsBufferTable() const = 0;
  // Set by windows whose tables must not be refreshed behind their back.
  virtual bool AutoRefreshDisabled() const = 0;
  virtual TTableRefreshStatus RefreshStatus() const = 0;
  virtual void SetRefreshStatus(TTableRefreshStatus status) = 0;
  // In edit or insert state.
  virtual bool IsEditing() const = 0;
  // The values of the current index's fields on the current record.
  virtual std::vector<TpKey> CurrentIndexValues() = 0;
  virtual void Refresh() = 0;
  virtual bool FindKeyOptimized(TpKeys keys) = 0;
  // Whether this instance's class declares `other`'s class as its partner.
  virtual bool PartnerClassIs(const DisplayedTable& other) const = 0;
  // The table behind this instance's master data source; null without one.
  virtual const DisplayedTable* MasterTable() const = 0;
};

// What the system object provides to its timers.
class SystemTimerHost {
 public:
  virtual ~SystemTimerHost() = default;
  // Program instances logged in, over all companies.
  virtual int LoggedInInstances() = 0;
  // A report window or wait message in front, or a report being produced.
  virtual bool ReportRunning() = 0;
  // The data sources in creation order; null where the dataset is no program table.
  virtual std::span<DisplayedTable* const> DataSources() = 0;
  // Every open table instance.
  virtual std::span<DisplayedTable* const> OpenTables() = 0;
  virtual void ReStampLocks() = 0;
  virtual void DebugTrace(std::string_view line) = 0;
};

class TimerClock {
 public:
  virtual ~TimerClock() = default;
  virtual int64_t NowMs() const = 0;
};

// The system object's two timers and its idle handler. The event loop calls
// Tick() on timer events and OnApplicationIdle() when idle; everything runs
// on the user-interface thread.
class SystemTimers {
 public:
  static constexpr int64_t kIdlePingMs = 5000;
  static constexpr int64_t kLockStampMs = 180000;
  // Table values used to go back to the current record after a refresh.
  static constexpr std::size_t kMaxRepositionKeys = 5;

  SystemTimers(SystemTimerHost& host, const TimerClock& clock) : host_(host), clock_(clock) {}

  // After login: both timers run from now.
  void StartPingTimer();
  // Both timers stop.
  void StopPingTimer();
  // At shutdown only the idle ping stops; the locks stay alive until the end.
  void StopIdlePing() { pingEnabled_ = false; }
  bool PingRunning() const { return pingEnabled_; }
  bool LockStampRunning() const { return stampEnabled_; }

  // Fires the timers that are due.
  void Tick();

  void OnIdlePingTimer();
  void OnLockStampTimer() { host_.ReStampLocks(); }
  // True when nothing was refreshed; at most one table per call.
  bool RefreshAllTablesAttachedToDataSource();
  // A caller sets its instance to trsRefreshImmediate first.
  void RaiseSomeTableNeedRefresh() { someNeedImmediate_ = true; }
  bool SomeTableNeedRefreshImmediate() const { return someNeedImmediate_; }
  std::size_t DataSourceCounterPosition() const { return counterPosition_; }

 private:
  bool TryRefreshDataSet(std::size_t index, TTableRefreshStatus minimum);
  bool CheckIfTableShouldBeRefreshed(const DisplayedTable& table);

  SystemTimerHost& host_;
  const TimerClock& clock_;
  bool pingEnabled_ = false;
  bool stampEnabled_ = false;
  int64_t nextPingMs_ = 0;
  int64_t nextStampMs_ = 0;
  std::size_t counterPosition_ = 0;
  bool someNeedImmediate_ = false;
};

}  // namespace kelm
