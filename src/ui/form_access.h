#pragma once
// The access right that guards opening a form: the right of the current
// operator's group on the menu item that launches it.
#include <optional>
#include <string>

#include "app/core/access_right.h"

namespace kelm {

// The form's guarding menu item, as far as rights go.
struct TFormAccessGuard {
  std::string AccessRightID;  // the item's identifier in the group rights table
  bool AdministratorOnly = false;
  TAccessRight MaximumRight = AccessReadWrite;  // the right without a record
};

// Which menu item of a document form guards the launch.
enum TAccessControlMenuItem { acmiNone, acmiNewXact, acmiModifyXact };

// Whether the current operator may open a form with this guard: always with
// debug mode on or without a guard; administrators unless refused by nothing;
// others only with read-write on the item (and never an administrator-only one).
bool OperatorMayOpenForm(const std::optional<TFormAccessGuard>& guard);

}  // namespace kelm
