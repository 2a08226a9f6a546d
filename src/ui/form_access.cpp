#include "ui/form_access.h"

#include "app/core/kelm_system.h"
#include "foundation/debug_mode.h"

namespace kelm {
namespace {
FormGroupRightReader& Reader() {
  static FormGroupRightReader reader;
  return reader;
}
}  // namespace

void InstallFormGroupRightReader(FormGroupRightReader reader) { Reader() = std::move(reader); }

bool OperatorMayOpenForm(const std::optional<TFormAccessGuard>& guard) {
  if (IsDebugModeActive() || !guard) return true;
  TKELMsystem* system = KELMsystem();
  const bool administrator = system && system->CurrentOperator().GetIsAdministrator();
  if (guard->AdministratorOnly && !administrator) return false;
  if (administrator) return true;
  const std::string group = system ? system->CurrentOperator().GroupCode() : std::string();
  const char right = Reader() ? Reader()(guard->AccessRightID, group) : 'W';
  return right == 'W';
}

}  // namespace kelm
