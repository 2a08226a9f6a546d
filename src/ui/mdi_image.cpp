#include "ui/mdi_image.h"

#include <QEvent>
#include <QMainWindow>
#include <QMdiArea>
#include <QPainter>
#include <QWidget>

#include "foundation/program_exceptions.h"

namespace kelm {

TpMDIimage::TpMDIimage(QWidget* owner) : QObject(owner), owner_(owner) {}

TpMDIimage::~TpMDIimage() { Detach(); }

void TpMDIimage::Attach() {
  if (!owner_ || !owner_->isWindow()) throw ExceptionProgram("Cannot attach TpMDIimage component to other than a TForm.");
  if (target_) return;
  QWidget* target = owner_;
  if (auto* main = qobject_cast<QMainWindow*>(owner_.data()))
    if (auto* area = qobject_cast<QMdiArea*>(main->centralWidget())) target = area->viewport();
  target_ = target;
  target->installEventFilter(this);
  if (active_) Redraw();
}

void TpMDIimage::Detach() {
  if (!target_) return;
  target_->removeEventFilter(this);
  // The wish to paint survives a re-attach.
  target_->update();
  target_ = nullptr;
}

void TpMDIimage::SetActive(bool active) {
  if (active == active_ || !owner_) return;
  active_ = active;
  if (target_) target_->update();
}

void TpMDIimage::Redraw() {
  if (target_) target_->update();
}

void TpMDIimage::SetBitmap(const QImage& bitmap) {
  bitmap_ = bitmap;
  Redraw();
}

void TpMDIimage::FillClientArea() {
  QPainter painter(target_);
  const QRect client = target_->rect();
  QBrush background = target_->palette().window();
  if (auto* area = qobject_cast<QMdiArea*>(target_->parentWidget())) background = area->background();
  painter.fillRect(client, background);
  painter.drawImage(client.width() / 2 - bitmap_.width() / 2, client.height() / 2 - bitmap_.height() / 2, bitmap_);
}

bool TpMDIimage::eventFilter(QObject* watched, QEvent* event) {
  if (watched == target_ && event->type() == QEvent::Paint && active_ && !bitmap_.isNull()) {
    FillClientArea();
    return true;
  }
  if (watched == target_ && event->type() == QEvent::Resize) target_->update();
  return QObject::eventFilter(watched, event);
}

}  // namespace kelm
