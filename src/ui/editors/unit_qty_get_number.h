#pragma once
// The number editor of the single count panel: the unit count of a
// quantity. Each value it takes goes on at once to its quantity editor as
// the new unit count (the other levels kept), with the same kind of change;
// leaving it for a control outside the quantity editor is the quantity
// editor's exit.
#include "ui/editors/number_editor.h"

namespace kelm {

class TSingleCountPanel;

class TUnitQtyGetNumber : public TGetNumber {
  Q_OBJECT
 public:
  explicit TUnitQtyGetNumber(TSingleCountPanel* panel);
  ~TUnitQtyGetNumber() override;
  TSingleCountPanel* OwnerPanel() const { return ownerPanel_; }
  // Shows the quantity's count as it stands: not checked, not handed back.
  void ShowUnitCount(TAmount units);

 protected:
  void focusOutEvent(QFocusEvent* event) override;

 private:
  friend class TSingleCountPanel;
  TSingleCountPanel* ownerPanel_;
  bool showing_ = false;
};

}  // namespace kelm
