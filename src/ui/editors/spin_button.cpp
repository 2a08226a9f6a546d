#include "ui/editors/spin_button.h"

#include <QResizeEvent>
#include <QToolButton>

namespace kelm {

namespace {

QToolButton* MakeArrow(QWidget* parent, Qt::ArrowType arrow, const char* name) {
  auto* button = new QToolButton(parent);
  button->setObjectName(name);
  button->setArrowType(arrow);
  button->setFocusPolicy(Qt::NoFocus);
  button->setAutoRepeat(true);
  button->setCursor(Qt::ArrowCursor);
  return button;
}

}  // namespace

TSpinButton::TSpinButton(QWidget* parent)
    : QWidget(parent), up_(MakeArrow(this, Qt::UpArrow, "SpinUp")), down_(MakeArrow(this, Qt::DownArrow, "SpinDown")) {
  setFocusPolicy(Qt::NoFocus);
  connect(up_, &QToolButton::clicked, this, [this] { Clicked(OnUpClick); });
  connect(down_, &QToolButton::clicked, this, [this] { Clicked(OnDownClick); });
}

void TSpinButton::Clicked(const std::function<void()>& handler) {
  if (FocusControl != nullptr && !FocusControl->hasFocus() && FocusControl->isEnabled())
    FocusControl->setFocus(Qt::MouseFocusReason);
  if (handler) handler();
}

void TSpinButton::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  const int half = height() / 2;
  up_->setGeometry(0, 0, width(), half);
  down_->setGeometry(0, half, width(), height() - half);
}

}  // namespace kelm
