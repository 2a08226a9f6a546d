#include "ui/access_right_link_control.h"

#include <QApplication>
#include <QEvent>
#include <QWidget>

#include "app/core/current_operator.h"
#include "foundation/debug_mode.h"
#include "ui/control_services.h"
#include "ui/control_support.h"

namespace kelm {

namespace {

// Decrements even when setting the owner's state throws.
// The owner's own wish to be shown (it shows with its parent unless hidden).
bool ExplicitlyShown(const QWidget* w) {
  const QWidget* parent = w->parentWidget();
  return parent != nullptr && !w->isWindow() ? w->isVisibleTo(parent) : !w->isHidden();
}

struct Guard {
  explicit Guard(int& c) : c_(c) { ++c_; }
  ~Guard() { --c_; }
  int& c_;
};

}  // namespace

TAccessRightLinkControl::TAccessRightLinkControl(QWidget* owner, TAccessRightScope scope,
                                                 TAccessRightMode defaultMode)
    : QObject(owner),
      owner_(owner),
      scope_(scope),
      mode_(defaultMode),
      userWantVisible_(ExplicitlyShown(owner)),
      userWantEnabled_(!owner->testAttribute(Qt::WA_ForceDisabled)) {
  SetAccessRight(AccessReadWrite);
  allowClick_ = true;
  owner_->installEventFilter(this);
}

const std::string& TAccessRightLinkControl::OwnerID() {
  if (!idObtained_) {
    ownerId_ = ComponentRegistryID(owner_);
    idObtained_ = true;
  }
  return ownerId_;
}

void TAccessRightLinkControl::SetAccessMode(TAccessRightMode mode) {
  if (applied_ && mode == mode_) return;
  mode_ = mode;
  ApplyAccessRightToOwner();
  applied_ = true;
}

TAccessRight TAccessRightLinkControl::ResolveAccessRight(TAccessRightMode mode, const std::string& ownerId) {
  ControlServices& s = Services();
  const TCurrentOperator* op = s.Operator();
  if (!s.SystemActive() || op == nullptr || !op->IsLogged()) return AccessHidden;
  switch (mode) {
    case armAlwaysAccessible:
      return AccessReadWrite;
    case armAdministratorOnly:
      return op->GetIsAdministrator() ? AccessReadWrite : AccessHidden;
    case armIfDebugModeActive:
      return IsDebugModeActive() ? AccessReadWrite : AccessHidden;
    case armGroupControl:
    case armGroupControlNoHide:
    case armGroupControlNoEdit:
      return s.GroupAccess(ownerId, op->GroupCode()).value_or(AccessReadWrite);
  }
  return AccessHidden;
}

bool TAccessRightLinkControl::AllowedAnyway(TAccessRightMode mode, bool forceEnabled) {
  if (mode == armIfDebugModeActive) return IsDebugModeActive();
  return (Services().SystemActive() && OperatorIsAdministrator()) || forceEnabled;
}

void TAccessRightLinkControl::ApplyAccessRightToOwner() { SetAccessRight(ResolveAccessRight(mode_, OwnerID())); }

void TAccessRightLinkControl::SetAccessRight(TAccessRight right) {
  if (scope_ == arsHasVisibleOnly) {
    if (right == AccessReadWrite)
      right = AccessReadOnly;
    else
      allowClick_ = false;
  }
  right_ = right;
  const bool visible = right != AccessHidden;
  const bool enabled = right == AccessReadWrite || (right == AccessReadOnly && scope_ == arsHasVisibleOnly);
  SetVisibleAllowed(visible);
  SetEnabledAllowed(enabled);
}

bool TAccessRightLinkControl::AllowedAnyway() const { return AllowedAnyway(mode_, forceEnabled_); }

void TAccessRightLinkControl::SetVisibleAllowed(bool v) {
  visibleAllowed_ = v;
  SetOwnerVisible(userWantVisible_ && (visibleAllowed_ || AllowedAnyway()));
}

void TAccessRightLinkControl::SetEnabledAllowed(bool v) {
  enabledAllowed_ = v;
  SetOwnerEnabled(userWantEnabled_ && (enabledAllowed_ || AllowedAnyway()));
}

void TAccessRightLinkControl::SetUserWantVisible(bool v) {
  userWantVisible_ = v;
  SetOwnerVisible(v && (visibleAllowed_ || AllowedAnyway()));
}

void TAccessRightLinkControl::SetUserWantEnabled(bool v) {
  userWantEnabled_ = v;
  SetOwnerEnabled(v && (enabledAllowed_ || AllowedAnyway()));
}

void TAccessRightLinkControl::SetOwnerVisible(bool v) {
  if (ExplicitlyShown(owner_) == v) return;
  Guard g(interceptVisible_);
  owner_->setVisible(v);
}

void TAccessRightLinkControl::SetOwnerEnabled(bool v) {
  if (owner_->testAttribute(Qt::WA_ForceDisabled) != v) return;
  Guard g(interceptEnabled_);
  owner_->setEnabled(v);
}

void TAccessRightLinkControl::SetForceEnabled(bool value) {
  if (value == forceEnabled_) return;
  forceEnabled_ = value;
  Guard g(interceptEnabled_);
  if (value) {
    previousEnabled_ = !owner_->testAttribute(Qt::WA_ForceDisabled);
    owner_->setEnabled(true);
  } else {
    owner_->setEnabled(previousEnabled_);
  }
}

bool TAccessRightLinkControl::eventFilter(QObject* watched, QEvent* event) {
  if (watched == owner_) {
    switch (event->type()) {
      case QEvent::ShowToParent:
      case QEvent::HideToParent:
        if (interceptVisible_ <= 0) SetUserWantVisible(ExplicitlyShown(owner_));
        break;
      case QEvent::EnabledChange:
        if (interceptEnabled_ <= 0) SetUserWantEnabled(!owner_->testAttribute(Qt::WA_ForceDisabled));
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

}  // namespace kelm
