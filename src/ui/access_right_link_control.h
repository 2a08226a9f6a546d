#pragma once
// The access-right link of a control: keeps its owner widget in the state
// the program wants (its own setVisible/setEnabled calls) combined with what
// the operator group's right allows. Code that shows or enables a restricted
// control is recorded as the wish and undone at once when the right forbids.
#include <QObject>
#include <string>

#include "ui/access_right_types.h"

class QWidget;

namespace kelm {

class TAccessRightLinkControl : public QObject {
  Q_OBJECT
 public:
  // Owned by (and freed with) the owner. Nothing is restricted until the
  // mode is applied.
  TAccessRightLinkControl(QWidget* owner, TAccessRightScope scope, TAccessRightMode defaultMode);

  QWidget* Owner() const { return owner_; }
  TAccessRightScope Scope() const { return scope_; }
  // The owner's registry identifier, upper case, computed once.
  const std::string& OwnerID();
  TAccessRightMode AccessMode() const { return mode_; }
  // Stores and applies the mode (nothing when it was applied and is unchanged).
  void SetAccessMode(TAccessRightMode mode);
  // Reads the current operator's right and applies it.
  void ApplyAccessRightToOwner();
  void SetAccessRight(TAccessRight right);
  TAccessRight AccessRight() const { return right_; }
  TAccessRight ComputeMaximumRight() const {
    return scope_ == arsHasVisibleOnly ? AccessReadOnly : AccessReadWrite;
  }
  // Read by labels: a read-only or hidden right stops clicks.
  bool AllowClick() const { return allowClick_; }
  bool ForceEnabled() const { return forceEnabled_; }
  // On: the owner is enabled whatever the right, its Enabled kept; off: put back.
  void SetForceEnabled(bool value);

  // The current operator's right under a mode on an identifier: hidden
  // before login, else by mode (the group's right from the access table).
  static TAccessRight ResolveAccessRight(TAccessRightMode mode, const std::string& ownerId);
  // Administrators (and a forced owner) pass any restriction but debug mode's.
  static bool AllowedAnyway(TAccessRightMode mode, bool forceEnabled);

  // Re-applies every link of every window (after debug mode changed).
  static void BroadcastUpdateAccessRight();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  bool AllowedAnyway() const;
  void SetVisibleAllowed(bool v);
  void SetEnabledAllowed(bool v);
  void SetUserWantVisible(bool v);
  void SetUserWantEnabled(bool v);
  void SetOwnerVisible(bool v);
  void SetOwnerEnabled(bool v);

  QWidget* owner_;
  TAccessRightScope scope_;
  TAccessRightMode mode_;
  TAccessRight right_ = AccessReadWrite;
  std::string ownerId_;
  bool idObtained_ = false;
  bool applied_ = false;
  bool userWantVisible_;
  bool userWantEnabled_;
  bool visibleAllowed_ = true;
  bool enabledAllowed_ = true;
  bool allowClick_ = true;
  bool forceEnabled_ = false;
  bool previousEnabled_ = true;
  int interceptVisible_ = 0;
  int interceptEnabled_ = 0;
};

}  // namespace kelm
