#pragma once
// A table instance as the idle refresh sees it. Windows make one per table
// they show; what only a window knows (whether it allows refreshes behind its
// back, its master table, the partner of its class) it tells the adapter.
#include <functional>
#include <string>
#include <vector>

#include "app/core/system_timers.h"

namespace kelm {

class TpCustomTable;

class DisplayedTableAdapter final : public DisplayedTable {
 public:
  explicit DisplayedTableAdapter(TpCustomTable& table) : table_(table) {}

  void SetAutoRefreshDisabled(bool disabled) { autoRefreshDisabled_ = disabled; }
  void SetMasterTable(const DisplayedTable* master) { master_ = master; }
  void SetPartnerTest(std::function<bool(const DisplayedTable&)> isPartner) { isPartner_ = std::move(isPartner); }
  TpCustomTable& Table() const { return table_; }

  std::string Name() const override;
  bool IsBufferTable() const override;
  bool AutoRefreshDisabled() const override { return autoRefreshDisabled_; }
  TTableRefreshStatus RefreshStatus() const override;
  void SetRefreshStatus(TTableRefreshStatus status) override;
  bool IsEditing() const override;
  std::vector<TpKey> CurrentIndexValues() override;
  void Refresh() override;
  bool FindKeyOptimized(TpKeys keys) override;
  bool PartnerClassIs(const DisplayedTable& other) const override { return isPartner_ && isPartner_(other); }
  const DisplayedTable* MasterTable() const override { return master_; }

 private:
  TpCustomTable& table_;
  bool autoRefreshDisabled_ = false;
  const DisplayedTable* master_ = nullptr;
  std::function<bool(const DisplayedTable&)> isPartner_;
};

}  // namespace kelm
