#include "app/core/displayed_table_adapter.h"

#include "data/custom_table.h"

namespace kelm {

std::string DisplayedTableAdapter::Name() const { return table_.PhysicalBaseName(); }
bool DisplayedTableAdapter::IsBufferTable() const { return table_.IsBufferTable(); }
TTableRefreshStatus DisplayedTableAdapter::RefreshStatus() const { return table_.RefreshStatus(); }
void DisplayedTableAdapter::SetRefreshStatus(TTableRefreshStatus status) { table_.SetRefreshStatus(status); }

bool DisplayedTableAdapter::IsEditing() const {
  const TableState state = table_.State();
  return state == TableState::Edit || state == TableState::Insert;
}

std::vector<TpKey> DisplayedTableAdapter::CurrentIndexValues() {
  return table_.CurrentIndexKeys(SystemTimers::kMaxRepositionKeys);
}

void DisplayedTableAdapter::Refresh() { table_.Refresh(); }
bool DisplayedTableAdapter::FindKeyOptimized(TpKeys keys) { return table_.FindKeyOptimized(keys); }

}  // namespace kelm
