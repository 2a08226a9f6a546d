#include "ui/editors/unit_qty_get_number.h"

#include <QApplication>
#include <QFocusEvent>
#include <QPointer>

#include "ui/editors/quantity_editor.h"
#include "ui/editors/single_count_panel.h"

namespace kelm {

TUnitQtyGetNumber::TUnitQtyGetNumber(TSingleCountPanel* panel) : TGetNumber(panel), ownerPanel_(panel) {
  // Each value taken becomes the quantity's unit count, the other levels kept.
  auto shown = Model().AfterChange;
  Model().AfterChange = [this, shown](TDataChangeBy action, TAmount before, TAmount after) {
    if (shown) shown(action, before, after);
    if (showing_) return;
    TCustomGetQuantity* editor = ownerPanel_ != nullptr ? ownerPanel_->OwnerGetQuantity() : nullptr;
    if (editor == nullptr) return;
    TQuantityTransacted quantity = editor->Quantity();
    quantity.QtyUnit = after;
    editor->SetFQuantity(quantity, ChangedByContext());
  };
}

void TUnitQtyGetNumber::ShowUnitCount(TAmount units) {
  showing_ = true;
  try {
    Model().SetFNumber(NonUserChange, units);
  } catch (...) {
    showing_ = false;
    throw;
  }
  showing_ = false;
}

TUnitQtyGetNumber::~TUnitQtyGetNumber() {
  if (ownerPanel_ != nullptr) ownerPanel_->getNumber_ = nullptr;
}

void TUnitQtyGetNumber::focusOutEvent(QFocusEvent* event) {
  TGetNumber::focusOutEvent(event);
  QWidget* to = QApplication::focusWidget();
  if (to == this) return;  // kept: its value is not acceptable
  if (event->reason() == Qt::ActiveWindowFocusReason || event->reason() == Qt::PopupFocusReason) return;
  TCustomGetQuantity* editor = ownerPanel_ != nullptr ? ownerPanel_->OwnerGetQuantity() : nullptr;
  if (editor == nullptr || to == editor || (to != nullptr && editor->isAncestorOf(to))) return;
  // Once this change of focus is over: the editor's exit may take the focus back.
  const Qt::FocusReason reason = event->reason();
  QPointer<TCustomGetQuantity> guarded(editor);
  QMetaObject::invokeMethod(
      editor,
      [guarded, reason] {
        if (guarded) guarded->OverlayLeft(reason);
      },
      Qt::QueuedConnection);
}

}  // namespace kelm
