#include "app/core/system_timers.h"

#include "foundation/format.h"

namespace kelm {

void SystemTimers::StartPingTimer() {
  const int64_t now = clock_.NowMs();
  pingEnabled_ = true;
  nextPingMs_ = now + kIdlePingMs;
  stampEnabled_ = true;
  nextStampMs_ = now + kLockStampMs;
}

void SystemTimers::StopPingTimer() {
  pingEnabled_ = false;
  stampEnabled_ = false;
}

void SystemTimers::Tick() {
  const int64_t now = clock_.NowMs();
  // Like a message-loop timer: a late event fires once, then the period restarts.
  if (pingEnabled_ && now >= nextPingMs_) {
    nextPingMs_ = now + kIdlePingMs;
    OnIdlePingTimer();
  }
  if (stampEnabled_ && now >= nextStampMs_) {
    nextStampMs_ = now + kLockStampMs;
    OnLockStampTimer();
  }
}

void SystemTimers::OnIdlePingTimer() {
  if (host_.ReportRunning()) return;
  // Alone, nobody else can have changed the data.
  if (host_.LoggedInInstances() < 2) return;
  for (DisplayedTable* table : host_.DataSources()) {
    if (table != nullptr && !table->IsBufferTable() && !table->AutoRefreshDisabled())
      table->SetRefreshStatus(trsRefreshTimed);
  }
}

bool SystemTimers::RefreshAllTablesAttachedToDataSource() {
  const std::size_t count = host_.DataSources().size();
  if (someNeedImmediate_) {
    for (std::size_t i = 0; i < count; ++i)
      if (TryRefreshDataSet(i, trsRefreshImmediate)) return false;
    someNeedImmediate_ = false;
  }
  for (std::size_t n = 0; n < count; ++n) {
    if (++counterPosition_ >= count) counterPosition_ = 0;
    if (TryRefreshDataSet(counterPosition_, trsRefreshTimed)) return false;
  }
  return true;
}

bool SystemTimers::TryRefreshDataSet(std::size_t index, TTableRefreshStatus minimum) {
  DisplayedTable* table = host_.DataSources()[index];
  if (table == nullptr || table->RefreshStatus() < minimum || table->IsEditing() ||
      CheckIfTableShouldBeRefreshed(*table))
    return false;
  std::vector<TpKey> keys = table->CurrentIndexValues();
  table->Refresh();
  if (!keys.empty()) {
    if (keys.size() > kMaxRepositionKeys) keys.erase(keys.begin() + kMaxRepositionKeys, keys.end());
    table->FindKeyOptimized(TpKeys(keys));
  }
  if (minimum == trsRefreshTimed)
    host_.DebugTrace(Format("table %s is being has been refreshed", {table->Name()}));
  table->SetRefreshStatus(trsRefreshNotNeeded);
  return true;
}

bool SystemTimers::CheckIfTableShouldBeRefreshed(const DisplayedTable& table) {
  for (const DisplayedTable* other : host_.OpenTables()) {
    if (other == nullptr) continue;
    if (other->PartnerClassIs(table) && other->AutoRefreshDisabled()) return true;
    // A detail being edited under this table.
    if (other != &table && other->MasterTable() == &table && other->IsEditing()) return true;
  }
  return false;
}

}  // namespace kelm
