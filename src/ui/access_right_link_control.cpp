#include "ui/access_right_link_control.h"

#include <QAction>
#include <QApplication>
#include <QEvent>
#include <QWidget>

#include "ui/control_support.h"

namespace kelm {

namespace {

// The owner's own wish to be shown (it shows with its parent unless hidden).
bool ExplicitlyShown(const QWidget* w) {
  const QWidget* parent = w->parentWidget();
  return parent != nullptr && !w->isWindow() ? w->isVisibleTo(parent) : !w->isHidden();
}

// Counts the link's own changes so that they are not taken for the program's
// wish; decrements even when the change throws.
struct Guard {
  explicit Guard(int& c) : c_(c) { ++c_; }
  ~Guard() { --c_; }
  int& c_;
};

}  // namespace

TAccessRightLinkControl::TAccessRightLinkControl(QWidget* owner, TAccessRightScope scope,
                                                 TAccessRightMode defaultMode)
    : QObject(owner), TCustomAccessRightLink(scope, defaultMode), owner_(owner) {
  CaptureOwnerState();
  owner_->installEventFilter(this);
}

std::string TAccessRightLinkControl::OwnerComponentID() const { return ComponentRegistryID(owner_); }

bool TAccessRightLinkControl::GetOwnerVisible() const { return ExplicitlyShown(owner_); }
bool TAccessRightLinkControl::GetOwnerEnabled() const { return !owner_->testAttribute(Qt::WA_ForceDisabled); }

void TAccessRightLinkControl::SetOwnerVisible(bool value) {
  if (ExplicitlyShown(owner_) == value) return;
  Guard g(interceptVisible_);
  owner_->setVisible(value);
}

void TAccessRightLinkControl::SetOwnerEnabled(bool value) {
  if (GetOwnerEnabled() == value) return;
  Guard g(interceptEnabled_);
  owner_->setEnabled(value);
}

bool TAccessRightLinkControl::eventFilter(QObject* watched, QEvent* event) {
  if (watched == owner_) {
    switch (event->type()) {
      case QEvent::ShowToParent:
      case QEvent::HideToParent:
        if (interceptVisible_ <= 0) SetUserWantVisible(ExplicitlyShown(owner_));
        break;
      case QEvent::EnabledChange:
        if (interceptEnabled_ <= 0) SetUserWantEnabled(GetOwnerEnabled());
        break;
      default:
        break;
    }
  }
  return QObject::eventFilter(watched, event);
}

void TAccessRightLinkControl::BroadcastUpdateAccessRight() {
  for (QWidget* top : QApplication::topLevelWidgets())
    for (auto* link : top->findChildren<TAccessRightLinkControl*>()) link->ApplyAccessRightToOwner();
}

TAccessRightLinkAction::TAccessRightLinkAction(QAction* item, std::string ownerId, TAccessRightMode mode)
    : TCustomAccessRightLink(arsHasVisibleAndEnable, mode), item_(item), ownerId_(std::move(ownerId)) {
  CaptureOwnerState();
}

bool TAccessRightLinkAction::GetOwnerVisible() const { return item_->isVisible(); }
bool TAccessRightLinkAction::GetOwnerEnabled() const { return item_->isEnabled(); }
void TAccessRightLinkAction::SetOwnerVisible(bool value) { item_->setVisible(value); }
void TAccessRightLinkAction::SetOwnerEnabled(bool value) { item_->setEnabled(value); }

}  // namespace kelm
