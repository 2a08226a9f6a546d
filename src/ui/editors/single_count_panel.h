#pragma once
// The overlay of the quantity editor for an item counted in units only: a
// borderless panel laid one pixel beyond each side of the editor, holding a
// number editor that coincides with the editor's own frame. The user types
// the unit count there; the quantity editor keeps the other levels. The
// panel lives from the editor's entry to its next exit that lets the focus
// go.
#include "ui/panels.h"

namespace kelm {

class TCustomGetQuantity;
class TUnitQtyGetNumber;

class TSingleCountPanel : public TpPanel {
  Q_OBJECT
 public:
  // A hidden panel owned and parented by the editor, with its number editor.
  static TSingleCountPanel* CreatePanel(TCustomGetQuantity* getQuantity);
  ~TSingleCountPanel() override;

  TCustomGetQuantity* OwnerGetQuantity() const { return ownerGetQuantity_; }
  TUnitQtyGetNumber* GetNumber() const { return getNumber_; }
  // Covers the editor again after it moved or changed size.
  void LayOut();
  void SetFocus();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  friend class TUnitQtyGetNumber;
  explicit TSingleCountPanel(TCustomGetQuantity* getQuantity);
  TCustomGetQuantity* ownerGetQuantity_;
  TUnitQtyGetNumber* getNumber_ = nullptr;
};

}  // namespace kelm
