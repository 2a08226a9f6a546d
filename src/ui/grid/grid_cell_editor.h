#pragma once
// The seam between a data-aware grid and the editor a column shows over its
// current cell. Any widget may be a column's editor; one that also derives
// from this class is asked before every move whether it lets the grid go.
namespace kelm {

class TDBColumn;

class GridCellEditor {
 public:
  virtual ~GridCellEditor() = default;
  // True while the editor holds a value it cannot accept and keeps the
  // focus: the grid neither moves nor takes mouse presses then.
  virtual bool CheckDataStatusKeepFocus() = 0;
};

}  // namespace kelm
