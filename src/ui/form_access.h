#pragma once
// The access right that guards opening a form: the identifier of the menu
// item that launches it, read for the current operator's group.
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace kelm {

// The form's guarding menu item, as far as rights go.
struct TFormAccessGuard {
  std::string AccessRightID;
  bool AdministratorOnly = false;
};

// Which menu item of a document form guards the launch.
enum TAccessControlMenuItem { acmiNone, acmiNewXact, acmiModifyXact };

// Reads the right of an operator group on an identifier: 'W' read-write,
// 'R' read only, anything else hidden.
using FormGroupRightReader = std::function<char(std::string_view accessRightId, std::string_view groupCode)>;
// The group access table installs its reader here; without one every group
// reads as read-write, as the table answers for identifiers it holds no record of.
void InstallFormGroupRightReader(FormGroupRightReader reader);

// Whether the current operator may open a form with this guard (always when
// debug mode is active or the form has no guard).
bool OperatorMayOpenForm(const std::optional<TFormAccessGuard>& guard);

}  // namespace kelm
