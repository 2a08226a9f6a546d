#include "ui/form_access.h"

#include "app/core/current_operator.h"
#include "app/core/group_access_table.h"
#include "foundation/debug_mode.h"

namespace kelm {

bool OperatorMayOpenForm(const std::optional<TFormAccessGuard>& guard) {
  if (IsDebugModeActive() || !guard) return true;
  const TCurrentOperator& current = ActiveOperator();
  const bool administrator = current.GetIsAdministrator();
  if (guard->AdministratorOnly) return administrator;
  if (administrator) return true;
  TAccessRight right = guard->MaximumRight;
  TTblGroupAccess::FindControlAccessRight(guard->AccessRightID, current.GroupCode(), right);
  return right == AccessReadWrite;
}

}  // namespace kelm
