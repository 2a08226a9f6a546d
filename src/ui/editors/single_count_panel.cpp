#include "ui/editors/single_count_panel.h"

#include <QEvent>

#include "ui/editors/quantity_editor.h"
#include "ui/editors/unit_qty_get_number.h"

namespace kelm {

TSingleCountPanel::TSingleCountPanel(TCustomGetQuantity* getQuantity)
    : TpPanel(getQuantity), ownerGetQuantity_(getQuantity) {}

TSingleCountPanel* TSingleCountPanel::CreatePanel(TCustomGetQuantity* getQuantity) {
  auto* panel = new TSingleCountPanel(getQuantity);
  panel->hide();
  panel->setFrameShape(QFrame::NoFrame);
  panel->getNumber_ = new TUnitQtyGetNumber(panel);
  if (getQuantity->GridColumn() != nullptr) panel->getNumber_->AttachToGridColumn(getQuantity->GridColumn());
  getQuantity->installEventFilter(panel);
  panel->LayOut();
  return panel;
}

TSingleCountPanel::~TSingleCountPanel() {
  if (ownerGetQuantity_ != nullptr) {
    ownerGetQuantity_->removeEventFilter(this);
    ownerGetQuantity_->panel_ = nullptr;
  }
  delete getNumber_;
}

void TSingleCountPanel::LayOut() {
  const QSize size = ownerGetQuantity_->size();
  setGeometry(-1, -1, size.width() + 2, size.height() + 2);
  if (getNumber_ != nullptr) getNumber_->setGeometry(1, 1, size.width(), size.height());
}

void TSingleCountPanel::SetFocus() {
  if (getNumber_ != nullptr && !getNumber_->hasFocus()) getNumber_->setFocus(Qt::OtherFocusReason);
}

bool TSingleCountPanel::eventFilter(QObject* watched, QEvent* event) {
  if (watched == ownerGetQuantity_ && event->type() == QEvent::Resize) LayOut();
  return TpPanel::eventFilter(watched, event);
}

void TSingleCountPanel::resizeEvent(QResizeEvent* event) {
  TpPanel::resizeEvent(event);
  if (getNumber_ != nullptr) getNumber_->setGeometry(1, 1, width() - 2, height() - 2);
}

}  // namespace kelm
