#include "app/core/access_right_link.h"

#include "app/core/access_rights_context.h"
#include "app/core/current_operator.h"
#include "app/core/group_access_table.h"
#include "app/core/semaphore_rights.h"
#include "foundation/format.h"
#include "foundation/debug_mode.h"
#include "foundation/strings.h"

namespace kelm {

TCustomAccessRightLink::TCustomAccessRightLink(TAccessRightScope scope, TAccessRightMode defaultMode,
                                               bool isGridColumn, TAccessRightsContext* context)
    : FContext(context),
      FIsGridColumn(isGridColumn),
      // A visible-only owner has nothing to write: it starts read only.
      FAccessRight(scope == arsHasVisibleOnly ? AccessReadOnly : AccessReadWrite),
      FAccessMode(defaultMode),
      FScope(scope),
      FAllowClick(!isGridColumn) {}

TAccessRightsContext& TCustomAccessRightLink::Context() const { return FContext ? *FContext : RightsContext(); }

void TCustomAccessRightLink::CaptureOwnerState() {
  FUserWantVisible = GetOwnerVisible();
  FUserWantEnabled = GetOwnerEnabled();
}

const std::string& TCustomAccessRightLink::GetOwnerID() {
  if (!FIDobtained) {
    FOwnerID = UpperStr(OwnerComponentID());
    FIDobtained = OwnerIDComplete();
  }
  return FOwnerID;
}

TAccessRight TCustomAccessRightLink::ComputeMaximumRight() const {
  return FScope == arsHasVisibleOnly ? AccessReadOnly : AccessReadWrite;
}

void TCustomAccessRightLink::SetAccessMode(TAccessRightMode mode) {
  if (FAppliedToControl && mode == FAccessMode) return;
  FAccessMode = mode;
  ApplyAccessRightToOwner();
  FAppliedToControl = true;
}

TAccessRight TCustomAccessRightLink::EffectiveRight() {
  TAccessRightsContext& context = Context();
  if (!context.SystemExists() || !ActiveOperator().IsLogged()) return AccessHidden;
  switch (FAccessMode) {
    case armAlwaysAccessible:
      return AccessReadWrite;
    case armAdministratorOnly:
      return ActiveOperator().GetIsAdministrator() ? AccessReadWrite : AccessHidden;
    case armIfDebugModeActive:
      return IsDebugModeActive() ? AccessReadWrite : AccessHidden;
    case armGroupControl:
    case armGroupControlNoHide:
    case armGroupControlNoEdit:
      break;
  }
  return TTblGroupAccess::GetControlAccessRight(GetOwnerID(), ActiveOperator().GroupCode());
}

void TCustomAccessRightLink::ApplyAccessRightToOwner() { SetAccessRight(EffectiveRight()); }

void TCustomAccessRightLink::SetAccessRight(TAccessRight right) {
  if (FScope == arsHasVisibleOnly) {
    if (right == AccessReadWrite)
      right = AccessReadOnly;
    else
      FAllowClick = false;  // nothing gives the click back during the life of the link
  }
  FAccessRight = right;
  const bool visible = right != AccessHidden;
  // A visible-only link does not govern enabling.
  const bool enabled = right == AccessReadWrite || (right == AccessReadOnly && FScope == arsHasVisibleOnly);
  SetVisibleAllowed(visible);
  SetEnabledAllowed(enabled);
}

bool TCustomAccessRightLink::AllowedAnyway() {
  if (FAccessMode == armIfDebugModeActive) return IsDebugModeActive();
  const TAccessRightsContext& context = Context();
  return (context.SystemExists() && ActiveOperator().GetIsAdministrator()) || FForceEnabled;
}

void TCustomAccessRightLink::SetVisibleAllowed(bool value) {
  FVisibleAllowed = value;
  SetOwnerVisible(FUserWantVisible && GetVisibleAllowed());
}

void TCustomAccessRightLink::SetEnabledAllowed(bool value) {
  FEnabledAllowed = value;
  SetOwnerEnabled(FUserWantEnabled && GetEnabledAllowed());
}

void TCustomAccessRightLink::SetUserWantVisible(bool value) {
  FUserWantVisible = value;
  SetOwnerVisible(value && GetVisibleAllowed());
}

void TCustomAccessRightLink::SetUserWantEnabled(bool value) {
  FUserWantEnabled = value;
  SetOwnerEnabled(value && GetEnabledAllowed());
}

void TCustomAccessRightLink::SetForceEnabled(bool value) {
  if (value == FForceEnabled) return;
  FForceEnabled = value;
  if (value) {
    FPreviousEnabledState = GetOwnerEnabled();
    SetOwnerEnabled(true);
  } else {
    SetOwnerEnabled(FPreviousEnabledState);
  }
}

void TCustomAccessRightLink::ReadEditedRightFromTable(const std::string& groupCode) {
  TAccessRight right = AccessReadWrite;
  EditedRight = TTblGroupAccess::FindControlAccessRight(GetOwnerID(), groupCode, right) ? right
                                                                                          : ComputeMaximumRight();
}

void TCustomAccessRightLink::WriteEditedRightToTable(const std::string& groupCode) {
  TAccessRightsContext& context = Context();
  if (!context.SystemExists()) return;
  TTblGroupAccess::PublicTable().WriteAccessRight(*this, groupCode, EditedRight);
  if (groupCode == ActiveOperator().GroupCode() && EditedRight != FAccessRight) ApplyAccessRightToOwner();
}

void RequireAccessRight(std::string_view identifier, std::string_view action, TAccessRightsContext& context) {
  if (!context.SystemExists()) return;
  const TCurrentOperator& op = ActiveOperator();
  if (op.IsLogged() && op.GetIsAdministrator()) return;
  if (op.IsLogged() && TTblGroupAccess::GetControlAccessRight(identifier, op.GroupCode()) == AccessReadWrite) return;
  throw EAccessRightRefused(Format("you are not allowed to %s", {action}));
}

void RequireAccessRight(std::string_view identifier, std::string_view action) {
  RequireAccessRight(identifier, action, RightsContext());
}

}  // namespace kelm
