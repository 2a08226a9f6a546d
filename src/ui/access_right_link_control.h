#pragma once
// The access-right link of a widget: the application core's link bound to a
// Qt widget. It keeps its owner in the state the program wants (its own
// setVisible/setEnabled calls) combined with what the operator group's right
// allows: code that shows or enables a restricted widget is recorded as the
// wish and undone at once when the right forbids.
#include <QObject>
#include <string>

#include "app/core/access_right_link.h"

class QAction;
class QWidget;

namespace kelm {

class TAccessRightLinkControl : public QObject, public TCustomAccessRightLink {
  Q_OBJECT
 public:
  // Owned by (and freed with) the owner. Nothing is restricted until the
  // mode is applied.
  TAccessRightLinkControl(QWidget* owner, TAccessRightScope scope, TAccessRightMode defaultMode);

  QWidget* Owner() const { return owner_; }

  // Re-applies every link of every window (after debug mode changed).
  static void BroadcastUpdateAccessRight();

 protected:
  std::string OwnerComponentID() const override;
  bool GetOwnerVisible() const override;
  bool GetOwnerEnabled() const override;
  void SetOwnerVisible(bool value) override;
  void SetOwnerEnabled(bool value) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QWidget* owner_;
  int interceptVisible_ = 0;
  int interceptEnabled_ = 0;
};

// The link of a menu item: its identifier, and the item's own visible and
// enabled state.
class TAccessRightLinkAction : public TCustomAccessRightLink {
 public:
  TAccessRightLinkAction(QAction* item, std::string ownerId, TAccessRightMode mode);

 protected:
  std::string OwnerComponentID() const override { return ownerId_; }
  bool GetOwnerVisible() const override;
  bool GetOwnerEnabled() const override;
  void SetOwnerVisible(bool value) override;
  void SetOwnerEnabled(bool value) override;

 private:
  QAction* item_;
  std::string ownerId_;
};

}  // namespace kelm
