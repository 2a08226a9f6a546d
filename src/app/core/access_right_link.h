#pragma once
// The access-right link: the small object through which a control, a menu
// item or a grid column obeys the operator's rights. It computes its owner's
// identifier in the rights table, turns the current group's right into a
// permission to be visible and one to be enabled, and keeps the owner in the
// state both the program and the right allow. Administrators, debug mode and
// a force-enabled switch override the restriction. The owner side (a widget,
// a menu item, a column) supplies the four owner operations and its identifier.
#include <string>
#include <string_view>

#include "app/core/access_right.h"

namespace kelm {

class TAccessRightsContext;

class TCustomAccessRightLink {
 public:
  // The owner is not restricted yet: nothing reads the rights table until the
  // mode is applied. `context` null: the context in force at each use.
  TCustomAccessRightLink(TAccessRightScope scope, TAccessRightMode defaultMode, bool isGridColumn = false,
                         TAccessRightsContext* context = nullptr);
  virtual ~TCustomAccessRightLink() = default;
  TCustomAccessRightLink(const TCustomAccessRightLink&) = delete;
  TCustomAccessRightLink& operator=(const TCustomAccessRightLink&) = delete;

  // Reads the owner's state into the program's wish; owners call it once
  // they can answer (the end of their own construction).
  void CaptureOwnerState();

  // The identifier in the rights table, upper case, computed once.
  const std::string& GetOwnerID();
  const std::string& OwnerID() { return GetOwnerID(); }
  TAccessRight ComputeMaximumRight() const;
  TAccessRight MaximumRight() const { return ComputeMaximumRight(); }
  TAccessRightScope Scope() const { return FScope; }
  bool IsGridColumn() const { return FIsGridColumn; }

  TAccessRightMode AccessMode() const { return FAccessMode; }
  // Nothing when the mode was applied before and does not change; otherwise
  // stores it and applies the current operator's right.
  void SetAccessMode(TAccessRightMode mode);
  bool AppliedToControl() const { return FAppliedToControl; }

  // The right for the mode, the owner ID and the current operator (below).
  TAccessRight EffectiveRight();
  // Reads and applies the current operator's right.
  void ApplyAccessRightToOwner();
  void SetAccessRight(TAccessRight right);
  TAccessRight AccessRight() const { return FAccessRight; }

  bool AllowClick() const { return FAllowClick; }
  bool ForceEnabled() const { return FForceEnabled; }
  // True saves the owner's Enabled and enables it; false puts it back.
  void SetForceEnabled(bool value);

  // Overrides: debug mode for armIfDebugModeActive; otherwise an
  // administrator of an existing system, or force-enabled.
  bool AllowedAnyway();
  bool GetVisibleAllowed() { return FVisibleAllowed || AllowedAnyway(); }
  bool GetEnabledAllowed() { return FEnabledAllowed || AllowedAnyway(); }
  void SetVisibleAllowed(bool value);
  void SetEnabledAllowed(bool value);
  // What the program wants; the owner follows it only as far as allowed.
  void SetUserWantVisible(bool value);
  void SetUserWantEnabled(bool value);
  bool UserWantVisible() const { return FUserWantVisible; }
  bool UserWantEnabled() const { return FUserWantEnabled; }

  // ---- The rights editors
  // EditedRight := the group's right on the owner ID when the table holds a
  // record for it, else the maximum right.
  void ReadEditedRightFromTable(const std::string& groupCode);
  // Only with a system object: writes EditedRight for the group (the table
  // keeps no record that only repeats the default) and re-applies at once
  // when the group is the current operator's and the right changed.
  void WriteEditedRightToTable(const std::string& groupCode);
  TAccessRight EditedRight = AccessReadWrite;
  int MenuAccessGridRow = -1;

  TAccessRightsContext& Context() const;

 protected:
  // The owner's component identifier: its own access-right identifier when
  // set, else its path of names (a column: its grid's identifier, "\" and
  // the column ID). Upper-cased by the link.
  virtual std::string OwnerComponentID() const = 0;
  // False while the owner cannot give its full identifier yet (an item not
  // yet in its menu): the identifier is then not kept.
  virtual bool OwnerIDComplete() const { return true; }
  virtual bool GetOwnerVisible() const = 0;
  virtual bool GetOwnerEnabled() const = 0;
  virtual void SetOwnerVisible(bool value) = 0;
  virtual void SetOwnerEnabled(bool value) = 0;

 private:
  TAccessRightsContext* FContext;
  bool FIsGridColumn;
  std::string FOwnerID;
  bool FIDobtained = false;
  TAccessRight FAccessRight = AccessReadWrite;
  TAccessRightMode FAccessMode;
  bool FAppliedToControl = false;
  TAccessRightScope FScope;
  bool FUserWantVisible = true;
  bool FUserWantEnabled = true;
  bool FVisibleAllowed = true;
  bool FEnabledAllowed = true;
  bool FAllowClick = true;
  bool FPreviousEnabledState = true;
  bool FForceEnabled = false;
};

// The check an operation guarded by a control's or menu item's right makes
// where it runs, so that it is refused also when reached without its menu:
// raises EAccessRightRefused "you are not allowed to %s" (the action) unless
// the current operator's group holds the identifier read-write. Nobody is
// refused without a system object, nor an administrator; nobody logged in is.
void RequireAccessRight(std::string_view identifier, std::string_view action, TAccessRightsContext& context);
void RequireAccessRight(std::string_view identifier, std::string_view action);

}  // namespace kelm
