#include "ui/editors/custom_get_drop_form.h"

#include <QApplication>
#include <QCursor>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScreen>

#include "foundation/program_exceptions.h"
#include "ui/editors/custom_get.h"
#include "ui/editors/custom_get_model.h"

namespace kelm {
namespace {

TCustomGet* EditorOwner(QWidget* owner) {
  auto* editor = qobject_cast<TCustomGet*>(owner);
  if (editor == nullptr) throw ExceptionProgram("DropForm created by non CustomGet control");
  return editor;
}

}  // namespace

TCustomGetDropForm::TCustomGetDropForm(QWidget* owner)
    : QDialog(EditorOwner(owner), Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::Popup),
      ownerControl_(EditorOwner(owner)) {
  setWindowTitle("caption disappears at runtime");
  resize(247, 153);
  SetFormKind(dfk3D);
  mouseTimer_.setInterval(100);
  connect(&mouseTimer_, &QTimer::timeout, this, [this] { CheckMouseOutside(); });
}

TCustomGetDropForm::~TCustomGetDropForm() = default;

void TCustomGetDropForm::SetFormKind(TDropFormKind kind) {
  formKind_ = kind;
  setSizeGripEnabled(kind == dfk3DResize);
}

void TCustomGetDropForm::BeforeUsage() {
  hide();
  initialWidth_ = width();
  initialHeight_ = height();
  const QPoint editorAt = ownerControl_->mapToGlobal(QPoint(0, 0));
  QScreen* screen = ownerControl_->screen() != nullptr ? ownerControl_->screen() : QGuiApplication::primaryScreen();
  const QRect area = screen != nullptr ? screen->geometry() : QRect(0, 0, 1024, 768);
  const TDropPoint at = DropFormPlace(editorAt.x(), editorAt.y(), ownerControl_->height(), width(), height(),
                                      area.width(), area.height());
  initialWhere_ = QPoint(at.x, at.y);
  move(initialWhere_);
  SavePreDrop();
}

void TCustomGetDropForm::keyPressEvent(QKeyEvent* event) {
  if (CloseFormRespondOnKeyPress) {
    switch (event->key()) {
      case Qt::Key_Return:
      case Qt::Key_Enter:
      case Qt::Key_Space:
        accept();
        return;
      case Qt::Key_Escape:
        RestorePreDrop();
        reject();
        return;
      default:
        break;
    }
  } else if (event->key() == Qt::Key_Escape) {
    // Only the form's own controls close it.
    event->accept();
    return;
  }
  QDialog::keyPressEvent(event);
}

void TCustomGetDropForm::mousePressEvent(QMouseEvent* event) {
  // A popup window receives the clicks outside it too.
  const bool outside = !rect().contains(event->position().toPoint());
  if (outside) {
    if (CloseFormRespondOnKeyPress && event->button() == Qt::LeftButton) accept();
    return;
  }
  QDialog::mousePressEvent(event);
}

void TCustomGetDropForm::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  outsideFormInited_ = false;
  mouseTimer_.start();
}

void TCustomGetDropForm::hideEvent(QHideEvent* event) {
  mouseTimer_.stop();
  QDialog::hideEvent(event);
}

void TCustomGetDropForm::CheckMouseOutside() {
  const bool outside = !frameGeometry().contains(QCursor::pos());
  if (outsideFormInited_ && outside == outsideForm_) return;
  outsideFormInited_ = true;
  outsideForm_ = outside;
}

}  // namespace kelm
